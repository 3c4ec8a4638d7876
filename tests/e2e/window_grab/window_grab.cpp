// Writes what a window on the X server shows as a binary PPM picture on standard output, for the
// window tests to look at: window_grab WINDOW-ID > picture.ppm. Exits 1 when the window cannot be
// read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: window_grab WINDOW-ID > picture.ppm\n", stderr);
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    std::printf("P6\n%d %d\n255\n", attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            std::putchar(static_cast<int>((pixel & image->red_mask) >> 16));
            std::putchar(static_cast<int>((pixel & image->green_mask) >> 8));
            std::putchar(static_cast<int>(pixel & image->blue_mask));
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
