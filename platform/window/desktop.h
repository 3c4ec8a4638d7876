// What the window learns of the desktop it opens on: whether its graphics card draws, and the
// dots an inch the desktop's settings ask for; and how it keeps a late word of SDL's own to the
// desktop from ending the program.
#pragma once

struct SDL_Window;

namespace pc::detail {

// Whether a graphics card can draw for the window. On X11 the server offers direct rendering
// (DRI2, DRI3, or NVIDIA's GLX) only with one; a virtual server such as Xvfb offers none, and
// OpenGL there is a software rasteriser with many threads and a large memory. Elsewhere true.
bool hardwareRenderingAvailable(SDL_Window* window);

// The dots an inch the desktop asks programs to draw at (X11's Xft.dpi setting, which desktops
// with a scale factor raise: 192 at 200 %); 0 when it gives none.
double desktopDotsPerInch(SDL_Window* window);

// SDL wakes its own wait for events by sending the window an event over a second connection to
// the X server. One sent as the window closes can reach the server after the window is gone, and
// Xlib's default answer to that error ends the program with status 1 after a clean exit. Called
// before SDL starts, so that SDL, which restores the handler it found when it stops, keeps this
// one: that error is ignored, every other goes on to Xlib's default answer.
void ignoreWakeUpsOfAClosedWindow();

}  // namespace pc::detail
