#include "platform/web/web_display.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/shown_screen.h"
#include "platform/snapshot.h"
#include "platform/video.h"
#include "platform/web/web_keys.h"
#include "platform/window/picture_layout.h"

// The page's side (platform/web/page_library.js).
extern "C" {
void zentar_page_sleep(int milliseconds);
void zentar_page_yield();
void zentar_page_wake();
void zentar_page_show(const uint8_t* pixels, int width, int height, double left, double top,
                      double cssWidth, double cssHeight);
double zentar_page_frame_width();
double zentar_page_frame_height();
double zentar_page_canvas_left();
double zentar_page_canvas_top();
int zentar_page_take_resized();
int zentar_page_hidden();
void zentar_page_title(const char* text);
void zentar_page_notice(const char* text);
void zentar_page_tone(int hertz, int milliseconds);
void zentar_page_toggle_fullscreen();
void zentar_page_download(const char* path);
void zentar_page_persist();
}

namespace pc::detail {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr auto kFrameInterval = std::chrono::microseconds(kFrameMicroseconds);
// How often the page looks for printed pages to hand to the browser.
constexpr auto kPrintLookInterval = std::chrono::milliseconds(250);

// What the browser told the page, kept until the program next looks at its devices: the
// handlers run while the program sleeps and must not run its code (Ctrl-Break) themselves.
struct PageEvent {
    enum class Kind { key, ctrlBreak, pause, motion, press, release } kind;
    uint16_t word = 0;  // key
    int button = 0;     // press, release: 1 left, 2 right, 4 middle
    double u = 0;       // motion, press, release: where on the picture, 0..1 across and down
    double v = 0;
};

class WebDisplay final : public Display {
  public:
    WebDisplay() {
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, onKey);
        // On the whole page: a button pressed on the picture comes up again wherever it is
        // released.
        emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, onMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, onMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, onMouse);
        printDirectory_ = printDirectory();
        rememberPrints(printsSeen_);
    }

    void pump(Poll why, bool acceptInput) override {
        acceptInput_ = acceptInput;
        const Clock::time_point now = Clock::now();
        // Before new input is taken: the program has acted on all it took before.
        if (isQuiet(why)) afterQuietPoint(now);
        takeEvents();
        if (zentar_page_take_resized() != 0) forceRedraw_ = true;
        // The browser gets a turn at least once a frame, to show the picture and take input; a
        // half-printed text screen is not shown meanwhile, a graphics screen being drawn is.
        if (now - lastTurn_ >= kFrameInterval) {
            if (isQuiet(why) || why == Poll::delay || video().mode == VideoMode::graphics) {
                presentIfChanged(now);
            }
            browserTurn();
        }
    }

    void waitForInput(int64_t deadline, WakeOn wake) override {
        const uint64_t keysAtStart = keysOrButtons_;
        const uint64_t motionAtStart = motions_;
        for (;;) {
            pump(Poll::inputWait, true);
            if (keysOrButtons_ != keysAtStart) break;
            if (wake == WakeOn::anyInput && motions_ != motionAtStart) break;
            const int64_t left = deadline - elapsedMicroseconds();
            if (left <= 0) break;
            const Clock::time_point now = Clock::now();
            presentIfChanged(now);
            const int64_t sleep = shown_.sleepBeforeChange(now, left);
            zentar_page_sleep(static_cast<int>((sleep + 999) / 1000));
            lastTurn_ = Clock::now();
        }
    }

    void sleepFor(int64_t microseconds) override {
        presentIfChanged(Clock::now());
        zentar_page_sleep(static_cast<int>((microseconds + 999) / 1000));
        lastTurn_ = Clock::now();
    }

    bool shown() const override { return zentar_page_hidden() == 0; }

    void setTitle(std::string_view applicationTitle) override {
        std::string title = "ZENTAR";
        if (!applicationTitle.empty()) title += " - " + std::string(applicationTitle);
        zentar_page_title(title.c_str());
    }

    void playSquareWave(int hertz, int milliseconds) override {
        if (hertz > 0) zentar_page_tone(hertz, milliseconds);
    }

    void close(bool) override {
        // The last picture stays on the page, where the closing screen can be read.
        forceRedraw_ = true;
        presentIfChanged(Clock::now());
        lookForPrints();
        zentar_page_persist();
    }

    // Returns whether the key was the PC's (or the page's fullscreen key), which the browser then
    // does not handle itself.
    bool key(const EmscriptenKeyboardEvent& event) {
        const TranslatedKey translated =
            translateBrowserKey({event.key, event.ctrlKey != 0, event.shiftKey != 0,
                                 event.altKey != 0, event.metaKey != 0});
        switch (translated.action) {
            case KeyAction::none:
                return false;
            case KeyAction::fullscreen:
                // Belongs to the page whether a script runs or not; only in the key's own handler
                // may a page go fullscreen.
                if (event.repeat == 0) zentar_page_toggle_fullscreen();
                return true;
            case KeyAction::ctrlBreak:
                events_.push_back({PageEvent::Kind::ctrlBreak});
                break;
            case KeyAction::pause:
                events_.push_back({PageEvent::Kind::pause});
                break;
            case KeyAction::key:
                events_.push_back({PageEvent::Kind::key, translated.word});
                break;
        }
        zentar_page_wake();
        return true;
    }

    // Returns whether the event was the PC's: a button or a motion over the picture, or the
    // release of a button pressed there, wherever it is released.
    bool mouse(int eventType, const EmscriptenMouseEvent& event) {
        if (shownWidth_ <= 0 || shownHeight_ <= 0) return false;
        PageEvent happened{PageEvent::Kind::motion};
        if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) happened.kind = PageEvent::Kind::press;
        if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) happened.kind = PageEvent::Kind::release;
        happened.button = event.button == 0 ? 1 : event.button == 2 ? 2 : event.button == 1 ? 4 : 0;
        happened.u = (event.clientX - zentar_page_canvas_left()) / shownWidth_;
        happened.v = (event.clientY - zentar_page_canvas_top()) / shownHeight_;
        const bool over = onPicture(happened.u, happened.v);
        if (happened.kind != PageEvent::Kind::motion && happened.button == 0) return false;
        if (happened.kind != PageEvent::Kind::release && !over) return false;
        events_.push_back(happened);
        if (acceptInput_) zentar_page_wake();
        return true;
    }

  private:
    static EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void* display) {
        return static_cast<WebDisplay*>(display)->key(*event) ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* display) {
        return static_cast<WebDisplay*>(display)->mouse(eventType, *event) ? EM_TRUE : EM_FALSE;
    }

    void takeEvents() {
        while (!events_.empty()) {
            const PageEvent event = events_.front();
            events_.pop_front();
            if (!acceptInput_) continue;
            if (event.kind == PageEvent::Kind::pause) {
                haltUntilNextKey();
            } else {
                take(event);
            }
        }
    }

    void take(const PageEvent& event) {
        switch (event.kind) {
            case PageEvent::Kind::key:
                pushKey(event.word);
                arrived();
                break;
            case PageEvent::Kind::ctrlBreak:
                ctrlBreak();
                break;
            case PageEvent::Kind::pause:
                break;
            case PageEvent::Kind::motion:
                moveMouse(event.u, event.v);
                ++motions_;
                break;
            case PageEvent::Kind::press:
                moveMouse(event.u, event.v);
                mouseButtons(mouseButtonsDown() | event.button);
                arrived();
                break;
            case PageEvent::Kind::release:
                if ((mouseButtonsDown() & event.button) == 0) break;
                if (onPicture(event.u, event.v)) moveMouse(event.u, event.v);
                mouseButtons(mouseButtonsDown() & ~event.button);
                arrived();
                break;
        }
    }

    // Pause, as the PC's keyboard handler takes it: the program stands still until the next key,
    // which is taken for nothing but that. Meanwhile the page shows the screen, the mouse goes
    // on moving and Ctrl-Break still breaks.
    void haltUntilNextKey() {
        for (;;) {
            while (!events_.empty()) {
                const PageEvent event = events_.front();
                events_.pop_front();
                if (event.kind == PageEvent::Kind::key) return;
                take(event);
            }
            presentIfChanged(Clock::now());
            zentar_page_sleep(static_cast<int>(kBlinkHalfPeriod.count()));
            lastTurn_ = Clock::now();
        }
    }

    void arrived() {
        ++keysOrButtons_;
        inputArrived();
    }

    static bool onPicture(double u, double v) { return u >= 0 && u < 1 && v >= 0 && v < 1; }

    // A place on the picture in the driver's coordinates: pixels in graphics, 640 x 200 in text
    // mode.
    static void moveMouse(double u, double v) {
        const bool text = video().mode == VideoMode::text;
        const int width = text ? 640 : video().graphics.width;
        const int height = text ? 200 : video().graphics.height;
        mouseMoveTo(static_cast<int>(std::floor(std::clamp(u, 0.0, 1.0) * width)),
                    static_cast<int>(std::floor(std::clamp(v, 0.0, 1.0) * height)));
    }

    void browserTurn() {
        zentar_page_yield();
        lastTurn_ = Clock::now();
    }

    // The save files go to the browser's storage once the program has acted on the user's input
    // (a save follows a key); printed pages are handed over as they appear.
    void afterQuietPoint(Clock::time_point now) {
        if (keysOrButtons_ != persistedAt_) {
            persistedAt_ = keysOrButtons_;
            zentar_page_persist();
        }
        if (now - lastPrintLook_ >= kPrintLookInterval) {
            lastPrintLook_ = now;
            lookForPrints();
        }
    }

    // Where the printer puts its files: the directory of ZENTAR_PRINTER's file, else the
    // current directory, where each print is a new numbered PDF.
    static fs::path printDirectory() {
        const char* setting = std::getenv("ZENTAR_PRINTER");
        if (setting == nullptr || setting[0] == '\0') return fs::current_path();
        const fs::path target = fs::absolute(setting);
        return target.parent_path();
    }

    // Whether `name` is a finished print: the printer writes under a hidden temporary name and
    // renames the file when it is complete.
    static bool isPrint(const std::string& name) {
        if (name.empty() || name.front() == '.') return false;
        const char* setting = std::getenv("ZENTAR_PRINTER");
        if (setting == nullptr || setting[0] == '\0') {
            return name.starts_with("zentar-print-") && name.ends_with(".pdf");
        }
        const fs::path target(setting);
        const std::string stem = target.stem().string();
        const std::string extension = target.extension().string();
        return (extension == ".pdf" || extension == ".png") && name.starts_with(stem) &&
               name.ends_with(extension);
    }

    void rememberPrints(std::set<std::string>& names) const {
        std::error_code fault;
        for (const fs::directory_entry& entry : fs::directory_iterator(printDirectory_, fault)) {
            const std::string name = entry.path().filename().string();
            if (isPrint(name)) names.insert(name);
        }
    }

    void lookForPrints() {
        std::set<std::string> now;
        rememberPrints(now);
        for (const std::string& name : now) {
            if (printsSeen_.insert(name).second) {
                zentar_page_download((printDirectory_ / name).string().c_str());
            }
        }
    }

    void presentIfChanged(Clock::time_point now) {
        if (forceRedraw_ || shown_.changed(now)) present(now);
    }

    void present(Clock::time_point now) {
        shown_.render(now, image_);
        showOnCanvas();
        forceRedraw_ = false;
    }

    // The picture on the canvas, placed as the window places it: a whole multiple of the mode's
    // 4:3 box where one fits, the canvas holding the picture at its own size and the browser
    // enlarging it with sharp pixels; at any other factor scaled by area, so that every pixel
    // line stays visible, and shown at the screen's own pixels.
    void showOnCanvas() {
        const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
        const int outputWidth = static_cast<int>(zentar_page_frame_width() * ratio);
        const int outputHeight = static_cast<int>(zentar_page_frame_height() * ratio);
        const PictureRect target =
            placePicture(std::max(outputWidth, 1), std::max(outputHeight, 1), image_.width);
        const bool whole = target.width % image_.width == 0 && target.height % image_.height == 0;
        const std::vector<uint32_t>* pixels = &image_.pixels;
        int width = image_.width;
        int height = image_.height;
        if (!whole) {
            scaleByArea(image_.pixels, image_.width, image_.height, scaled_, target.width,
                        target.height);
            pixels = &scaled_;
            width = target.width;
            height = target.height;
        }
        rgba_.resize(pixels->size() * 4);
        for (size_t index = 0; index < pixels->size(); ++index) {
            const uint32_t pixel = (*pixels)[index];
            rgba_[index * 4] = static_cast<uint8_t>(pixel >> 16);
            rgba_[index * 4 + 1] = static_cast<uint8_t>(pixel >> 8);
            rgba_[index * 4 + 2] = static_cast<uint8_t>(pixel);
            rgba_[index * 4 + 3] = 255;
        }
        shownWidth_ = target.width / ratio;
        shownHeight_ = target.height / ratio;
        zentar_page_show(rgba_.data(), width, height, target.x / ratio, target.y / ratio,
                         shownWidth_, shownHeight_);
    }

    std::deque<PageEvent> events_;
    ScreenImage image_;
    ShownScreen shown_;
    std::vector<uint32_t> scaled_;
    std::vector<uint8_t> rgba_;
    fs::path printDirectory_;
    std::set<std::string> printsSeen_;  // prints already there or already handed over
    Clock::time_point lastTurn_{};
    Clock::time_point lastPrintLook_{};
    double shownWidth_ = 0;  // the picture's size on the page, in CSS pixels
    double shownHeight_ = 0;
    uint64_t keysOrButtons_ = 0;
    uint64_t motions_ = 0;
    uint64_t persistedAt_ = 0;
    bool acceptInput_ = false;
    bool forceRedraw_ = true;
};

}  // namespace

// The text screen as 25 lines of UTF-8, for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentar_text_screen() {
    static std::string screen;
    screen = textDump();
    return screen.c_str();
}

std::unique_ptr<Display> openWebDisplay() {
    return std::make_unique<WebDisplay>();
}

void showPageNotice(std::string_view text) {
    zentar_page_notice(std::string(text).c_str());
}

}  // namespace pc::detail
