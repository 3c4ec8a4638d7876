#include "platform/window/window_display.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/shown_screen.h"
#include "platform/snapshot.h"
#include "platform/video.h"
#include "platform/window/desktop.h"
#include "platform/window/picture_layout.h"
#include "platform/window/shared_image.h"
#include "platform/window/signal_events.h"
#include "platform/window/window_icon.h"

namespace pc::detail {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTextPictureWidth = 640;
// Room left around the first window for the window manager's frame and title bar.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 64;
constexpr auto kPresentInterval = std::chrono::microseconds(kFrameMicroseconds);
// Pass ends paced a frame apart come a little early or late; a present that follows the last by
// this much less than a frame is still the next frame's.
constexpr auto kPresentTolerance = std::chrono::milliseconds(4);
constexpr auto kEventInterval = std::chrono::milliseconds(2);
// How long the last picture stays after the program has ended, unless the user acts first.
constexpr int64_t kClosingMomentMicroseconds = 1'500'000;
// The sound device closes this long after the last note was queued and played.
constexpr auto kAudioIdleTime = std::chrono::seconds(2);
// The share of the picture (per cent) that, changed, goes to the display server as the whole
// window.
constexpr int64_t kWholeWindowPercent = 40;
// How long after its last pass a display that animated still counts as animating.
constexpr auto kAnimationLapse = std::chrono::seconds(2);
// What SDL_RegisterEvents answers when it has no event type left.
constexpr uint32_t kNoEventType = static_cast<uint32_t>(-1);

constexpr uint16_t keyWord(uint8_t scan, uint8_t ascii) {
    return static_cast<uint16_t>((scan << 8) | ascii);
}

// The key word of a key of the numeric keypad while NumLock is off: the cursor and editing keys
// printed on it. Keypad 5 has none. With NumLock on the keypad types digits as text.
uint16_t keypadKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_8:
            return keyWord(kScanUp, 0);
        case SDLK_KP_2:
            return keyWord(kScanDown, 0);
        case SDLK_KP_4:
            return keyWord(kScanLeft, 0);
        case SDLK_KP_6:
            return keyWord(kScanRight, 0);
        case SDLK_KP_7:
            return keyWord(kScanHome, 0);
        case SDLK_KP_1:
            return keyWord(kScanEnd, 0);
        case SDLK_KP_9:
            return keyWord(kScanPgUp, 0);
        case SDLK_KP_3:
            return keyWord(kScanPgDn, 0);
        case SDLK_KP_0:
            return keyWord(kScanIns, 0);
        case SDLK_KP_PERIOD:
            return keyWord(kScanDel, 0);
        default:
            return 0;
    }
}

// The key word the BIOS would store for a key that SDL reports without a text event.
uint16_t translateKey(const SDL_Keysym& key) {
    const bool control = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return keyWord(0x1C, 13);
        case SDLK_ESCAPE:
            return keyWord(0x01, 27);
        case SDLK_TAB:
            return shift ? keyWord(0x0F, 0) : keyWord(0x0F, 9);
        case SDLK_BACKSPACE:
            return keyWord(0x0E, 8);
        case SDLK_UP:
            return keyWord(kScanUp, 0);
        case SDLK_DOWN:
            return keyWord(kScanDown, 0);
        case SDLK_LEFT:
            return keyWord(kScanLeft, 0);
        case SDLK_RIGHT:
            return keyWord(kScanRight, 0);
        case SDLK_HOME:
            return keyWord(kScanHome, 0);
        case SDLK_END:
            return keyWord(kScanEnd, 0);
        case SDLK_PAGEUP:
            return keyWord(kScanPgUp, 0);
        case SDLK_PAGEDOWN:
            return keyWord(kScanPgDn, 0);
        case SDLK_INSERT:
            return keyWord(kScanIns, 0);
        case SDLK_DELETE:
            return keyWord(kScanDel, 0);
        default:
            break;
    }
    if ((key.mod & KMOD_NUM) == 0) {
        const uint16_t keypad = keypadKey(key.sym);
        if (keypad != 0) return keypad;
    }
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
        if (control && key.sym == SDLK_F1) return keyWord(kScanCtrlF1, 0);
        return keyWord(static_cast<uint8_t>(kScanF1 + (key.sym - SDLK_F1)), 0);
    }
    if (control && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return keyWord(0, static_cast<uint8_t>(key.sym - SDLK_a + 1));
    }
    return 0;
}

char32_t decodeUtf8(const char* text) {
    const auto byte = [&](int index) { return static_cast<unsigned char>(text[index]); };
    if (byte(0) < 0x80) return byte(0);
    if ((byte(0) & 0xE0) == 0xC0) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    if ((byte(0) & 0xF0) == 0xE0) {
        return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    }
    return 0;
}

// Code-page-437 text as UTF-8, for the terminal.
std::string utf8Text(const std::string& text) {
    std::string out;
    for (char byte : text) {
        const auto code = static_cast<uint8_t>(byte);
        const char32_t character =
            code < 32 || code == 127 ? char32_t{code} : kCp437ToUnicode[code];
        if (character < 0x80) {
            out += static_cast<char>(character);
        } else if (character < 0x800) {
            out += static_cast<char>(0xC0 | (character >> 6));
            out += static_cast<char>(0x80 | (character & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (character >> 12));
            out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (character & 0x3F));
        }
    }
    return out;
}

bool environmentNames(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

// Why no window opened on the displays the environment names.
std::string displayFault() {
    if (environmentNames("DISPLAY"))
        return std::string("the display '") + std::getenv("DISPLAY") + "' cannot be opened";
    if (environmentNames("WAYLAND_DISPLAY"))
        return std::string("the display '") + std::getenv("WAYLAND_DISPLAY") + "' cannot be opened";
    return "no display to open it on (DISPLAY is not set)";
}

// The video drivers SDL may try, in its own order: those of the displays the environment names,
// then the Linux console's own screen. Never the drivers that draw into memory only, to which
// SDL falls back when nothing else starts (SDL_VIDEODRIVER, when set, takes precedence).
std::string visibleVideoDrivers() {
    std::string drivers;
    if (environmentNames("DISPLAY")) drivers += "x11,";
    if (environmentNames("WAYLAND_DISPLAY")) drivers += "wayland,";
    return drivers + "KMSDRM";
}

class WindowDisplay final : public Display {
  public:
    bool open(std::string& error) {
        // Closing the window is a close request of its own, which the program answers; the
        // signals come as events of the window's own (below), not as SDL's one quit event.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The screen saver and the lock may start, unless a display animates (below).
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // A held pointer moves as the desktop's own would, with its acceleration.
        SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "1");
        ignoreWakeUpsOfAClosedWindow();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, visibleVideoDrivers().c_str());
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = environmentNames("SDL_VIDEODRIVER") ? SDL_GetError() : displayFault();
            return false;
        }
        // SDL_VIDEODRIVER may still name a driver that draws into memory only: no window a
        // user could see, and a program that would wait for ever for its input.
        const std::string driver = SDL_GetCurrentVideoDriver();
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
            error = "the video driver '" + driver + "' shows no window";
            SDL_Quit();
            return false;
        }
        // Made hidden: it is sized for the mode of the first picture and shown with it.
        const PictureRect size = pictureBox(kTextPictureWidth);
        window_ = SDL_CreateWindow(
            "ZENTAR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            error = SDL_GetError();
            SDL_Quit();
            return false;
        }
        // The program's own icon, the desktop entry's, in the title bar and the task switcher.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(kWindowIcon.data()), kWindowIconSize, kWindowIconSize, 32,
            kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon != nullptr) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
        scale_ = desktopScale(desktopDotsPerInch(window_));
        if (!openRenderer()) {
            error = SDL_GetError();
            SDL_DestroyWindow(window_);
            SDL_Quit();
            return false;
        }
        SDL_StartTextInput();
        // Where no event type or pipe can be had, the signals keep their default action, which
        // ends the program at once too.
        signalEvent_ = SDL_RegisterEvents(1);
        if (signalEvent_ != kNoEventType) signals_.start(signalEvent_);
        return true;
    }

    void pump(Poll why, bool acceptInput) override {
        const Clock::time_point now = Clock::now();
        const bool quiet = isQuiet(why) || why == Poll::delay;
        if (!quiet && now - lastEvents_ < kEventInterval) return;
        lastEvents_ = now;
        acceptInput_ = acceptInput;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) handle(event);
        followMotionTracking();
        if (why == Poll::passEnd && machine().passPacing == NextPass::nextFrame) {
            lastAnimatedPass_ = now;
        }
        holdScreenSaverWhileAnimating(now);
        closeIdleAudio(now);
        if (!needsPresent(now)) return;
        const auto sincePresent = now - lastPresent_;
        switch (why) {
            case Poll::inputWait:
                // The program waits for the user: what it has drawn is shown now.
                present();
                break;
            case Poll::passEnd:
                if (inputSincePresent_ || sincePresent >= kPresentInterval - kPresentTolerance)
                    present();
                break;
            case Poll::delay:
                if (sincePresent >= kPresentInterval) present();
                break;
            case Poll::keyTest:
                // Text screens are shown only when the program waits or a pass has ended, so a
                // table is never seen half printed; graphics also while a pass runs longer than
                // a frame.
                if (video().mode == VideoMode::graphics && sincePresent >= kPresentInterval &&
                    now - lastRest_ >= kPresentInterval) {
                    present();
                }
                break;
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
            const int64_t sleep = shown_.sleepBeforeChange(Clock::now(), left);
            SDL_WaitEventTimeout(nullptr, static_cast<int>((sleep + 999) / 1000));
        }
        lastRest_ = Clock::now();
    }

    // The command interpreter runs in the terminal: the window is repainted as it is resized or
    // uncovered, and closing it (or SIGTERM) still ends the program; its keys and clicks are
    // nobody's.
    bool waitBesideTerminal(int64_t deadline) override {
        for (;;) {
            pump(Poll::delay, false);
            const int64_t left = deadline - elapsedMicroseconds();
            if (left <= 0) return true;
            SDL_WaitEventTimeout(nullptr, static_cast<int>((left + 999) / 1000));
        }
    }

    bool shown() const override { return !minimised_; }

    void setTitle(std::string_view applicationTitle) override {
        std::string title = "ZENTAR";
        if (!applicationTitle.empty()) title += " - " + std::string(applicationTitle);
        SDL_SetWindowTitle(window_, title.c_str());
    }

    void playSquareWave(int hertz, int milliseconds) override {
        if (hertz <= 0 || !openAudio()) return;
        audio_.playSquareWave(hertz, milliseconds);
        lastSound_ = Clock::now();
    }

    void close(bool holdLastFrame) override {
        // What the program last wrote on its standard output (the closing screen) stays in the
        // terminal it was started from, as it stayed on the PC's console.
        const std::string& transcript = standardOutputSinceClear();
        if (!transcript.empty() && isatty(STDOUT_FILENO) != 0) {
            const std::string text = utf8Text(transcript);
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
        }
        if (holdLastFrame) holdClosingPicture();
        audio_.close();
        signals_.stop();
        sharedImage_.release();
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(canvas_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        texture_ = nullptr;
        canvas_ = nullptr;
    }

  private:
    // A graphics card's renderer when there is one. Else the window's own memory, shared with
    // the display server, into which the window draws the picture itself and of which it sends
    // the server only the rectangles that changed (SDL's software renderer would send all of it
    // at every present; OpenGL on a software rasteriser would start a thread a core and take
    // some 100 MB): on X11 an image of our own (SharedImage), which sends many small
    // rectangles in one clip list, else SDL's window surface. SDL's software renderer is the
    // last resort.
    bool openRenderer() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        if (hardwareRenderingAvailable(window_)) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (renderer_ != nullptr) return true;
        }
        if (SharedImage::availableFor(window_)) {
            useSharedImage_ = true;
            return true;
        }
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window_) != nullptr) return true;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        return renderer_ != nullptr;
    }

    // A display that draws a picture a frame (the stepped clocks) holds off the screen saver and
    // the screen lock, as a film does; a menu, a table or a display of the clock's real time,
    // which changes once a second as a clock does, lets them start.
    void holdScreenSaverWhileAnimating(Clock::time_point now) {
        const bool animating = windowShown_ && !minimised_ && lastAnimatedPass_.has_value() &&
                               now - *lastAnimatedPass_ < kAnimationLapse;
        if (animating == screenSaverHeld_) return;
        if (animating) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
        screenSaverHeld_ = animating;
    }

    // The speaker's sound device is open only while a signal plays: an open device keeps a
    // thread playing silence many times a second.
    bool openAudio() {
        if (audio_.isOpen()) return true;
        if (audioFailed_) return false;
        audioFailed_ = !audio_.open();
        return !audioFailed_;
    }

    void closeIdleAudio(Clock::time_point now) {
        if (!audio_.isOpen() || now - lastSound_ < kAudioIdleTime) return;
        if (audio_.playing()) return;
        audio_.close();
    }

    // The window appears with the first picture, sized for its mode.
    void showWindow(int modeWidth) {
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0) display = 0;
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
            usable = SDL_Rect{0, 0, pictureBox(kTextPictureWidth).width * 2,
                              pictureBox(kTextPictureWidth).height * 2};
        }
        const int usableWidth = std::max(1, usable.w - kFrameAllowanceWidth);
        const int usableHeight = std::max(1, usable.h - kFrameAllowanceHeight);
        const PictureRect smallest = smallestWindow(scale_, usableWidth, usableHeight);
        SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
        const PictureRect first = firstWindowSize(std::max(modeWidth, kTextPictureWidth), scale_,
                                                  usableWidth, usableHeight);
        SDL_SetWindowSize(window_, first.width, first.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        SDL_ShowWindow(window_);
        windowShown_ = true;
    }

    void handle(const SDL_Event& event) {
        if (event.type == signalEvent_) {
            handleSignal(event.user.code);
            return;
        }
        switch (event.type) {
            case SDL_QUIT:
                ctrlBreak();
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window);
                break;
            case SDL_KEYDOWN:
                handleKey(event.key);
                break;
            case SDL_TEXTINPUT: {
                if (!acceptInput_) break;
                const uint8_t code = cp437FromUnicode(decodeUtf8(event.text.text));
                if (code != 0) giveKey(code);
                break;
            }
            case SDL_MOUSEMOTION:
                if (relativeMouse_) {
                    if (!acceptInput_) break;
                    moveMouseBy(event.motion.xrel, event.motion.yrel);
                    ++motions_;
                    break;
                }
                pointerAt(event.motion.x, event.motion.y);
                if (acceptInput_ && overPicture_) {
                    moveMouse(event.motion.x, event.motion.y);
                    ++motions_;
                    if (mouseCursorShown()) inputSincePresent_ = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                handleButton(event.button);
                break;
            default:
                break;
        }
    }

    // Ctrl+C in the terminal the program was started from is the PC's Ctrl-Break; SIGTERM (a
    // logout, a shutdown, `kill`) ends the program at once, as closing the window does.
    void handleSignal(int signal) {
        if (signal == SIGTERM) {
            closeRequest();
        } else {
            ctrlBreak();
        }
    }

    void handleWindowEvent(const SDL_WindowEvent& window) {
        switch (window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closeRequest();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_EXPOSED:
                minimised_ = false;
                forceRedraw_ = true;
                break;
            case SDL_WINDOWEVENT_LEAVE:
                overPicture_ = false;
                break;
            default:
                forceRedraw_ = true;
                break;
        }
    }

    void handleKey(const SDL_KeyboardEvent& key) {
        const SDL_Keysym& sym = key.keysym;
        const bool alt = (sym.mod & KMOD_ALT) != 0;
        const bool enter = sym.sym == SDLK_RETURN || sym.sym == SDLK_KP_ENTER;
        // Alt+Enter and F11 belong to the window, whether a script runs or not.
        if ((alt && enter) || sym.sym == SDLK_F11) {
            if (key.repeat == 0) toggleFullscreen();
            return;
        }
        if (!acceptInput_) return;
        const bool control = (sym.mod & KMOD_CTRL) != 0;
        if (control && (sym.sym == SDLK_PAUSE || sym.sym == SDLK_c || sym.sym == SDLK_SCROLLLOCK)) {
            ctrlBreak();
            return;
        }
        if (sym.sym == SDLK_PAUSE) {
            haltUntilNextKey();
            return;
        }
        const uint16_t word = translateKey(sym);
        if (word != 0) giveKey(word);
    }

    // Pause, as the PC's keyboard handler takes it: the program stands still until the next key,
    // which is taken for nothing but that. Meanwhile the window shows the screen and answers its
    // own events; the mouse goes on moving, a close or a signal still ends the program, and
    // Ctrl+Pause breaks.
    void haltUntilNextKey() {
        for (;;) {
            if (needsPresent(Clock::now())) present();
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(kBlinkHalfPeriod.count())) == 0)
                continue;
            if (event.type == SDL_KEYDOWN && endsPause(event.key.keysym)) {
                dropTextOfTheKey();
                return;
            }
            // Ctrl+Pause, Ctrl+C, Alt+Enter and F11 keep their meaning; the mouse moves.
            if (event.type != SDL_TEXTINPUT) handle(event);
        }
    }

    static bool endsPause(const SDL_Keysym& key) {
        const bool control = (key.mod & KMOD_CTRL) != 0;
        const bool alt = (key.mod & KMOD_ALT) != 0;
        switch (key.sym) {
            case SDLK_LSHIFT:
            case SDLK_RSHIFT:
            case SDLK_LCTRL:
            case SDLK_RCTRL:
            case SDLK_LALT:
            case SDLK_RALT:
            case SDLK_LGUI:
            case SDLK_RGUI:
            case SDLK_MODE:
            case SDLK_CAPSLOCK:
            case SDLK_NUMLOCKCLEAR:
            case SDLK_SCROLLLOCK:
            case SDLK_PAUSE:
            case SDLK_F11:
                return false;
            case SDLK_c:
                return !control;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                return !alt;
            default:
                return true;
        }
    }

    // The text SDL sends after the key that ended a pause belongs to that key: it is dropped.
    static void dropTextOfTheKey() {
        SDL_PumpEvents();
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_TEXTINPUT) {
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        }
    }

    void handleButton(const SDL_MouseButtonEvent& button) {
        if (!acceptInput_) return;
        const int bit = button.button == SDL_BUTTON_LEFT     ? 1
                        : button.button == SDL_BUTTON_RIGHT  ? 2
                        : button.button == SDL_BUTTON_MIDDLE ? 4
                                                             : 0;
        if (bit == 0) return;
        const int down = mouseButtonsDown();
        if (relativeMouse_) {
            // The held pointer is wherever the motion took the driver's.
            mouseButtons(button.type == SDL_MOUSEBUTTONDOWN ? down | bit : down & ~bit);
        } else if (button.type == SDL_MOUSEBUTTONDOWN) {
            pointerAt(button.x, button.y);
            // A press in the black bars around the picture is no press on the screen.
            if (!overPicture_) return;
            moveMouse(button.x, button.y);
            mouseButtons(down | bit);
        } else {
            // A release always counts, so that a button pressed on the picture comes up again.
            pointerAt(button.x, button.y);
            if ((down & bit) == 0) return;
            if (overPicture_) moveMouse(button.x, button.y);
            mouseButtons(down & ~bit);
        }
        ++keysOrButtons_;
        inputSincePresent_ = true;
        inputArrived();
    }

    void giveKey(uint16_t word) {
        pushKey(word);
        ++keysOrButtons_;
        inputSincePresent_ = true;
        inputArrived();
    }

    void toggleFullscreen() {
        const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        forceRedraw_ = true;
    }

    // A window position in output pixels (which a high-density screen makes more than the
    // window's own units).
    SDL_Point outputPoint(int windowX, int windowY) const {
        const SDL_FPoint scale = outputScale();
        return {static_cast<int>(windowX * scale.x), static_cast<int>(windowY * scale.y)};
    }

    // Output pixels a unit of the window's coordinates, across and down.
    SDL_FPoint outputScale() const {
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
        int windowWidth = 0;
        int windowHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        return {windowWidth > 0 ? float(outputWidth) / float(windowWidth) : 1.0f,
                windowHeight > 0 ? float(outputHeight) / float(windowHeight) : 1.0f};
    }

    // While the program moves a pointer of its own by the mouse's motion (pick mode), the window
    // holds the desktop's pointer and hands the driver each movement of it, so that the program's
    // pointer follows the hand one to one, on past the window's edges. Afterwards the desktop's
    // pointer comes back where the driver's position shows.
    void followMotionTracking() {
        const bool focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
        const bool wanted =
            acceptInput_ && focused && video().mode == VideoMode::graphics && mouseMotionTracked();
        if (wanted == relativeMouse_) return;
        if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) != 0) return;
        relativeMouse_ = wanted;
        unsentMotion_ = {0.0f, 0.0f};
        if (wanted || target_.width <= 0 || target_.height <= 0) return;
        const SDL_FPoint scale = outputScale();
        const float outputX = float(target_.x) + (float(mouseX()) + 0.5f) * float(target_.width) /
                                                     float(video().graphics.width);
        const float outputY = float(target_.y) + (float(mouseY()) + 0.5f) * float(target_.height) /
                                                     float(video().graphics.height);
        SDL_WarpMouseInWindow(window_, static_cast<int>(outputX / scale.x),
                              static_cast<int>(outputY / scale.y));
    }

    // A movement of the held desktop pointer, in the window's units, as the driver's pixels; what
    // is less than a pixel waits for the next movement.
    void moveMouseBy(int windowDx, int windowDy) {
        if (target_.width <= 0 || target_.height <= 0) return;
        const SDL_FPoint scale = outputScale();
        unsentMotion_.x +=
            float(windowDx) * scale.x * float(video().graphics.width) / float(target_.width);
        unsentMotion_.y +=
            float(windowDy) * scale.y * float(video().graphics.height) / float(target_.height);
        const float dx = std::trunc(unsentMotion_.x);
        const float dy = std::trunc(unsentMotion_.y);
        unsentMotion_.x -= dx;
        unsentMotion_.y -= dy;
        if (dx != 0.0f || dy != 0.0f) mouseMoveBy(static_cast<int>(dx), static_cast<int>(dy));
    }

    // Notes whether the host's pointer is over the picture: there the program shows its own
    // pointer (or none), so the host's is hidden; over the black bars it shows.
    void pointerAt(int windowX, int windowY) {
        const SDL_Point point = outputPoint(windowX, windowY);
        overPicture_ = point.x >= target_.x && point.x < target_.x + target_.width &&
                       point.y >= target_.y && point.y < target_.y + target_.height;
        if (overPicture_ != hostPointerHidden_) {
            SDL_ShowCursor(overPicture_ ? SDL_DISABLE : SDL_ENABLE);
            hostPointerHidden_ = overPicture_;
        }
    }

    // Window coordinates to the driver's: pixels in graphics, 640 x 200 in text mode.
    void moveMouse(int windowX, int windowY) {
        if (target_.width <= 0 || target_.height <= 0) return;
        const SDL_Point point = outputPoint(windowX, windowY);
        const double u = double(point.x - target_.x) / target_.width;
        const double v = double(point.y - target_.y) / target_.height;
        const bool text = video().mode == VideoMode::text;
        const int width = text ? 640 : video().graphics.width;
        const int height = text ? 200 : video().graphics.height;
        mouseMoveTo(static_cast<int>(std::floor(u * width)),
                    static_cast<int>(std::floor(v * height)));
    }

    bool needsPresent(Clock::time_point now) const {
        return !windowShown_ || forceRedraw_ || shown_.changed(now);
    }

    void present() {
        const Clock::time_point now = Clock::now();
        // The shared image reads a graphics screen's colour numbers itself.
        const bool indexed = useSharedImage_ && video().mode == VideoMode::graphics;
        if (indexed) {
            shown_.noteGraphicsShown(now);
        } else {
            shown_.render(now, image_);
        }
        if (!windowShown_) showWindow(indexed ? video().graphics.width : image_.width);
        if (useSharedImage_ && !presentShared(indexed)) {
            // The server shares no memory after all: SDL's window surface from now on.
            useSharedImage_ = false;
            forceRedraw_ = true;
            if (indexed) renderScreen(video(), false, image_);
            presentChanges();
        } else if (renderer_ != nullptr) {
            int outputWidth = 0;
            int outputHeight = 0;
            SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
            target_ = placePicture(outputWidth, outputHeight, image_.width);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            drawPicture();
            SDL_RenderPresent(renderer_);
        } else if (!useSharedImage_) {
            presentChanges();
        }
        lastPresent_ = now;
        forceRedraw_ = false;
        inputSincePresent_ = false;
    }

    // The picture into its place: by a whole multiple as it is (the renderer repeats each pixel);
    // by any other factor scaled by area first, so that every pixel line stays visible (the
    // text screen and the modes whose pixels are not square, stretched down by a factor that is
    // not whole; a mode larger than the window, shrunk).
    void drawPicture() {
        const SDL_Rect place{target_.x, target_.y, target_.width, target_.height};
        const int width = image_.width;
        const int height = image_.height;
        const bool whole = target_.width % width == 0 && target_.height % height == 0;
        const std::vector<uint32_t>* pixels = &image_.pixels;
        int pictureWidth = width;
        int pictureHeight = height;
        if (!whole) {
            scaler_.configure(width, height, target_.width, target_.height);
            scaled_.resize(static_cast<size_t>(target_.width) * target_.height);
            scaler_.scaleRows(image_.pixels.data(), 0, target_.height - 1, scaled_.data());
            pixels = &scaled_;
            pictureWidth = target_.width;
            pictureHeight = target_.height;
        }
        SDL_Texture* texture = streamingTexture(pictureWidth, pictureHeight);
        if (texture == nullptr) return;
        SDL_UpdateTexture(texture, nullptr, pixels->data(),
                          pictureWidth * static_cast<int>(sizeof(uint32_t)));
        SDL_RenderCopy(renderer_, texture, nullptr, &place);
    }

    // The picture into the window's memory, scaled by PictureScaler. A picture in the same place
    // as the last goes out as the areas that changed since, each scaled and sent as a rectangle
    // of its own; any other (the first, after a resize or a change of mode) whole.
    void presentChanges() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return;
        target_ = placePicture(surface->w, surface->h, image_.width);
        const int width = target_.width;
        const int height = target_.height;
        if (width <= 0 || height <= 0) return;
        const bool samePlace = !forceRedraw_ && surface == paintedSurface_ &&
                               target_ == paintedTarget_ &&
                               scaler_.configuredFor(image_.width, image_.height, width, height) &&
                               shownPixels_.size() == image_.pixels.size();
        if (!scaler_.configuredFor(image_.width, image_.height, width, height) ||
            canvas_ == nullptr) {
            scaler_.configure(image_.width, image_.height, width, height);
            scaled_.assign(static_cast<size_t>(width) * height, 0);
            SDL_FreeSurface(canvas_);
            canvas_ = SDL_CreateRGBSurfaceWithFormatFrom(scaled_.data(), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGB888);
            if (canvas_ == nullptr) return;
        }
        if (!samePlace) {
            scaler_.scaleRows(image_.pixels.data(), 0, height - 1, scaled_.data());
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            SDL_Rect place{target_.x, target_.y, width, height};
            SDL_BlitSurface(canvas_, nullptr, surface, &place);
            SDL_UpdateWindowSurface(window_);
        } else {
            std::vector<SDL_Rect> changed;
            int64_t changedPixels = 0;
            for (const PictureArea& area :
                 changedAreas(image_.pixels, shownPixels_, image_.width, image_.height)) {
                const auto rows = scaler_.targetRows(area.first, area.last);
                const auto columns = scaler_.targetColumns(area.left, area.right);
                scaler_.scaleArea(image_.pixels.data(),
                                  {rows.first, rows.second, columns.first, columns.second},
                                  scaled_.data());
                SDL_Rect from{columns.first, rows.first, columns.second - columns.first + 1,
                              rows.second - rows.first + 1};
                SDL_Rect to{target_.x + from.x, target_.y + from.y, from.w, from.h};
                changed.push_back(to);
                changedPixels += int64_t{to.w} * to.h;
                SDL_BlitSurface(canvas_, &from, surface, &to);
            }
            // Where much changed (a stepping display of all the stars), the server copies the
            // whole window at one go for less than many rectangles.
            if (changedPixels * 100 > int64_t{width} * height * kWholeWindowPercent) {
                SDL_UpdateWindowSurface(window_);
            } else if (!changed.empty()) {
                SDL_UpdateWindowSurfaceRects(window_, changed.data(),
                                             static_cast<int>(changed.size()));
            }
        }
        shownPixels_ = image_.pixels;
        paintedSurface_ = surface;
        paintedTarget_ = target_;
    }

    // The picture into the shared image, which keeps what is not drawn again. A graphics screen
    // in the same place and palette as the last is compared with the last a byte a pixel; only
    // the changed pixels are converted to colours, the target pixels that read them scaled, and
    // those sent as the rectangles that cost the server least (rectanglesToSend). A text screen
    // (which changes seldom, by lines) goes as its changed areas; any other picture (the first,
    // after a resize, a change of mode or palette) whole. False when there is no shared image.
    bool presentShared(bool indexed) {
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
        if (!sharedImage_.resize(window_, outputWidth, outputHeight)) return false;
        const GraphicsScreen& graphics = video().graphics;
        const int sourceWidth = indexed ? graphics.width : image_.width;
        const int sourceHeight = indexed ? graphics.height : image_.height;
        target_ = placePicture(outputWidth, outputHeight, sourceWidth);
        if (target_.width <= 0 || target_.height <= 0) return true;
        const bool samePlace =
            !forceRedraw_ && paintedTarget_ == target_ && shownIndexed_ == indexed &&
            paintedOutput_ == PictureRect{0, 0, outputWidth, outputHeight} &&
            scaler_.configuredFor(sourceWidth, sourceHeight, target_.width, target_.height) &&
            (indexed ? shownColourNumbers_.size() == graphics.pixels.size() &&
                           shownPalette_ == graphics.palette
                     : shownPixels_.size() == image_.pixels.size());
        scaler_.configure(sourceWidth, sourceHeight, target_.width, target_.height);
        uint32_t* picture = sharedImage_.pixels() + target_.y * sharedImage_.stride() + target_.x;
        const ptrdiff_t stride = sharedImage_.stride();
        if (indexed) {
            for (size_t index = 0; index < colours_.size(); ++index) {
                const Rgb colour = graphics.palette[index];
                colours_[index] = (uint32_t{colour.red} << 16) | (uint32_t{colour.green} << 8) |
                                  uint32_t{colour.blue};
            }
        }
        if (!samePlace) {
            if (indexed) {
                image_.width = graphics.width;
                image_.height = graphics.height;
                image_.pixels.resize(graphics.pixels.size());
                for (size_t index = 0; index < graphics.pixels.size(); ++index)
                    image_.pixels[index] = colours_[graphics.pixels[index]];
                shownColourNumbers_ = graphics.pixels;
                shownPalette_ = graphics.palette;
            } else {
                shownPixels_ = image_.pixels;
            }
            std::fill_n(sharedImage_.pixels(), static_cast<size_t>(stride) * outputHeight, 0u);
            scaler_.scaleArea(image_.pixels.data(), {0, target_.height - 1, 0, target_.width - 1},
                              picture, stride);
            const PictureRect whole{0, 0, outputWidth, outputHeight};
            sharedImage_.send({&whole, 1});
        } else if (indexed) {
            findChangedRuns(graphics.pixels, shownColourNumbers_, graphics.width, graphics.height,
                            sourceRuns_);
            if (sourceRuns_.empty()) {
                shownIndexed_ = indexed;
                return true;
            }
            for (const PictureRun& run : sourceRuns_) {
                const size_t begin = static_cast<size_t>(run.row) * graphics.width + run.left;
                std::copy_n(&graphics.pixels[begin], run.right - run.left + 1,
                            &shownColourNumbers_[begin]);
            }
            targetRunsOf(scaler_, sourceRuns_, targetRuns_);
            for (PictureRun& run : targetRuns_) {
                scaler_.scaleRun(graphics.pixels.data(), colours_.data(), run.row, run.left,
                                 run.right, picture, stride);
                run.row += target_.y;
                run.left += target_.x;
                run.right += target_.x;
            }
            sharedImage_.send(rectanglesToSend(targetRuns_));
        } else {
            std::vector<PictureRun> runs;
            for (const PictureArea& area :
                 changedAreas(image_.pixels, shownPixels_, image_.width, image_.height)) {
                const auto rows = scaler_.targetRows(area.first, area.last);
                const auto columns = scaler_.targetColumns(area.left, area.right);
                scaler_.scaleArea(image_.pixels.data(),
                                  {rows.first, rows.second, columns.first, columns.second}, picture,
                                  stride);
                for (int row = rows.first; row <= rows.second; ++row)
                    runs.push_back(
                        {row + target_.y, columns.first + target_.x, columns.second + target_.x});
            }
            // The areas of one band of rows may overlap the next band's rows: in order of rows.
            std::stable_sort(runs.begin(), runs.end(),
                             [](const PictureRun& a, const PictureRun& b) {
                                 return a.row != b.row ? a.row < b.row : a.left < b.left;
                             });
            std::vector<PictureRun> joined;
            for (const PictureRun& run : runs) {
                if (!joined.empty() && joined.back().row == run.row &&
                    run.left <= joined.back().right + 1) {
                    joined.back().right = std::max(joined.back().right, run.right);
                } else {
                    joined.push_back(run);
                }
            }
            sharedImage_.send(rectanglesToSend(joined));
            shownPixels_ = image_.pixels;
        }
        shownIndexed_ = indexed;
        paintedTarget_ = target_;
        paintedOutput_ = {0, 0, outputWidth, outputHeight};
        return true;
    }

    SDL_Texture* streamingTexture(int width, int height) {
        if (texture_ == nullptr || textureWidth_ != width || textureHeight_ != height) {
            if (texture_ != nullptr) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, width, height);
            if (texture_ != nullptr) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
            textureWidth_ = width;
            textureHeight_ = height;
        }
        return texture_;
    }

    // The program has ended: its last picture (the closing screen, the break message) stays a
    // moment, until the user presses a key or a button, or closes the window.
    void holdClosingPicture() {
        forceRedraw_ = true;
        present();
        const int64_t end = elapsedMicroseconds() + kClosingMomentMicroseconds;
        for (int64_t left = end - elapsedMicroseconds(); left > 0;
             left = end - elapsedMicroseconds()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>((left + 999) / 1000)) == 0) continue;
            if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
                event.type == SDL_QUIT || event.type == signalEvent_ ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                return;
            }
            if (event.type == SDL_WINDOWEVENT) {
                forceRedraw_ = true;
                present();
            }
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    SpeakerAudio audio_;
    SignalEvents signals_;
    uint32_t signalEvent_ = 0;  // the SDL event type of a signal
    bool audioFailed_ = false;  // no sound device: the speaker stays silent
    Clock::time_point lastSound_{};
    double scale_ = 1.0;  // the desktop's scale factor
    PictureRect target_;  // where the picture is, in output pixels
    ScreenImage image_;
    ShownScreen shown_;
    PictureScaler scaler_;
    std::vector<uint32_t> scaled_;  // the picture at its size in the window
    // Without a renderer: the scaled picture as a surface, and what was last sent where.
    SDL_Surface* canvas_ = nullptr;
    std::vector<uint32_t> shownPixels_;
    const SDL_Surface* paintedSurface_ = nullptr;
    PictureRect paintedTarget_;
    // On X11 without a graphics card: the shared image, and what was last sent of the graphics
    // screen (its colour numbers and palette) or the text screen (shownPixels_).
    bool useSharedImage_ = false;
    SharedImage sharedImage_;
    PictureRect paintedOutput_;  // the window's size when last painted
    bool shownIndexed_ = false;
    std::vector<uint8_t> shownColourNumbers_;
    std::array<Rgb, 256> shownPalette_{};
    std::array<uint32_t, 256> colours_{};  // the palette as 0xRRGGBB
    std::vector<PictureRun> sourceRuns_;
    std::vector<PictureRun> targetRuns_;
    Clock::time_point lastEvents_{};
    Clock::time_point lastPresent_{};
    Clock::time_point lastRest_{};  // when the program last waited for input or a pass
    uint64_t keysOrButtons_ = 0;    // keys and button changes given to the PC
    uint64_t motions_ = 0;          // mouse motions given to the PC
    bool acceptInput_ = false;
    bool inputSincePresent_ = false;
    bool windowShown_ = false;
    bool minimised_ = false;
    bool overPicture_ = false;
    bool hostPointerHidden_ = false;
    std::optional<Clock::time_point> lastAnimatedPass_;  // the last pass paced a frame apart
    bool screenSaverHeld_ = false;
    bool relativeMouse_ = false;           // the desktop's pointer is held (pick mode)
    SDL_FPoint unsentMotion_{0.0f, 0.0f};  // driver pixels moved, less than a whole one
    bool forceRedraw_ = true;
};

}  // namespace

std::unique_ptr<Display> openWindowDisplay(std::string& error) {
    auto display = std::make_unique<WindowDisplay>();
    if (!display->open(error)) return nullptr;
    return display;
}

}  // namespace pc::detail
