// The PC's graphics kernel: the device drivers of the display adapters, their modes and
// palettes, and the drawing requests a DOS program makes of them. It draws into the graphics
// screen of video memory (platform/video.h), which the front ends show.
//
// Coordinates are pixels from (0, 0) at the top left. Drawing requests take them relative to the
// current viewport and, when the viewport clips, draw only inside it; every colour written is
// masked to the mode's highest colour number. Until graphics is initialised (and after it is
// closed) drawing requests draw nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pc {

// --- Drivers, modes and errors ---

// Driver numbers. Installed user drivers get numbers from kFirstUserDriver on.
inline constexpr int kDetect = 0;
inline constexpr int kCgaDriver = 1;
inline constexpr int kMcgaDriver = 2;
inline constexpr int kEgaDriver = 3;
inline constexpr int kEgaMonoDriver = 5;
inline constexpr int kIbm8514Driver = 6;
inline constexpr int kHerculesDriver = 7;
inline constexpr int kVgaDriver = 9;
inline constexpr int kFirstUserDriver = 11;

// Result codes of the kernel's requests (graphicsResult).
inline constexpr int kGraphicsOk = 0;
inline constexpr int kGraphicsNotInitialised = -1;
inline constexpr int kGraphicsNotDetected = -2;
inline constexpr int kGraphicsDriverNotFound = -3;
inline constexpr int kGraphicsInvalidDriver = -4;
inline constexpr int kGraphicsFontNotFound = -8;
inline constexpr int kGraphicsInvalidMode = -10;
inline constexpr int kGraphicsError = -11;
inline constexpr int kGraphicsInvalidFont = -13;

// The drivers and the font that a program links in and registers before use. Without
// registration only the drivers that come as driver files (IBM 8514, and the user drivers the
// kernel knows, "SVGA256") can be started.
enum class LinkedDriver {
    egaVga,    // EGA, EGA monochrome and VGA
    cga,       // CGA and MCGA
    hercules,  // Hercules monochrome
};
enum class LinkedFont { triplex };

// Registers a linked-in driver; returns its (first) driver number, or a negative result code.
int registerLinkedDriver(LinkedDriver driver);
// Registers a linked-in font; returns its font number (kTriplexFont), or a negative result code.
int registerLinkedFont(LinkedFont font);

// A user driver's detection routine: returns the mode to use, or a negative number when its
// hardware is absent.
using DetectRoutine = int (*)();
// Installs the user driver `name` (the kernel knows "SVGA256": 256 colours, modes 0 to 4 of
// 320 x 200, 640 x 400, 640 x 480, 800 x 600 and 1024 x 768). Detection asks the installed user
// drivers first, in the order installed. Returns the driver number, or a negative result code
// (also left for graphicsResult) for an unknown name or too many drivers.
int installUserDriver(std::string_view name, DetectRoutine detect);

// The display adapter the machine has: the driver and mode that hardware detection reports.
// The PC starts with a VGA adapter (kVgaDriver, mode 2). A driver of 0 or below stands for an
// adapter that detection does not recognise.
void setInstalledAdapter(int driver, int mode);

// Detects the hardware: the user drivers' routines, then the adapter. Sets driver and mode, or
// driver to kGraphicsNotDetected.
void detectGraphics(int& driver, int& mode);

// Starts graphics with `driver` and `mode` (kDetect: detect first; then both are set to what was
// found). On success the screen is in graphics mode, cleared, with the mode's palette and every
// setting at its default (see graphicsDefaults). On failure the screen is left as it was,
// `driver` is set to the (negative) result code and graphicsResult reports it. `driverPath` is
// where driver files are looked for; the drivers here need no files, so it is not used.
void initGraphics(int& driver, int& mode, std::string_view driverPath);

// Ends graphics and sets the colour text mode again. Does nothing when graphics is not on.
void closeGraphics();

// Whether graphics is on.
bool graphicsActive();

// The result of the last request that failed since the last call, then kGraphicsOk again.
int graphicsResult();
// The message for a result code, in the kernel's words.
std::string graphicsErrorMessage(int code);

// Resets the viewport to the whole screen with clipping, the current position to (0, 0), the
// palette to the mode's default, the drawing colour to the highest colour number, the background
// colour to 0, solid thin lines in copy mode, solid fill in the highest colour, and text in the
// bitmap font, horizontal, size 1, left and top justified, user scale 1/1.
void graphicsDefaults();

// --- The current mode ---

int getGraphicsDriver();
int getGraphicsMode();
int getMaxMode();      // highest mode number of the current driver
int getMaxX();         // screen width - 1
int getMaxY();         // screen height - 1
int getMaxColour();    // highest colour number: 1, 3, 15 or 255
int getPaletteSize();  // colours the mode shows at once: 2, 4, 16 or 256
// The aspect factors of the mode: a pixel is x/y as wide as it is high (y is 10000).
void getAspectRatio(int& x, int& y);
// The name the driver gives one of its modes ("640 x 480 VGA"); empty for an invalid mode.
std::string getModeName(int mode);
std::string getDriverName();

// --- Palettes ---

// The palette registers. The 16-colour modes have 16, each naming one of the 64 EGA colours (on
// a VGA, one of the colour registers). The CGA four-colour modes have 4 and the two-colour modes
// 2, holding the standard colour number each colour shows as; the 256-colour modes have none.
struct Palette {
    int size = 0;
    std::array<int8_t, 16> colours{};
};
Palette getPalette();
Palette getDefaultPalette();
// Sets palette register `index` to `colour` (0..63). In the CGA four-colour modes only entry 0,
// the background, can be set, to one of the 16 standard colours. Two- and 256-colour modes have
// no palette registers (kGraphicsError).
void setPalette(int index, int colour);
void setAllPalette(const Palette& palette);
// Sets colour register `colour` (0..255) to red, green and blue of 0..63 each: in the 256-colour
// modes the colour itself, on a VGA in 16 colours the register the palette registers point into.
// Other adapters have no colour registers (kGraphicsError).
void setRgbPalette(int colour, int red, int green, int blue);

// --- Colours ---

void setColour(int colour);  // the drawing colour
int getColour();
// Shows colour number 0, the background, as standard colour `colour` (0..15); the two-colour
// modes keep a black background.
void setBackgroundColour(int colour);
int getBackgroundColour();

// --- Pixels, lines and shapes ---

void putPixel(int x, int y, int colour);
// The colour of a pixel, relative to the viewport like every request but read anywhere on the
// screen (the viewport does not clip reading); 0 off the screen.
int getPixel(int x, int y);

// The screen's pixels as they stand, for drawing thousands of single pixels in one go (the
// stars of a sky display): reading and writing as getPixel and putPixel do, each without a
// request of its own. It holds the mode and the viewport of the moment it was taken, so it is
// taken again after anything that may change them; every write counts as a change for the
// front ends, as putPixel's does.
class PixelAccess {
  public:
    // As getPixel: relative to the viewport, read anywhere on the screen, 0 off it.
    int get(int x, int y) const {
        x += originX_;
        y += originY_;
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(height_)) {
            return 0;
        }
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + x];
    }

    // Asks the memory for the pixel (x, y) before it is read or written, where pixels are
    // visited far apart. A prefetch never faults, so a place off the screen needs no test (the
    // address is formed as a number for that reason).
    void prefetch(int x, int y) const {
        const size_t at = static_cast<size_t>(y + originY_) * static_cast<size_t>(width_) +
                          static_cast<size_t>(x + originX_);
        __builtin_prefetch(
            reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(pixels_) + at));
    }

    // As putPixel: relative to the viewport, inside its clip rectangle, the colour masked to the
    // mode's highest colour number.
    void put(int x, int y, int colour) const {
        x += originX_;
        y += originY_;
        if (x >= clipLeft_ && x <= clipRight_ && y >= clipTop_ && y <= clipBottom_) {
            pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + x] =
                static_cast<uint8_t>(colour) & colourMask_;
        }
        ++*changes_;
    }

  private:
    friend PixelAccess pixelAccess();
    PixelAccess() = default;  // only pixelAccess() makes one, so that it always counts changes

    uint8_t* pixels_ = nullptr;
    int width_ = 0;  // 0 while graphics is off: nothing is read or written
    int height_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    int clipLeft_ = 0;
    int clipTop_ = 0;
    int clipRight_ = -1;
    int clipBottom_ = -1;
    uint8_t colourMask_ = 0;
    uint64_t* changes_ = nullptr;  // video memory's count of changes
};
PixelAccess pixelAccess();

enum class LineStyle { solid, dotted, centre, dashed, user };
// Line style; `pattern` is the 16-pixel pattern of the user style (bit 15 first); thickness 1
// or 3 pixels. Lines and rectangles use it.
void setLineStyle(LineStyle style, uint16_t pattern, int thickness);
enum class WriteMode { copy, exclusiveOr };
// How lines and rectangles combine with the screen.
void setWriteMode(WriteMode mode);

void line(int x1, int y1, int x2, int y2);  // both ends included
void lineTo(int x, int y);                  // from the current position, which moves there
void lineRel(int dx, int dy);
void moveTo(int x, int y);
void moveRel(int dx, int dy);
int getX();  // current position, relative to the viewport
int getY();
void rectangle(int left, int top, int right, int bottom);
// A thin solid circle in the drawing colour, its vertical radius scaled by the aspect factors so
// that it looks round on the screen: radius x aspect x / aspect y, rounded.
void circle(int x, int y, int radius);

// --- Fills ---

inline constexpr int kEmptyFill = 0;  // the background colour
inline constexpr int kSolidFill = 1;
inline constexpr int kLineFill = 2;
inline constexpr int kLightSlashFill = 3;
inline constexpr int kSlashFill = 4;
inline constexpr int kBackslashFill = 5;
inline constexpr int kLightBackslashFill = 6;
inline constexpr int kHatchFill = 7;
inline constexpr int kCrossHatchFill = 8;
inline constexpr int kInterleaveFill = 9;
inline constexpr int kWideDotFill = 10;
inline constexpr int kCloseDotFill = 11;
inline constexpr int kUserFill = 12;

// Fill pattern 0..11 and colour for bars and flood fills. Set pixels of the 8 x 8 pattern take
// the fill colour, the others the background colour 0; patterns are aligned to the screen.
void setFillStyle(int pattern, int colour);
// A user pattern: eight rows from the top, bit 7 the leftmost pixel.
void setFillPattern(const std::array<uint8_t, 8>& pattern, int colour);
void bar(int left, int top, int right, int bottom);
// Fills the area around (x, y) bounded by pixels of colour `border` (or by the clipping edge);
// nothing when (x, y) is itself of the border colour or outside the viewport.
void floodFill(int x, int y, int border);

// --- Viewports ---

struct ViewportSettings {
    int left = 0;  // screen coordinates, corners included
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool clip = true;
};
// Makes the rectangle the viewport (screen coordinates) and moves the current position to its
// top left. Parts off the screen are allowed (nothing is drawn there); an inverted rectangle
// leaves the viewport unchanged (kGraphicsError).
void setViewport(int left, int top, int right, int bottom, bool clip);
ViewportSettings getViewport();
void clearViewport();  // the viewport to colour 0; the current position to its top left
void clearDevice();    // the whole screen to colour 0; the current position to (0, 0)

// --- Images ---

// An image is a block of memory: its width and height (16 bits each, low byte first), then one
// byte a pixel, row by row from the top. Its size in bytes; 0 for an inverted rectangle or one
// wider or higher than 65535 pixels.
size_t imageSize(int left, int top, int right, int bottom);
// Copies the rectangle (corners included) into `image`, which must hold imageSize bytes; pixels
// off the screen read as 0. Returns false (and copies nothing) when the rectangle is inverted or
// the buffer too small.
bool getImage(int left, int top, int right, int bottom, std::span<uint8_t> image);
enum class PutMode { copy, exclusiveOr, orWith, andWith, invert };
// Puts an image with its top left at (x, y), combined with the screen by `mode` (invert: the
// complement of the image). Parts outside the clipping area are left out.
bool putImage(int x, int y, std::span<const uint8_t> image, PutMode mode);

// A program that draws a pointer of its own (an image put over the screen by or, its top left
// pixel the tip) says where it stands while it is shown, in screen coordinates whatever the
// viewport, and when it is taken away. The screen's pixels are the same either way: a front end
// whose pixels are too coarse for the image's shape (a terminal's character cells) shows a
// pointer of its own at the tip instead. Clearing the screen forgets it.
void notePointerShown(int x, int y, std::span<const uint8_t> image);
void notePointerHidden();

// --- Text ---

inline constexpr int kBitmapFont = 0;   // 8 x 8 bitmap characters
inline constexpr int kTriplexFont = 1;  // stroked triplex (linked font "TRIP")
inline constexpr int kHorizontalText = 0;
inline constexpr int kVerticalText = 1;  // turned a quarter left, reading upward
inline constexpr int kLeftText = 0;
inline constexpr int kCentreText = 1;
inline constexpr int kRightText = 2;
inline constexpr int kBottomText = 0;
inline constexpr int kTopText = 2;

struct TextSettings {
    int font = kBitmapFont;
    int direction = kHorizontalText;
    int charSize = 1;
    int horizontal = kLeftText;
    int vertical = kTopText;
    int multX = 1, divX = 1, multY = 1, divY = 1;
};

// Font, direction and character size 0..10. The bitmap font is 8 x charSize pixels a character
// (size 0 counts as 1). The stroked font is drawn at charSize / 4 of its design size, or with
// size 0 at the user scale. A font that is not registered leaves the bitmap font selected
// (kGraphicsFontNotFound).
void setTextStyle(int font, int direction, int charSize);
// The user scale of the stroked font at character size 0: x by multX / divX, y by multY / divY.
void setUserCharSize(int multX, int divX, int multY, int divY);
// Where the text lies relative to the point it is written at: left edge, centre or right edge
// at x; bottom edge, centre or top edge at y (screen directions, also for vertical text).
void setTextJustify(int horizontal, int vertical);
TextSettings getTextSettings();

// Writes code-page-437 text at (x, y) in the drawing colour.
void outTextXY(int x, int y, std::string_view text);
// Writes at the current position; horizontal left-justified text moves it on by its width.
void outText(std::string_view text);
// Extents in the current style, in pixels: across the writing direction (for the stroked font
// from the top of the capitals to the baseline) and along it.
int textHeight(std::string_view text);
int textWidth(std::string_view text);

}  // namespace pc
