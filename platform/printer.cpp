#include "platform/printer.h"

#include <cstdio>
#include <cstdlib>

#include "platform/machine.h"

namespace pc {
namespace {

struct PrinterPort {
    std::string defaultFile = "zentar.prn";
    std::FILE* output = nullptr;
    bool pipe = false;
    bool failed = false;
    uint64_t unlogged = 0;  // bytes printed since the last log line
};

PrinterPort port;

bool open() {
    if (port.output != nullptr) return true;
    if (port.failed) return false;
    const char* target = std::getenv("ZENTAR_PRINTER");
    if (target != nullptr && target[0] == '|') {
        port.output = popen(target + 1, "w");
        port.pipe = true;
    } else {
        const std::string path =
            (target != nullptr && target[0] != '\0') ? target : port.defaultFile;
        port.output = std::fopen(path.c_str(), "ab");
        port.pipe = false;
    }
    port.failed = port.output == nullptr;
    return !port.failed;
}

}  // namespace

uint8_t printerPrint(int printer, uint8_t byte) {
    if (printer != 0 || !open()) return kPrinterTimeOut | kPrinterIoError;
    if (std::fputc(byte, port.output) == EOF) return kPrinterTimeOut | kPrinterIoError;
    ++port.unlogged;
    return kPrinterNotBusy | kPrinterSelected;
}

uint8_t printerStatus(int printer) {
    if (printer != 0 || !open()) return kPrinterTimeOut | kPrinterIoError;
    return kPrinterNotBusy | kPrinterSelected;
}

void setDefaultPrinterFile(std::string path) {
    port.defaultFile = std::move(path);
}

namespace detail {

void flushPrinter() {
    if (port.output != nullptr) std::fflush(port.output);
    if (port.unlogged > 0) {
        logEvent("print " + std::to_string(port.unlogged));
        port.unlogged = 0;
    }
}

void closePrinter() {
    flushPrinter();
    if (port.output == nullptr) return;
    if (port.pipe) {
        pclose(port.output);
    } else {
        std::fclose(port.output);
    }
    port.output = nullptr;
}

void resetPrinterPort() {
    closePrinter();
    port = PrinterPort{};
}

}  // namespace detail
}  // namespace pc
