// The PC's first parallel port, as the BIOS printer service offers it. Its bytes go to a file, a
// device or a command: ZENTAR_PRINTER names it ("|command" pipes into a command), else the default
// file the program sets.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// Status bits as the BIOS reports them.
constexpr uint8_t kPrinterTimeOut = 0x01;
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterNotBusy = 0x80;

// Prints one byte on printer 0 and returns the status; a destination that cannot be opened or
// written answers with the time-out bit.
uint8_t printerPrint(int printer, uint8_t byte);
uint8_t printerStatus(int printer);

// Where the bytes go when ZENTAR_PRINTER does not say.
void setDefaultPrinterFile(std::string path);

namespace detail {
// Sends what was printed since the last call on its way and logs "print N" for it.
void flushPrinter();
void closePrinter();
}  // namespace detail

}  // namespace pc
