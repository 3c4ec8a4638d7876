// From a key press to the changed window: presses a key through the X server's XTEST extension
// and waits for the DAMAGE extension to report that the window's contents changed; repeats and
// prints the median, the 95th percentile and the worst time in milliseconds.
//
//   zentar_key_latency WINDOW COUNT [--below PERCENT] KEY [KEY ...]
//
// WINDOW is the X window (decimal or 0x hex, as xdotool search prints it), KEY a key name (Tab,
// Right, Left, ...); the keys are pressed in turn. With --below, only a change that reaches
// below PERCENT of the window's height counts: a display that changes every frame (a stepping
// Horizon display, whose stars move) changes its lowest lines (the compass points under the
// horizon) only for a key that turns the view. bench/key_latency.sh runs it against ZENTAR
// under Xvfb. Run by hand.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Throws away the damage reported so far, so that the next report is the key's.
void settle(Display* display, Damage damage) {
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
    XDamageSubtract(display, damage, None, None);
    XSync(display, False);
}

// Waits for the window's next damage (reaching below row `below`, when that is not negative);
// false after a second without one.
bool waitForDamage(Display* display, int damageEvent, int below) {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(1);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify) continue;
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (below < 0 || damage.area.y + damage.area.height > below) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        pollfd watch{ConnectionNumber(display), POLLIN, 0};
        poll(&watch, 1, static_cast<int>(left.count()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s WINDOW COUNT KEY [KEY ...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("cannot open the X display\n", stderr);
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    int testEvent = 0;
    int testError = 0;
    int major = 0;
    int minor = 0;
    if (XDamageQueryExtension(display, &damageEvent, &damageError) == 0 ||
        XTestQueryExtension(display, &testEvent, &testError, &major, &minor) == 0) {
        std::fputs("the X server lacks DAMAGE or XTEST\n", stderr);
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int count = std::atoi(argv[2]);
    int first = 3;
    int below = -1;
    if (std::string(argv[3]) == "--below" && argc > 5) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        below = attributes.height * std::atoi(argv[4]) / 100;
        first = 5;
    }
    std::vector<KeyCode> keys;
    for (int index = first; index < argc; ++index) {
        const KeySym symbol = XStringToKeysym(argv[index]);
        if (symbol == NoSymbol) {
            std::fprintf(stderr, "unknown key '%s'\n", argv[index]);
            return 2;
        }
        keys.push_back(XKeysymToKeycode(display, symbol));
    }
    // Every rectangle when only some rows count, else an event when something changed.
    const Damage damage = XDamageCreate(
        display, window, below < 0 ? XDamageReportNonEmpty : XDamageReportRawRectangles);

    std::vector<double> milliseconds;
    int missed = 0;
    for (int press = 0; press < count; ++press) {
        // A pause between presses, at no fixed phase to anything the program does by the clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + press * 37 % 100));
        settle(display, damage);
        const KeyCode key = keys[static_cast<size_t>(press) % keys.size()];
        const Clock::time_point start = Clock::now();
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
        if (!waitForDamage(display, damageEvent, below)) {
            ++missed;
            continue;
        }
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (milliseconds.empty()) {
        std::puts("no key changed the window");
        return 1;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double share) {
        return milliseconds[std::min(milliseconds.size() - 1,
                                     static_cast<size_t>(share * milliseconds.size()))];
    };
    std::printf("%zu presses: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms",
                milliseconds.size(), at(0.5), at(0.95), milliseconds.back());
    if (missed > 0) std::printf(" (%d changed nothing within a second)", missed);
    std::puts("");
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
