#include "platform/terminal/terminal_display.h"

#include <chafa.h>
#include <unistd.h>

#include <algorithm>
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
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/text_cells.h"
#include "platform/video.h"

namespace pc::detail {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr auto kPresentInterval = std::chrono::microseconds(16'667);  // about 60 a second
// A picture in the terminal's own pixels is sent whole, tens of kilobytes at least: at most
// about 20 a second.
constexpr auto kPixelImageInterval = Milliseconds(50);
constexpr auto kEventInterval = Milliseconds(2);
constexpr auto kBlinkHalfPeriod = Milliseconds(267);
// How long an Esc waits for the rest of a sequence before it counts as the Esc key.
constexpr auto kEscapeTimeOut = Milliseconds(50);
// Notes that follow each other closer than this are one signal: one bell.
constexpr auto kBellGap = Milliseconds(100);
// A cell's height over its width when the terminal does not say.
constexpr double kCellAspect = 2.0;

// What the terminal can show, from its name and environment (chafa's terminal database).
struct Capabilities {
    ColourDepth depth = ColourDepth::indexed256;
    SymbolSet symbols = SymbolSet::braille;
    std::optional<PixelProtocol> pixels;
};

Capabilities detectCapabilities() {
    Capabilities found;
    ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) {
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
    const char* name = std::getenv("TERM");
    if (name != nullptr && std::string_view(name).starts_with("linux")) {
        found.symbols = SymbolSet::halfBlocks;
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
    TerminalDisplay()
        : capabilities_(detectCapabilities()),
          writer_(capabilities_.depth),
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
        present();
        return true;
    }

    void pump(Poll why, bool acceptInput) override {
        const Clock::time_point now = Clock::now();
        const bool quiet = isQuiet(why) || why == Poll::delay;
        if (!quiet && now - lastEvents_ < kEventInterval) return;
        lastEvents_ = now;
        takeInput(0, acceptInput);

        // Text screens are shown only when the program waits or a pass has ended, so a table is
        // never seen half printed; graphics also while a long pass draws.
        const bool mayShow = quiet || video().mode == VideoMode::graphics;
        const auto interval = showsPixelImage() ? Clock::duration(kPixelImageInterval)
                                                : Clock::duration(kPresentInterval);
        if (mayShow && now - lastPresent_ >= interval && needsPresent(now)) present();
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
            // A blinking attribute changes the picture at the next half period.
            if (hasBlinking_ && video().mode == VideoMode::text) {
                next = std::min(
                    next, now + (kBlinkHalfPeriod - now.time_since_epoch() % kBlinkHalfPeriod));
            }
            const auto wait = std::chrono::ceil<Milliseconds>(next - now).count();
            takeInput(static_cast<int>(std::max<int64_t>(0, wait)), true);
            if (needsPresent(Clock::now())) present();
        }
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
            clearFirst_ = false;
        }
        frame_.resize(size_.columns, size_.rows);
        const bool blinkHidden = blinkPhaseHidden(now);
        if (size_.columns < kTextColumns || size_.rows < kTextRows) {
            showEnlargeRequest(out);
        } else if (memory.mode == VideoMode::text) {
            showText(memory.text, blinkHidden, out);
        } else {
            showGraphics(memory, out);
        }
        terminal_session::write(out);
        lastPresent_ = now;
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
        if (terminal_session::takeResized()) {
            size_ = terminal_session::size();
            clearFirst_ = true;
            forceRedraw_ = true;
        }
        if (terminal_session::takeContinued()) takenAgain();
        if (terminal_session::takeInterrupt()) ctrlBreak();
        char buffer[1024];
        const size_t got = terminal_session::read(buffer, sizeof buffer, milliseconds);
        std::vector<TerminalEvent> events;
        const Clock::time_point now = Clock::now();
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
        if (capabilities_.pixels == PixelProtocol::kitty) out += "\x1B_Ga=d,d=A\x1B\\";
        writer_.forget();
        imageShown_ = false;
    }

    void showEnlargeRequest(std::string& out) {
        dropImage(out);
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
        return video().mode == VideoMode::graphics && pixels_ && size_.cellWidth > 0 &&
               size_.cellHeight > 0;
    }

    void showGraphics(const VideoMemory& memory, std::string& out) {
        const bool pixelImage = showsPixelImage();
        shownArea_ = graphicsArea(size_, pixelImage);
        out += "\x1B[?25l";
        if (pixelImage) {
            appendCursorMove(shownArea_.top, shownArea_.left, out);
            pixels_->encode(memory.graphics, shownArea_.columns, shownArea_.rows, size_.cellWidth,
                            size_.cellHeight, out);
            imageShown_ = true;
            writer_.forget();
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
    Clock::time_point lastEvents_{};
    Clock::time_point lastPresent_{};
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
    auto display = std::make_unique<TerminalDisplay>();
    if (!display->open(error)) return nullptr;
    return display;
}

}  // namespace pc::detail
