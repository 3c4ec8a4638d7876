// What the window tests ask the X server, as a user would look at the screen:
//   x_probe picture WINDOW-ID > picture.ppm   what the window shows, as a binary PPM picture
//   x_probe pixel WINDOW-ID X Y               one pixel of it as RRGGBB
//   x_probe screen-saver                      "on" while the server's screen saver shows, else "off"
// Exits 1 when the server or the window cannot be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage() {
    std::fputs(
        "usage: x_probe picture WINDOW-ID, x_probe pixel WINDOW-ID X Y, x_probe screen-saver\n",
        stderr);
    return 1;
}

void printPixel(XImage* image, int x, int y) {
    const unsigned long pixel = XGetPixel(image, x, y);
    std::printf("%02lX%02lX%02lX\n", (pixel & image->red_mask) >> 16,
                (pixel & image->green_mask) >> 8, pixel & image->blue_mask);
}

void printPicture(XImage* image, int width, int height) {
    std::printf("P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            std::putchar(static_cast<int>((pixel & image->red_mask) >> 16));
            std::putchar(static_cast<int>((pixel & image->green_mask) >> 8));
            std::putchar(static_cast<int>(pixel & image->blue_mask));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    if (std::strcmp(argv[1], "screen-saver") == 0 && argc == 2) {
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        if (info == nullptr ||
            XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) == 0) {
            return 1;
        }
        std::puts(info->state == ScreenSaverOn ? "on" : "off");
        XFree(info);
        XCloseDisplay(display);
        return 0;
    }
    const bool picture = std::strcmp(argv[1], "picture") == 0 && argc == 3;
    const bool pixel = std::strcmp(argv[1], "pixel") == 0 && argc == 5;
    if (!picture && !pixel) return usage();
    const Window window = std::strtoul(argv[2], nullptr, 0);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    if (pixel) {
        const int x = std::atoi(argv[3]);
        const int y = std::atoi(argv[4]);
        if (x < 0 || y < 0 || x >= attributes.width || y >= attributes.height) return 1;
        printPixel(image, x, y);
    } else {
        printPicture(image, attributes.width, attributes.height);
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
