#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/input_decoder.h"
#include "platform/terminal/terminal_answers.h"

namespace {

using pc::detail::DriverPosition;
using pc::detail::PictureArea;
using pc::detail::TerminalEvent;
using pc::detail::TerminalInputDecoder;

// An event written compactly: a key word as 0xSSAA, -1 for Ctrl-Break, -2 for the suspend key,
// -3 for a mouse report.
constexpr int kBreak = -1;
constexpr int kSuspend = -2;
constexpr int kMouse = -3;

std::vector<int> keys(const std::vector<TerminalEvent>& events) {
    std::vector<int> words;
    for (const TerminalEvent& event : events) {
        switch (event.kind) {
            case TerminalEvent::Kind::key:
                words.push_back(event.keyWord);
                break;
            case TerminalEvent::Kind::ctrlBreak:
                words.push_back(kBreak);
                break;
            case TerminalEvent::Kind::suspend:
                words.push_back(kSuspend);
                break;
            case TerminalEvent::Kind::mouse:
                words.push_back(kMouse);
                break;
        }
    }
    return words;
}

// Feeds the bytes, then lets the Esc time-out pass.
std::vector<TerminalEvent> decode(const std::string& bytes) {
    TerminalInputDecoder decoder;
    std::vector<TerminalEvent> events;
    decoder.feed(bytes, events);
    decoder.timeOut(events);
    return events;
}

struct KeyCase {
    const char* name;
    std::string bytes;
    std::vector<int> words;
};

TEST(TerminalInputTest, KeySequencesBecomeThePcKeyCodes) {
    const std::vector<KeyCase> cases = {
        {"letter and digit", "a7", {0x0061, 0x0037}},
        {"Enter as CR or LF", "\r\n", {0x1C0D, 0x1C0D}},
        {"Tab, Shift-Tab", "\t\x1B[Z", {0x0F09, 0x0F00}},
        {"Backspace as DEL or BS", "\x7F\b", {0x0E08, 0x0E08}},
        {"Ctrl-letter", "\x01\x19", {0x0001, 0x0019}},
        {"Ctrl-Z is the suspend key", "\x1A", {kSuspend}},
        {"keypad Enter (SS3)", "\x1BOM", {0x1C0D}},
        {"arrows (CSI)", "\x1B[A\x1B[B\x1B[C\x1B[D", {0x4800, 0x5000, 0x4D00, 0x4B00}},
        {"arrows (SS3, application mode)", "\x1BOA\x1BOD", {0x4800, 0x4B00}},
        {"arrow with a modifier", "\x1B[1;5C", {0x4D00}},
        {"Home and End, three ways",
         "\x1B[H\x1BOF\x1B[1~\x1B[4~\x1B[7~\x1B[8~",
         {0x4700, 0x4F00, 0x4700, 0x4F00, 0x4700, 0x4F00}},
        {"Ins Del PgUp PgDn", "\x1B[2~\x1B[3~\x1B[5~\x1B[6~", {0x5200, 0x5300, 0x4900, 0x5100}},
        {"F1 to F4 (SS3)", "\x1BOP\x1BOQ\x1BOR\x1BOS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
        {"F1 to F5 (rxvt)", "\x1B[11~\x1B[15~", {0x3B00, 0x3F00}},
        {"F6 to F10",
         "\x1B[17~\x1B[18~\x1B[19~\x1B[20~\x1B[21~",
         {0x4000, 0x4100, 0x4200, 0x4300, 0x4400}},
        {"F1 to F5 (Linux console)", "\x1B[[A\x1B[[E", {0x3B00, 0x3F00}},
        {"Ctrl-F1 (xterm, rxvt, old xterm)",
         "\x1B[1;5P\x1B[11^\x1B[11;5~\x1BO5P",
         {0x5E00, 0x5E00, 0x5E00, 0x5E00}},
        {"Shift-F1 is F1", "\x1B[1;2P", {0x3B00}},
        {"lone Esc after the time-out", "\x1B", {0x011B}},
        {"Esc then a letter in one read", "\x1By", {0x011B, 0x0079}},
        {"two Escs", "\x1B\x1B", {0x011B, 0x011B}},
        {"Esc O then nothing is Esc and O", "\x1BO", {0x011B, 0x004F}},
        {"Ctrl-C is Ctrl-Break",
         "a\x03"
         "b",
         {0x0061, kBreak, 0x0062}},
        {"UTF-8 in code page 437", "\xC3\xA9\xC2\xB0", {0x0082, 0x00F8}},
        {"a character outside code page 437",
         "\xE2\x82\xAC"
         "x",
         {0x0078}},
        {"keys no PC has are dropped",
         "\x1B[23~\x1B[I\x1B[?62;4c"
         "z",
         {0x007A}},
        // A terminal's string answers: a colour (OSC ended by BEL or ST), a setting (DCS), an
        // image's status (APC); none of their letters is a key.
        {"OSC answers",
         "\x1B]11;rgb:0000/0000/0000\x07\x1B]10;rgb:ffff/ffff/ffff\x1B\\a",
         {0x0061}},
        {"DCS answer", "\x1BP1$r2 q\x1B\\b", {0x0062}},
        {"APC answer", "\x1B_Gi=1;OK\x1B\\c", {0x0063}},
        {"a string broken off by Esc", "\x1B]abc\x1B[A", {0x4800}},
        {"Alt and P, nothing after it", "\x1BP", {0x011B, 0x0050}},
        {"a control sequence broken off by Esc", "\x1B[12\x1B[B", {0x5000}},
    };
    for (const KeyCase& test : cases) {
        EXPECT_EQ(keys(decode(test.bytes)), test.words) << test.name;
    }
}

TEST(TerminalInputTest, ASequenceSplitOverReadsWaitsForItsEnd) {
    TerminalInputDecoder decoder;
    std::vector<TerminalEvent> events;
    for (const char* part : {"\x1B", "[", "1", "5", "~", "\x1B", "[<0;10;", "5M", "\xC3", "\xA9"}) {
        decoder.feed(part, events);
    }
    EXPECT_FALSE(decoder.hasPending());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].keyWord, 0x3F00);  // F5
    EXPECT_EQ(events[1].kind, TerminalEvent::Kind::mouse);
    EXPECT_EQ(events[2].keyWord, 0x0082);  // é
}

// Whatever way the bytes are cut into reads, the same events come out: a sequence too long for a
// key, a long string and the reports that follow them.
TEST(TerminalInputTest, TheEventsDoNotDependOnWhereReadsEnd) {
    const std::string overLong = "\x1B[" + std::string(100, '1') + "~";
    const std::vector<std::string> inputs = {
        overLong + "x\x1B[A",
        "\x1B[?" + std::string(70, '9') + "$y" + "q",
        "\x1B]52;c;" + std::string(5000, 'A') + "\x1B\\" + "r\x1B[<0;3;4M",
        "\x1BP" + std::string(4200, 'Q') + "\x07" + "s",
        "\x1B[<0;" + std::string(40, '7') + ";2M",
        "\x1B[M #!\x1B[32;5;6Mt",
    };
    for (const std::string& input : inputs) {
        const std::vector<TerminalEvent> whole = decode(input);
        EXPECT_FALSE(whole.empty()) << input.substr(0, 12);
        for (const size_t piece : {size_t{1}, size_t{7}, size_t{63}, size_t{64}, size_t{65},
                                   size_t{4095}, size_t{4097}}) {
            TerminalInputDecoder decoder;
            std::vector<TerminalEvent> events;
            for (size_t at = 0; at < input.size(); at += piece) {
                decoder.feed(std::string_view(input).substr(at, piece), events);
            }
            decoder.timeOut(events);
            EXPECT_EQ(events, whole) << input.substr(0, 12) << " in pieces of " << piece;
        }
    }
    EXPECT_EQ(keys(decode(inputs[0])), (std::vector<int>{0x0078, 0x4800}));
    EXPECT_EQ(keys(decode(inputs[1])), (std::vector<int>{0x0071}));
    EXPECT_EQ(keys(decode(inputs[2])), (std::vector<int>{0x0072, kMouse}));
    EXPECT_EQ(keys(decode(inputs[3])), (std::vector<int>{0x0073}));
}

TEST(TerminalInputTest, TheTerminalsAnswersAreTakenOutOfWhatItSent) {
    struct Case {
        const char* name;
        std::string bytes;
        bool complete;
        bool sixel;
        int cursorShape;
        std::string rest;
    };
    const std::vector<Case> cases = {
        {"xterm as a VT340", "\x1BP1$r2 q\x1B\\\x1B[?63;1;2;4;6;9;15;22c", true, true, 2, ""},
        {"xterm without sixels", "\x1B[?64;1;2;6;9;15;18;21;22c", true, false, -1, ""},
        {"sixel as the last attribute", "\x1B[?62;4c", true, true, -1, ""},
        {"a shape not known, keys typed", "a\x1BP0$r\x1B\\b\x1B[?1;2cc", true, false, -1, "abc"},
        {"no answer yet", "\x1B[?6", false, false, -1, "\x1B[?6"},
        {"attribute 44 is not 4", "\x1B[?62;44c", true, false, -1, ""},
    };
    for (const Case& test : cases) {
        std::string bytes = test.bytes;
        const pc::detail::TerminalAnswers answers = pc::detail::takeTerminalAnswers(bytes);
        EXPECT_EQ(answers.complete, test.complete) << test.name;
        EXPECT_EQ(answers.sixel, test.sixel) << test.name;
        EXPECT_EQ(answers.cursorShape, test.cursorShape) << test.name;
        EXPECT_EQ(bytes, test.rest) << test.name;
    }
}

struct MouseCase {
    const char* name;
    std::string bytes;
    std::vector<TerminalEvent> reports;
};

TerminalEvent at(int column, int row, int buttons) {
    return {TerminalEvent::Kind::mouse, 0, column, row, buttons};
}

TEST(TerminalInputTest, SgrMouseReportsGiveThePositionAndTheButtonsHeld) {
    const std::vector<MouseCase> cases = {
        {"left press and release", "\x1B[<0;12;3M\x1B[<0;12;3m", {at(12, 3, 1), at(12, 3, 0)}},
        {"right and middle",
         "\x1B[<2;1;1M\x1B[<1;1;1M\x1B[<2;1;1m",
         {at(1, 1, 2), at(1, 1, 6), at(1, 1, 4)}},
        {"the chord left and right",
         "\x1B[<0;5;5M\x1B[<2;5;5M\x1B[<0;5;5m\x1B[<2;5;5m",
         {at(5, 5, 1), at(5, 5, 3), at(5, 5, 2), at(5, 5, 0)}},
        {"motion without a button", "\x1B[<35;80;25M", {at(80, 25, 0)}},
        {"a drag keeps the button", "\x1B[<0;2;2M\x1B[<32;3;2M", {at(2, 2, 1), at(3, 2, 1)}},
        {"with Shift or Ctrl held", "\x1B[<16;7;8M\x1B[<4;7;8m", {at(7, 8, 1), at(7, 8, 0)}},
        {"the wheel is no button", "\x1B[<64;4;4M\x1B[<65;4;4M", {}},
        {"a report of no use", "\x1B[<0;4M", {}},
        {"huge cell numbers saturate", "\x1B[<35;2147483647;99999999999M", {at(65535, 65535, 0)}},
        // Terminals without SGR reporting: X10 (button, column, row each plus 32 in a byte; 3
        // is a release) and urxvt (the same in decimal).
        {"X10 press and release", "\x1B[M +%\x1B[M#+%", {at(11, 5, 1), at(11, 5, 0)}},
        {"X10 right button beyond column 94", "\x1B[M\"\xC8\x3A", {at(168, 26, 2)}},
        {"urxvt press, drag and release",
         "\x1B[32;20;7M\x1B[64;21;7M\x1B[35;21;7M",
         {at(20, 7, 1), at(21, 7, 1), at(21, 7, 0)}},
    };
    for (const MouseCase& test : cases) {
        EXPECT_EQ(decode(test.bytes), test.reports) << test.name;
    }
}

struct PositionCase {
    const char* name;
    int column;
    int row;
    PictureArea area;
    int width;
    int height;
    int x;
    int y;
};

TEST(TerminalInputTest, TerminalCellsMapToTheDriversCoordinatesOfTheMode) {
    const PictureArea centred{11, 4, 80, 25};  // 80 x 25 in a 100 x 32 terminal
    const PictureArea graphics{1, 1, 67, 25};  // 640 x 480 in 67 x 25 cells
    const std::vector<PositionCase> cases = {
        {"text: first cell", 11, 4, centred, 640, 200, 4, 4},
        {"text: 8 units a cell", 12, 5, centred, 640, 200, 12, 12},
        {"text: last cell", 90, 28, centred, 640, 200, 636, 196},
        {"text: outside the screen is its edge", 1, 40, centred, 640, 200, 0, 199},
        {"graphics: centre of the first cell", 1, 1, graphics, 640, 480, 4, 9},
        {"graphics: centre of the screen", 34, 13, graphics, 640, 480, 320, 240},
        {"graphics: last cell", 67, 25, graphics, 640, 480, 635, 470},
        {"a huge cell is the edge", 2147483647, 2147483647, graphics, 640, 480, 639, 479},
    };
    for (const PositionCase& test : cases) {
        const DriverPosition position =
            pc::detail::driverPosition(test.column, test.row, test.area, test.width, test.height);
        EXPECT_EQ(position.x, test.x) << test.name;
        EXPECT_EQ(position.y, test.y) << test.name;
    }
}

}  // namespace
