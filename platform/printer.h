// The PC's first parallel port, as the BIOS printer service offers it, and the printer on it.
//
// ZENTAR_PRINTER, read when a print job begins, says where the port's bytes go:
// - a file or device path (a relative one is taken from the directory the program was started
//   from): the raw bytes, appended;
// - "|command": the raw bytes on the standard input of the command, run by /bin/sh;
// - a path ending in ".png": the virtual 9-pin printer's sheets as pictures, NAME-1.png,
//   NAME-2.png, ..., numbered on after the highest such file already there;
// - a path ending in ".pdf": the virtual printer's sheets as the pages of one PDF file, at that
//   path when it is free, else at NAME-2.pdf, NAME-3.pdf, ...;
// - "lp:" or "lp:QUEUE": that PDF handed to the print spooler (`lp`, or `lp -d QUEUE`);
// - unset or empty: each print a new PDF, zentar-print-001.pdf, -002, ..., in the directory the
//   program was started from.
// No file is ever overwritten.
//
// A print job begins with the first byte the printer takes, and ends when the program reads the
// status after a form feed, or at the first quiet point after a form feed (the program waits for
// input or ends a display pass), or when the program ends. Its bytes are kept meanwhile in an
// unnamed file of the temporary directory; a job whose bytes could not all be kept is lost as a
// whole and never delivered in part. The port then delivers the whole job in a thread of its
// own, so that a destination that does not take it never stops the program: appends it to the
// file (opened without waiting, so that a pipe nobody reads is not waited for), runs the command
// with it, writes the pictures or the PDF into files that get their names only when complete, or
// hands the PDF to the spooler on its input. Nothing is left behind when the program is killed
// meanwhile. While a job is on its way the printer is busy; when it has moved none of the job's
// bytes for two seconds, it answers with its time-out bit. A job that cannot be delivered leaves
// nothing behind; the printer holds it and does not answer until a later attempt, made at each
// print request, delivers it. At the end of the program a delivery is waited for while it moves,
// and given up (the job is lost, a command it runs is ended) when it has not moved for three
// seconds. Script mode's event log records each job: "print N WHERE" when its N bytes were
// delivered, "print N WHERE failed" when they could not be (the first time), "print N WHERE
// lost" when they never will be. The reason is told once on the error output, until the printer
// answers again.
#pragma once

#include <cstdint>

namespace pc {

// Status bits as the BIOS reports them.
constexpr uint8_t kPrinterTimeOut = 0x01;
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterNotBusy = 0x80;

// Prints one byte on printer 0 (the print-character service) and returns the status. A printer
// that does not answer (the destination cannot be reached, a job is still on its way, or it
// holds a job it could not deliver, which it tries again first) takes no byte and answers with
// the time-out bit.
uint8_t printerPrint(int printer, uint8_t byte);
// The status of printer 0 (the read-status service), without sending anything; read after a form
// feed it ends the job. Selected and not busy: ready. Selected and busy: a job is on its way.
// Time-out: the destination cannot be reached, or does not take the job on its way. Selected
// with the I/O-error bit: the last job could not be delivered (it is held, or it was lost).
uint8_t printerStatus(int printer);

namespace detail {
// A quiet point of the program: a job that ended with a form feed is delivered.
void printerQuietPoint();
// The program ends: the job being printed is delivered; a job still held is tried once more.
void closePrinter();
}  // namespace detail

}  // namespace pc
