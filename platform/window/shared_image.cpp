#include "platform/window/shared_image.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <vector>

namespace pc::detail {
namespace {

bool x11Window(SDL_Window* window, Display*& display, Window& handle) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    handle = info.info.x11.window;
    return true;
}

// Set while the server is asked to attach the memory: whether it refused (a server on another
// machine shares none).
bool gAttachRefused = false;
int noteRefusal(Display*, XErrorEvent*) {
    gAttachRefused = true;
    return 0;
}

}  // namespace

struct SharedImage::State {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool clipped = false;  // the GC holds a clip list
    std::vector<XRectangle> clip;
};

SharedImage::SharedImage() : state_(std::make_unique<State>()) {}

SharedImage::~SharedImage() {
    release();
}

bool SharedImage::availableFor(SDL_Window* window) {
    Display* display = nullptr;
    Window handle = 0;
    if (!x11Window(window, display, handle)) return false;
    return XShmQueryExtension(display) != 0;
}

bool SharedImage::ready() const {
    return state_->image != nullptr;
}
int SharedImage::width() const {
    return ready() ? state_->image->width : 0;
}
int SharedImage::height() const {
    return ready() ? state_->image->height : 0;
}
uint32_t* SharedImage::pixels() {
    return reinterpret_cast<uint32_t*>(state_->segment.shmaddr);
}
ptrdiff_t SharedImage::stride() const {
    return ready() ? state_->image->bytes_per_line / 4 : 0;
}

void SharedImage::release() {
    State& s = *state_;
    if (s.image != nullptr) {
        XShmDetach(s.display, &s.segment);
        XSync(s.display, False);
        s.image->data = nullptr;  // the segment's, let go below
        XDestroyImage(s.image);
        shmdt(s.segment.shmaddr);
        s.image = nullptr;
    }
    if (s.gc != nullptr) XFreeGC(s.display, s.gc);
    s.gc = nullptr;
    s.clipped = false;
}

bool SharedImage::resize(SDL_Window* window, int width, int height) {
    State& s = *state_;
    if (ready() && s.image->width == width && s.image->height == height) return true;
    release();
    if (width <= 0 || height <= 0 || !x11Window(window, s.display, s.window)) return false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(s.display, s.window, &attributes) == 0) return false;
    // The pixels are written as 0xRRGGBB words: only a visual of that layout will do.
    const Visual* visual = attributes.visual;
    if (attributes.depth != 24 || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
        visual->blue_mask != 0xFF) {
        return false;
    }
    s.image = XShmCreateImage(s.display, attributes.visual, 24, ZPixmap, nullptr, &s.segment,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (s.image == nullptr) return false;
    if (s.image->bits_per_pixel != 32) {
        XDestroyImage(s.image);
        s.image = nullptr;
        return false;
    }
    const size_t bytes = static_cast<size_t>(s.image->bytes_per_line) * height;
    s.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s.segment.shmid < 0) {
        XDestroyImage(s.image);
        s.image = nullptr;
        return false;
    }
    s.segment.shmaddr = static_cast<char*>(shmat(s.segment.shmid, nullptr, 0));
    s.segment.readOnly = False;
    if (s.segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(s.segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(s.image);
        s.image = nullptr;
        return false;
    }
    s.image->data = s.segment.shmaddr;
    XSync(s.display, False);
    gAttachRefused = false;
    const XErrorHandler previous = XSetErrorHandler(noteRefusal);
    const Status attached = XShmAttach(s.display, &s.segment);
    XSync(s.display, False);
    XSetErrorHandler(previous);
    // Marked for removal now: it goes when both sides have let it go, however the program ends.
    shmctl(s.segment.shmid, IPC_RMID, nullptr);
    if (attached == 0 || gAttachRefused) {
        s.image->data = nullptr;
        XDestroyImage(s.image);
        shmdt(s.segment.shmaddr);
        s.image = nullptr;
        return false;
    }
    std::fill_n(pixels(), static_cast<size_t>(stride()) * height, 0u);
    // No GraphicsExpose events, as SDL's own window surface asks: nothing here would read them.
    XGCValues values{};
    values.graphics_exposures = False;
    s.gc = XCreateGC(s.display, s.window, GCGraphicsExposures, &values);
    return true;
}

void SharedImage::send(std::span<const PictureRect> rectangles) {
    State& s = *state_;
    if (!ready() || rectangles.empty()) return;
    PictureRect box = rectangles.front();
    if (rectangles.size() > 1) {
        s.clip.clear();
        int right = box.x + box.width;
        int bottom = box.y + box.height;
        for (const PictureRect& r : rectangles) {
            s.clip.push_back({static_cast<short>(r.x), static_cast<short>(r.y),
                              static_cast<unsigned short>(r.width),
                              static_cast<unsigned short>(r.height)});
            box.x = std::min(box.x, r.x);
            box.y = std::min(box.y, r.y);
            right = std::max(right, r.x + r.width);
            bottom = std::max(bottom, r.y + r.height);
        }
        box.width = right - box.x;
        box.height = bottom - box.y;
        XSetClipRectangles(s.display, s.gc, 0, 0, s.clip.data(), static_cast<int>(s.clip.size()),
                           YXBanded);
        s.clipped = true;
    } else if (s.clipped) {
        XSetClipMask(s.display, s.gc, None);
        s.clipped = false;
    }
    XShmPutImage(s.display, s.window, s.gc, s.image, box.x, box.y, box.x, box.y,
                 static_cast<unsigned>(box.width), static_cast<unsigned>(box.height), False);
    XSync(s.display, False);
}

}  // namespace pc::detail
