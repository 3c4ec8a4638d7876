#include "platform/terminal/terminal_display.h"

#include <chafa.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/graphics_cells.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/link_pacer.h"
#include "platform/terminal/pixel_image.h"
#include "platform/terminal/terminal_answers.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/text_cells.h"
#include "platform/video.h"

namespace pc::detail {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr auto kPresentInterval = std::chrono::microseconds(16'667);  // about 60 a second
// What the link to the terminal is taken to carry: a modest SSH link. A frame larger than a
// sixtieth of it is followed by a longer pause, so that stepping displays send no more.
constexpr double kLinkBytesPerSecond = 200.0 * 1024;
constexpr auto kEventInterval = Milliseconds(2);
constexpr auto kBlinkHalfPeriod = Milliseconds(267);
// How long an Esc waits for the rest of a sequence before it counts as the Esc key.
constexpr auto kEscapeTimeOut = Milliseconds(50);
// How long the terminal is given to answer what it is asked at start-up; every VT-compatible
// terminal answers at once.
constexpr auto kAnswerWait = Milliseconds(300);
// Notes that follow each other closer than this are one signal: one bell.
constexpr auto kBellGap = Milliseconds(100);
// A cell's height over its width when the terminal does not say.
constexpr double kCellAspect = 2.0;
// A cell's pixels when the terminal does not say (xterm's default font).
constexpr int kAssumedCellWidth = 6;
constexpr int kAssumedCellHeight = 13;

// What the terminal can show, from its name and environment (chafa's terminal database), the
// locale's character set and the user's choice of picture.
struct Capabilities {
    ColourDepth depth = ColourDepth::indexed256;
    SymbolSet symbols = SymbolSet::braille;
    CharacterSet characters = CharacterSet::utf8;
    std::optional<PixelProtocol> pixels;
    // Chosen by the user: pixels even where the terminal does not tell its cells' size, or
    // symbols even where it has pixels.
    bool pixelsChosen = false;
    bool symbolsChosen = false;
};

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Whether the locale's character set is UTF-8 (LC_ALL, else LC_CTYPE, else LANG; none of them is
// the C locale, which is ASCII).
bool utf8Locale() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        locale = environmentValue(name);
        if (!locale.empty()) break;
    }
    std::string lower;
    for (const char c : locale)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// On failure returns nothing and says why in `error`.
std::optional<Capabilities> detectCapabilities(std::string& error) {
    const std::string type = environmentValue("TERM");
    if (type.empty() || type == "dumb") {
        error = type.empty() ? "its type is not known (TERM is not set)"
                             : "a terminal of type dumb cannot place text on the screen";
        return std::nullopt;
    }
    Capabilities found;
    ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
    const std::string colours = environmentValue("COLORTERM");
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT) ||
        colours == "truecolor" || colours == "24bit") {
        found.depth = ColourDepth::direct;
    } else if (!chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) {
        found.depth = ColourDepth::indexed16;
    }
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
        found.pixels = PixelProtocol::kitty;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
        found.pixels = PixelProtocol::sixel;
    }
    chafa_term_info_unref(info);
    // The Linux console's font has the PC's own block characters and little more.
    if (type.starts_with("linux")) found.symbols = SymbolSet::halfBlocks;
    // A VT100 or VT220 has no colours of its own beyond the ANSI set and no UTF-8.
    const bool vt100 = type.starts_with("vt1") || type.starts_with("vt2");
    if (vt100) found.depth = ColourDepth::indexed16;
    // Outside UTF-8: ASCII, with the terminal's line-drawing set for the frames.
    if (!utf8Locale() || vt100) {
        found.characters = CharacterSet::ascii;
        found.symbols = SymbolSet::ascii;
    }
    // The user's choice of picture, as chafa's -f.
    const std::string chosen = environmentValue("ZENTAR_TERMINAL_GRAPHICS");
    if (chosen == "sixel" || chosen == "kitty") {
        found.pixels = chosen == "sixel" ? PixelProtocol::sixel : PixelProtocol::kitty;
        found.pixelsChosen = true;
    } else if (chosen == "symbols") {
        found.pixels.reset();
        found.symbolsChosen = true;
    } else if (!chosen.empty()) {
        error =
            "ZENTAR_TERMINAL_GRAPHICS is \"" + chosen + "\": it must be sixel, kitty or symbols";
        return std::nullopt;
    }
    return found;
}

void appendCursorMove(int row, int column, std::string& out) {
    out += "\x1B[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Where a graphics screen lies: as large as the terminal allows with the 4:3 shape of a PC
// monitor, centred. A pixel image keeps off the last row, which it would scroll.
PictureArea graphicsArea(const terminal_session::Size& size, bool pixelImage) {
    const double aspect = size.cellWidth > 0 && size.cellHeight > 0
                              ? double(size.cellHeight) / size.cellWidth
                              : kCellAspect;
    const int available = pixelImage ? size.rows - 1 : size.rows;
    const double cellsPerRow = aspect * 4.0 / 3.0;
    PictureArea area;
    area.rows = available;
    area.columns = static_cast<int>(std::lround(available * cellsPerRow));
    if (area.columns > size.columns) {
        area.columns = size.columns;
        area.rows = std::max(1, static_cast<int>(std::lround(size.columns / cellsPerRow)));
    }
    area.left = (size.columns - area.columns) / 2 + 1;
    area.top = (available - area.rows) / 2 + 1;
    return area;
}

// The rows of the text screen from the first that holds anything to the cursor's (or the last
// that holds anything above it), as lines of UTF-8 without trailing blanks.
std::string lastTextLines(const VideoMemory& memory) {
    if (memory.mode != VideoMode::text) return "";
    const TextScreen& text = memory.text;
    std::vector<std::string> rows;
    for (int row = 1; row <= text.cursorRow; ++row) {
        std::string line;
        for (int column = 1; column <= kTextColumns; ++column) {
            appendUtf8(kCp437ToUnicode[cellCharacter(text.at(column, row))], line);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        rows.push_back(line);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::string lines;
    bool started = false;
    for (const std::string& row : rows) {
        started = started || !row.empty();
        if (started) lines += row + "\n";
    }
    return lines;
}

class TerminalDisplay final : public Display {
  public:
    explicit TerminalDisplay(const Capabilities& capabilities)
        : capabilities_(capabilities),
          writer_(capabilities_.depth, capabilities_.characters),
          cells_(capabilities_.symbols) {
        if (capabilities_.pixels) {
            pixels_.emplace(*capabilities_.pixels);
        }
    }

    bool open(std::string& error) {
        audio_.open();
        if (!terminal_session::enter(error)) {
            audio_.close();
            return false;
        }
        size_ = terminal_session::size();
        askTerminal();
        present();
        return true;
    }

    void pump(Poll why, bool acceptInput) override {
        const Clock::time_point now = Clock::now();
        const bool quiet = isQuiet(why) || why == Poll::delay;
        // The terminal is read at most every kEventInterval, quiet points too: the key tests of
        // a short pass, its end and the wait after it read it once between them.
        if (now - lastEvents_ >= kEventInterval) {
            takeInput(0, acceptInput);
        } else if (!quiet) {
            return;
        }
        if (quiet) lastRest_ = now;

        // Text screens are shown only when the program waits or a pass has ended, so a table is
        // never seen half printed; graphics also while a pass draws for longer than a frame.
        const bool mayShow =
            quiet || (video().mode == VideoMode::graphics && now - lastRest_ >= kPresentInterval);
        if (mayShow && pacer_.due(now) && needsPresent(now)) present();
    }

    void waitForInput(int64_t deadline, WakeOn wake) override {
        const Clock::time_point until =
            Clock::now() + std::chrono::microseconds(deadline - elapsedMicroseconds());
        const uint64_t keysAtStart = keysOrButtons_;
        const uint64_t motionAtStart = motions_;
        pump(Poll::inputWait, true);
        for (;;) {
            if (keysOrButtons_ != keysAtStart) break;
            if (wake == WakeOn::anyInput && motions_ != motionAtStart) break;
            const Clock::time_point now = Clock::now();
            if (now >= until) break;
            Clock::time_point next = until;
            if (decoder_.hasPending()) next = std::min(next, lastInput_ + kEscapeTimeOut);
            if (needsPresent(now)) next = std::min(next, pacer_.next());
            // A blinking attribute changes the picture at the next half period.
            if (hasBlinking_ && video().mode == VideoMode::text) {
                next = std::min(
                    next, now + (kBlinkHalfPeriod - now.time_since_epoch() % kBlinkHalfPeriod));
            }
            const auto wait = std::chrono::ceil<Milliseconds>(next - now).count();
            takeInput(static_cast<int>(std::max<int64_t>(0, wait)), true);
            const Clock::time_point after = Clock::now();
            if (pacer_.due(after) && needsPresent(after)) present();
        }
        lastRest_ = Clock::now();
    }

    // A terminal shows the screen whenever the program runs.
    bool shown() const override { return true; }

    // The program's name for what it shows becomes the terminal's title.
    void setTitle(std::string_view applicationTitle) override {
        if (!terminal_session::active()) return;
        std::string title = "ZENTAR";
        if (!applicationTitle.empty()) title += " - " + std::string(applicationTitle);
        terminal_session::write("\x1B]2;" + title + "\x07");
    }

    // Shows the screen as it is now.
    void present() {
        const Clock::time_point now = Clock::now();
        const VideoMemory& memory = video();
        std::string out;
        if (clearFirst_) {
            out += "\x1B[0m\x1B[2J";
            writer_.forget();
            if (pixels_) pixels_->forget();
            imageShown_ = false;
            clearFirst_ = false;
        }
        // The whole terminal in the PC's black, around the screen too, whatever the terminal's
        // own background.
        if (frame_.columns != size_.columns || frame_.rows != size_.rows) {
            frame_.resize(size_.columns, size_.rows);
        }
        std::fill(frame_.cells.begin(), frame_.cells.end(), TerminalCell{U' ', 0, 0});
        const bool blinkHidden = blinkPhaseHidden(now);
        if (size_.columns < kTextColumns || size_.rows < kTextRows) {
            showEnlargeRequest(out);
        } else if (memory.mode == VideoMode::text) {
            showText(memory.text, blinkHidden, out);
        } else {
            showGraphics(memory, out);
        }
        terminal_session::write(out);
        // The next frame waits for the link from the moment the write ended: a blocking write
        // ends once the terminal, or the link to it, has taken the bytes.
        pacer_.sent(out.size(), Clock::now());
        shownGeneration_ = memory.generation;
        shownBlinkHidden_ = blinkHidden;
        shownMouseX_ = mouseX();
        shownMouseY_ = mouseY();
        forceRedraw_ = false;
    }

    void playSquareWave(int hertz, int milliseconds) override {
        if (audio_.isOpen()) {
            audio_.playSquareWave(hertz, milliseconds);
            return;
        }
        // Without an audio device: the terminal's bell, once for notes that follow each other.
        const Clock::time_point now = Clock::now();
        if (now >= bellQuietUntil_) terminal_session::write("\a");
        bellQuietUntil_ = now + std::chrono::milliseconds(milliseconds) + kBellGap;
    }

    // The last text screen stays in the terminal once it is given back (giveTerminalBack), so
    // no picture needs holding.
    void close(bool /*holdLastFrame*/) override {
        giveTerminalBack();
        audio_.close();
    }

    void releaseTerminal() override { giveTerminalBack(); }

    void reclaimTerminal() override {
        terminal_session::reenter();
        takenAgain();
    }

  private:
    // Asks the terminal of its sixels and the user's cursor shape, and waits a moment for the
    // answers; keys typed meanwhile are kept for the PC.
    void askTerminal() {
        terminal_session::write(kTerminalQueries);
        std::string answered;
        TerminalAnswers answers;
        const Clock::time_point until = Clock::now() + kAnswerWait;
        for (;;) {
            const auto left = std::chrono::ceil<Milliseconds>(until - Clock::now()).count();
            if (left <= 0) break;
            char buffer[256];
            const size_t got =
                terminal_session::read(buffer, sizeof buffer, static_cast<int>(left));
            answered.append(buffer, got);
            std::string rest = answered;
            answers = takeTerminalAnswers(rest);
            if (answers.complete) {
                answered = rest;
                break;
            }
        }
        if (answers.sixel && !capabilities_.pixels && !capabilities_.symbolsChosen) {
            capabilities_.pixels = PixelProtocol::sixel;
            pixels_.emplace(PixelProtocol::sixel);
        }
        terminal_session::noteUserCursorShape(answers.cursorShape);
        if (!answered.empty()) {
            std::vector<TerminalEvent> events;
            decoder_.feed(answered, events);
            for (const TerminalEvent& event : events) deliver(event);
            lastInput_ = Clock::now();
        }
    }

    // The terminal was someone else's for a while: everything is drawn anew.
    void takenAgain() {
        size_ = terminal_session::size();
        clearFirst_ = true;
        forceRedraw_ = true;
        imageShown_ = false;
        cursorShape_ = 0;
    }

    // Gives the terminal back. What the program last wrote on the text screen (a closing screen,
    // a message) stays in the terminal, as it stayed on the PC's screen; unless it wrote on its
    // error output, which the terminal shows instead.
    void giveTerminalBack() {
        const bool errorOutput = terminal_session::errorOutputKept();
        const bool wasActive = terminal_session::active();
        terminal_session::leave();
        if (wasActive && !errorOutput) terminal_session::write(lastTextLines(video()));
    }

    // Reads what the terminal sent, waiting up to `milliseconds`, and hands it to the PC.
    // Returns whether anything came.
    bool takeInput(int milliseconds, bool acceptInput) {
        // What came before the wait is shown at once; what comes during it ends it.
        if (takeSessionEvents()) milliseconds = 0;
        char buffer[1024];
        const size_t got = terminal_session::read(buffer, sizeof buffer, milliseconds);
        takeSessionEvents();
        std::vector<TerminalEvent> events;
        const Clock::time_point now = Clock::now();
        lastEvents_ = now;
        if (got > 0) {
            decoder_.feed(std::string_view(buffer, got), events);
            lastInput_ = now;
        } else if (decoder_.hasPending() && now - lastInput_ >= kEscapeTimeOut) {
            decoder_.timeOut(events);
        }
        if (acceptInput) {
            for (const TerminalEvent& event : events) deliver(event);
        }
        return !events.empty();
    }

    // A resize, the process's continuing after a stop, SIGINT; returns whether any came.
    bool takeSessionEvents() {
        bool any = false;
        if (terminal_session::takeResized()) {
            size_ = terminal_session::size();
            clearFirst_ = true;
            forceRedraw_ = true;
            any = true;
        }
        if (terminal_session::takeContinued()) {
            takenAgain();
            any = true;
        }
        if (terminal_session::takeInterrupt()) {
            ctrlBreak();
            any = true;
        }
        return any;
    }

    void deliver(const TerminalEvent& event) {
        switch (event.kind) {
            case TerminalEvent::Kind::key:
                pushKey(event.keyWord);
                inputArrived();
                ++keysOrButtons_;
                break;
            case TerminalEvent::Kind::ctrlBreak:
                ctrlBreak();
                break;
            case TerminalEvent::Kind::suspend:
                terminal_session::suspend();
                break;
            case TerminalEvent::Kind::mouse: {
                mouseSeen_ = true;
                const bool text = video().mode == VideoMode::text;
                const DriverPosition at = driverPosition(event.column, event.row, shownArea_,
                                                         text ? 640 : video().graphics.width,
                                                         text ? 200 : video().graphics.height);
                if (at.x != mouseX() || at.y != mouseY()) {
                    mouseMoveTo(at.x, at.y);
                    ++motions_;
                }
                if (event.buttons != mouseButtonsDown()) {
                    mouseButtons(event.buttons);
                    inputArrived();
                    ++keysOrButtons_;
                }
                break;
            }
        }
    }

    bool blinkPhaseHidden(Clock::time_point now) const {
        return (now.time_since_epoch() / kBlinkHalfPeriod) % 2 == 1;
    }

    bool needsPresent(Clock::time_point now) const {
        const VideoMemory& memory = video();
        if (forceRedraw_ || memory.generation != shownGeneration_) return true;
        if (memory.mode != VideoMode::text) return false;
        if (mouseSeen_ && mouseCursorShown() &&
            (mouseX() != shownMouseX_ || mouseY() != shownMouseY_))
            return true;
        return hasBlinking_ && blinkPhaseHidden(now) != shownBlinkHidden_;
    }

    // Removes a pixel image: the terminal keeps it under the cells until it is cleared.
    void dropImage(std::string& out) {
        if (!imageShown_) return;
        out += "\x1B[0m\x1B[2J";
        if (capabilities_.pixels == PixelProtocol::kitty) out += "\x1B_Ga=d,d=A,q=2\x1B\\";
        writer_.forget();
        if (pixels_) pixels_->forget();
        imageShown_ = false;
    }

    void showEnlargeRequest(std::string& out) {
        dropImage(out);
        std::fill(frame_.cells.begin(), frame_.cells.end(), TerminalCell{});
        const std::string request = "Please enlarge the terminal to at least 80 x 25 (it is " +
                                    std::to_string(size_.columns) + " x " +
                                    std::to_string(size_.rows) + " now)";
        for (size_t index = 0; index < request.size() && index < frame_.cells.size(); ++index) {
            frame_.cells[index].character = static_cast<unsigned char>(request[index]);
        }
        writer_.draw(frame_, out);
        out += "\x1B[?25l";
    }

    void showText(const TextScreen& text, bool blinkHidden, std::string& out) {
        dropImage(out);
        shownArea_ = {(size_.columns - kTextColumns) / 2 + 1, (size_.rows - kTextRows) / 2 + 1,
                      kTextColumns, kTextRows};
        // The driver's text cursor shows once the terminal has reported the mouse: a terminal
        // without one (or a user who never touches it) sees no cursor block on the screen.
        const bool mouseShown = mouseSeen_ && mouseCursorShown();
        drawTextScreen(text, shownArea_, blinkHidden, mouseShown ? mouseX() / 8 + 1 : 0,
                       mouseShown ? mouseY() / 8 + 1 : 0, frame_);
        hasBlinking_ = std::any_of(text.cells.begin(), text.cells.end(),
                                   [](TextCell cell) { return (cellAttribute(cell) & 0x80) != 0; });
        writer_.draw(frame_, out);
        // The hardware cursor: hidden by a start line with bit 5 set, else a blinking underline,
        // or a block when it fills most of the cell.
        if ((text.cursorStartLine & 0x20) != 0) {
            out += "\x1B[?25l";
            return;
        }
        const int shape = text.cursorStartLine <= 3 ? 1 : 3;
        if (shape != cursorShape_) {
            out += "\x1B[" + std::to_string(shape) + " q";
            cursorShape_ = shape;
            terminal_session::cursorShapeChanged();
        }
        appendCursorMove(shownArea_.top + text.cursorRow - 1,
                         shownArea_.left + text.cursorColumn - 1, out);
        out += "\x1B[?25h";
    }

    // Whether the graphics screen goes out in the terminal's own pixels.
    bool showsPixelImage() const {
        return video().mode == VideoMode::graphics && pixels_ &&
               ((size_.cellWidth > 0 && size_.cellHeight > 0) || capabilities_.pixelsChosen);
    }

    void showGraphics(const VideoMemory& memory, std::string& out) {
        const bool pixelImage = showsPixelImage();
        shownArea_ = graphicsArea(size_, pixelImage);
        out += "\x1B[?25l";
        if (pixelImage) {
            // The cells under and around the image are cleared once: a terminal draws an image
            // over its cells, and what they held would show through around it.
            if (!imageShown_) {
                writer_.draw(frame_, out);
                imageShown_ = true;
            }
            std::string image;
            // A terminal that does not tell the size of its cells is taken to have xterm's.
            const bool told = size_.cellWidth > 0 && size_.cellHeight > 0;
            if (pixels_->encode(memory.graphics, shownArea_.columns, shownArea_.rows,
                                told ? size_.cellWidth : kAssumedCellWidth,
                                told ? size_.cellHeight : kAssumedCellHeight, image)) {
                appendCursorMove(shownArea_.top, shownArea_.left, out);
                out += image;
            }
            return;
        }
        cells_.draw(memory.graphics, shownArea_, frame_);
        writer_.draw(frame_, out);
    }

    Capabilities capabilities_;
    CellWriter writer_;
    GraphicsCellRenderer cells_;
    std::optional<PixelImageEncoder> pixels_;
    SpeakerAudio audio_;
    TerminalInputDecoder decoder_;
    terminal_session::Size size_;
    CellFrame frame_;
    PictureArea shownArea_;
    LinkPacer pacer_{kLinkBytesPerSecond, kPresentInterval};
    Clock::time_point lastEvents_{};  // when the terminal was last read
    Clock::time_point lastRest_{};    // when the program last waited or ended a pass
    Clock::time_point lastInput_{};
    uint64_t keysOrButtons_ = 0;  // keys and mouse button changes given to the PC so far
    uint64_t motions_ = 0;        // mouse moves given to the PC so far
    Clock::time_point bellQuietUntil_{};
    uint64_t shownGeneration_ = ~uint64_t{0};
    bool shownBlinkHidden_ = false;
    bool hasBlinking_ = false;
    bool forceRedraw_ = true;
    bool clearFirst_ = false;
    bool imageShown_ = false;
    bool mouseSeen_ = false;
    int cursorShape_ = 0;
    int shownMouseX_ = -1;
    int shownMouseY_ = -1;
};

}  // namespace

bool terminalAvailable() {
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
}

std::unique_ptr<Display> openTerminalDisplay(std::string& error) {
    const std::optional<Capabilities> capabilities = detectCapabilities(error);
    if (!capabilities) return nullptr;
    auto display = std::make_unique<TerminalDisplay>(*capabilities);
    if (!display->open(error)) return nullptr;
    return display;
}

}  // namespace pc::detail
