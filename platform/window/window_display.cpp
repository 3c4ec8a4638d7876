#include "platform/window/window_display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/snapshot.h"
#include "platform/video.h"

namespace pc::detail {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInitialWidth = 960;
constexpr int kInitialHeight = 720;
constexpr auto kPresentInterval = std::chrono::microseconds(16'667);  // about 60 a second
constexpr auto kEventInterval = std::chrono::milliseconds(2);
constexpr auto kBlinkHalfPeriod = std::chrono::milliseconds(267);

constexpr uint16_t keyWord(uint8_t scan, uint8_t ascii) {
    return static_cast<uint16_t>((scan << 8) | ascii);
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

class WindowDisplay final : public Display {
  public:
    bool open(std::string& error) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        window_ = SDL_CreateWindow("ZENTAR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kInitialWidth, kInitialHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            error = SDL_GetError();
            SDL_Quit();
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_ == nullptr)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) {
            error = SDL_GetError();
            SDL_DestroyWindow(window_);
            SDL_Quit();
            return false;
        }
        audio_.open();
        SDL_StartTextInput();
        present();
        return true;
    }

    void pump(Poll why, bool acceptInput) override {
        const Clock::time_point now = Clock::now();
        const bool quiet = isQuiet(why) || why == Poll::delay;
        if (!quiet && now - lastEvents_ < kEventInterval) return;
        lastEvents_ = now;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) handle(event, acceptInput);

        // Text screens are shown only when the program waits or a pass has ended, so a table is
        // never seen half printed; graphics also while a long pass draws.
        const bool mayShow = quiet || video().mode == VideoMode::graphics;
        if (mayShow && now - lastPresent_ >= kPresentInterval && needsPresent(now)) present();
    }

    void waitForEvents(int milliseconds) override {
        SDL_WaitEventTimeout(nullptr, milliseconds);
        pump(Poll::inputWait, true);
    }

    void playSquareWave(int hertz, int milliseconds) override {
        audio_.playSquareWave(hertz, milliseconds);
    }

    void close() override {
        audio_.close();
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        texture_ = nullptr;
    }

  private:
    void handle(const SDL_Event& event, bool acceptInput) {
        switch (event.type) {
            case SDL_QUIT:
                ctrlBreak();
                break;
            case SDL_WINDOWEVENT:
                forceRedraw_ = true;
                break;
            case SDL_KEYDOWN: {
                if (!acceptInput) break;
                const SDL_Keysym& key = event.key.keysym;
                const bool control = (key.mod & KMOD_CTRL) != 0;
                if (key.sym == SDLK_PAUSE ||
                    (control && (key.sym == SDLK_c || key.sym == SDLK_SCROLLLOCK))) {
                    ctrlBreak();
                    break;
                }
                const uint16_t word = translateKey(key);
                if (word != 0) pushKey(word);
                break;
            }
            case SDL_TEXTINPUT: {
                if (!acceptInput) break;
                const uint8_t code = cp437FromUnicode(decodeUtf8(event.text.text));
                if (code != 0) pushKey(code);
                break;
            }
            case SDL_MOUSEMOTION:
                if (acceptInput) moveMouse(event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (!acceptInput) break;
                const int bit = event.button.button == SDL_BUTTON_LEFT     ? 1
                                : event.button.button == SDL_BUTTON_RIGHT  ? 2
                                : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                           : 0;
                if (bit == 0) break;
                moveMouse(event.button.x, event.button.y);
                const int down = mouseButtonsDown();
                mouseButtons(event.type == SDL_MOUSEBUTTONDOWN ? down | bit : down & ~bit);
                break;
            }
            default:
                break;
        }
    }

    // Window coordinates to the driver's: pixels in graphics, 640 x 200 in text mode.
    void moveMouse(int windowX, int windowY) {
        if (target_.w <= 0 || target_.h <= 0) return;
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        int windowWidth = 0;
        int windowHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        const double scaleX = windowWidth > 0 ? double(outputWidth) / windowWidth : 1.0;
        const double scaleY = windowHeight > 0 ? double(outputHeight) / windowHeight : 1.0;
        const double u = (windowX * scaleX - target_.x) / target_.w;
        const double v = (windowY * scaleY - target_.y) / target_.h;
        const bool text = video().mode == VideoMode::text;
        const int width = text ? 640 : video().graphics.width;
        const int height = text ? 200 : video().graphics.height;
        mouseMoveTo(static_cast<int>(std::floor(u * width)),
                    static_cast<int>(std::floor(v * height)));
    }

    bool blinkPhaseHidden(Clock::time_point now) const {
        const auto since = now.time_since_epoch();
        return (since / kBlinkHalfPeriod) % 2 == 1;
    }

    bool needsPresent(Clock::time_point now) const {
        const VideoMemory& memory = video();
        if (forceRedraw_ || memory.generation != shownGeneration_) return true;
        if (memory.mode != VideoMode::text) return false;
        if (mouseCursorShown() && (mouseX() != shownMouseX_ || mouseY() != shownMouseY_))
            return true;
        return hasBlinking_ && blinkPhaseHidden(now) != shownBlinkHidden_;
    }

    void present() {
        const Clock::time_point now = Clock::now();
        const VideoMemory& memory = video();
        const bool blinkHidden = blinkPhaseHidden(now);
        renderScreen(memory, blinkHidden, image_);
        hasBlinking_ = false;
        if (memory.mode == VideoMode::text) {
            for (TextCell cell : memory.text.cells)
                hasBlinking_ |= (cellAttribute(cell) & 0x80) != 0;
            drawTextCursor(memory.text, blinkHidden);
            if (mouseCursorShown()) drawMouseCursor();
        }
        upload();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        // Every PC mode fills a 4:3 monitor.
        int width = outputWidth;
        int height = outputWidth * 3 / 4;
        if (height > outputHeight) {
            height = outputHeight;
            width = outputHeight * 4 / 3;
        }
        target_ = SDL_Rect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target_);
        SDL_RenderPresent(renderer_);
        lastPresent_ = now;
        shownGeneration_ = memory.generation;
        shownBlinkHidden_ = blinkHidden;
        shownMouseX_ = mouseX();
        shownMouseY_ = mouseY();
        forceRedraw_ = false;
    }

    // The blinking underline cursor at the text cursor, unless the cursor shape hides it.
    void drawTextCursor(const TextScreen& text, bool blinkHidden) {
        if ((text.cursorStartLine & 0x20) != 0 || blinkHidden) return;
        const uint8_t attribute = cellAttribute(text.at(text.cursorColumn, text.cursorRow));
        const uint32_t colour = (uint32_t{kStandardColours[attribute & 0x0F].red} << 16) |
                                (uint32_t{kStandardColours[attribute & 0x0F].green} << 8) |
                                kStandardColours[attribute & 0x0F].blue;
        // The BIOS numbers cursor lines for an 8-line cell; the 16-line glyphs double them.
        const int first = std::clamp(text.cursorStartLine * 2, 0, 15);
        const int last = std::clamp(text.cursorEndLine * 2 + 1, first, 15);
        for (int line = first; line <= last; ++line) {
            const int y = (text.cursorRow - 1) * 16 + line;
            for (int x = 0; x < 8; ++x) {
                image_.pixels[static_cast<size_t>(y * image_.width + (text.cursorColumn - 1) * 8 +
                                                  x)] = colour;
            }
        }
    }

    // The driver's text cursor inverts the colours of the cell under it.
    void drawMouseCursor() {
        const int column = std::clamp(mouseX() / 8, 0, kTextColumns - 1);
        const int row = std::clamp(mouseY() / 8, 0, kTextRows - 1);
        for (int y = row * 16; y < row * 16 + 16; ++y) {
            for (int x = column * 8; x < column * 8 + 8; ++x) {
                uint32_t& pixel = image_.pixels[static_cast<size_t>(y * image_.width + x)];
                pixel ^= 0xFFFFFF;
            }
        }
    }

    void upload() {
        if (texture_ == nullptr || textureWidth_ != image_.width ||
            textureHeight_ != image_.height) {
            if (texture_ != nullptr) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, image_.width, image_.height);
            textureWidth_ = image_.width;
            textureHeight_ = image_.height;
        }
        if (texture_ != nullptr) {
            SDL_UpdateTexture(texture_, nullptr, image_.pixels.data(),
                              image_.width * static_cast<int>(sizeof(uint32_t)));
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    SpeakerAudio audio_;
    SDL_Rect target_{0, 0, 0, 0};
    ScreenImage image_;
    Clock::time_point lastEvents_{};
    Clock::time_point lastPresent_{};
    uint64_t shownGeneration_ = ~uint64_t{0};
    bool shownBlinkHidden_ = false;
    bool hasBlinking_ = false;
    bool forceRedraw_ = true;
    int shownMouseX_ = -1;
    int shownMouseY_ = -1;
};

}  // namespace

std::unique_ptr<Display> openWindowDisplay(std::string& error) {
    auto display = std::make_unique<WindowDisplay>();
    if (!display->open(error)) return nullptr;
    return display;
}

}  // namespace pc::detail
