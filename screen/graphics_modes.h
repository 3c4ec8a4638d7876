// Entering and leaving the graphics screen, the mapping of the 16 standard colours onto the
// current mode, and the pixel plotter that every display draws its symbols with.
#pragma once

// Registers the linked-in graphics drivers (EGA and VGA, CGA, Hercules) and the stroked font,
// and installs the SuperVGA driver "SVGA256" when a SuperVGA mode was asked for. Also sets the
// console to write straight to video memory unless a multitasker runs. Returns 0, or -1 after
// printing the reason on standard output.
int registerGraphicsDrivers();

// Switches to the mode forced on the command line (screenInfo.forcedMode, svgaMode), else to the
// detected one (anything but VGA, EGA, CGA, Hercules or EGA monochrome becomes CGA 320 x 200 in
// four colours); loads the grey and blue ramps in SuperVGA modes, fills screenInfo and clears the
// screen. Returns 0, or -1 (silently, the screen unchanged) when the driver or mode cannot start.
int enterGraphics();

// Ends graphics mode: the colour text screen returns.
void leaveGraphics();

// Clears the whole graphics screen to the background colour.
void clearGraphics();

// The colour to draw with for standard colour `colour` (0..15) on the current screen: unchanged
// on full-colour drivers; 0 or 15 in the monochrome modes; 0, 15, or one of the three CGA
// foreground colours in the four-colour modes.
int mapColour(int colour);

// Plots pixel (x, y) in the mapped colour, or combined with the screen by exclusive or while
// screenInfo.xorDrawing is set.
void plotPixel(int x, int y, int colour);

// Sets and clears screenInfo.xorDrawing around symbol drawing.
void beginXorDrawing();
void endXorDrawing();

// The detection routine of the SuperVGA driver: the mode asked for, screenInfo.svgaMode.
int svgaModeCallback();
