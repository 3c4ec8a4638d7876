#include "platform/window/desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xresource.h>
#endif

#include <cstdlib>
#include <initializer_list>

namespace pc::detail {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
Display* x11Display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    return info.info.x11.display;
}

XErrorHandler gDefaultErrorHandler = nullptr;

int ignoreSendEventsToGoneWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return gDefaultErrorHandler != nullptr ? gDefaultErrorHandler(display, error) : 0;
}
#endif

}  // namespace

bool hardwareRenderingAvailable([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = x11Display(window);
    if (display == nullptr) return true;
    int opcode = 0;
    int event = 0;
    int error = 0;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        if (XQueryExtension(display, extension, &opcode, &event, &error) != 0) return true;
    }
    return false;
#else
    return true;
#endif
}

double desktopDotsPerInch([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = x11Display(window);
    if (display == nullptr) return 0.0;
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) return 0.0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr) return 0.0;
    char* type = nullptr;
    XrmValue value{};
    double dotsPerInch = 0.0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) != 0 &&
        value.addr != nullptr) {
        dotsPerInch = std::strtod(value.addr, nullptr);
    }
    XrmDestroyDatabase(database);
    return dotsPerInch;
#else
    return 0.0;
#endif
}

void ignoreWakeUpsOfAClosedWindow() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const XErrorHandler previous = XSetErrorHandler(ignoreSendEventsToGoneWindows);
    if (previous != ignoreSendEventsToGoneWindows) gDefaultErrorHandler = previous;
#endif
}

}  // namespace pc::detail
