// What a terminal's keyboard and mouse send, as the PC's keys and mouse: the bytes read from the
// terminal become BIOS key words, Ctrl-Break, the suspend key, and mouse reports (the SGR form,
// and the older X10 and urxvt forms of terminals without it). The terminal's answers to queries
// (control sequences of its own, OSC, DCS and APC strings) are dropped, never read as keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::detail {

struct TerminalEvent {
    enum class Kind { key, ctrlBreak, suspend, mouse };
    Kind kind = Kind::key;
    uint16_t keyWord = 0;  // key: the scan code in the high byte, the ASCII code in the low
    int column = 0;        // mouse: the terminal cell the pointer is on, from 1
    int row = 0;
    int buttons = 0;  // mouse: the buttons held after this report (1 left, 2 right, 4 middle)
    friend bool operator==(const TerminalEvent&, const TerminalEvent&) = default;
};

// Turns the terminal's bytes into events. A sequence may arrive split over several reads, so an
// incomplete one is kept until the next bytes come; when none come within a short time-out the
// caller calls timeOut, and what is kept counts as typed keys (a lone Esc is the Esc key).
// The events do not depend on where one read ends and the next begins: a sequence too long for
// a key or a mouse report is dropped to its end however it arrives.
class TerminalInputDecoder {
  public:
    void feed(std::string_view bytes, std::vector<TerminalEvent>& events);
    void timeOut(std::vector<TerminalEvent>& events);
    bool hasPending() const { return !pending_.empty(); }

  private:
    enum class Parse { complete, incomplete };
    // What is being dropped up to its end, over as many reads as it takes.
    enum class Dropping { nothing, controlSequence, string };
    Parse decodeOne(std::string_view bytes, size_t& used, std::vector<TerminalEvent>& events);
    Parse decodeEscape(std::string_view bytes, size_t& used, std::vector<TerminalEvent>& events);
    Parse decodeControlSequence(std::string_view bytes, size_t& used,
                                std::vector<TerminalEvent>& events);
    Parse decodeString(std::string_view bytes, size_t& used);
    size_t drop(std::string_view bytes);
    void mouseReport(int code, int column, int row, bool release,
                     std::vector<TerminalEvent>& events);

    std::string pending_;
    Dropping dropping_ = Dropping::nothing;
    int buttons_ = 0;
};

// Where the PC's screen lies in the terminal, in cells (left and top from 1).
struct PictureArea {
    int left = 1;
    int top = 1;
    int columns = 80;
    int rows = 25;
};

struct DriverPosition {
    int x = 0;
    int y = 0;
};
// The mouse driver's position for the pointer on terminal cell (column, row): the centre of the
// cell in a screen of width x height driver units (640 x 200 in text mode, the pixels in
// graphics), kept on the screen.
DriverPosition driverPosition(int column, int row, const PictureArea& area, int width, int height);

}  // namespace pc::detail
