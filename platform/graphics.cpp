// The graphics kernel's drivers and modes: registration, detection, starting and ending
// graphics, the palettes and the current mode's figures.

#include "platform/graphics.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics_state.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace pc {
namespace detail {

GraphicsKernel& kernel() {
    static GraphicsKernel state;
    return state;
}

}  // namespace detail

using detail::GraphicsKernel;
using detail::kernel;
using detail::ModeInfo;
using detail::PaletteKind;

namespace {

// Aspect factors: a pixel's width over its height on a 4:3 screen, times 10000 (the height's
// factor): 10000 x (height / width) x 4 / 3. The EGA's 640 x 350 modes report 7750.
constexpr ModeInfo kCgaModes[] = {
    {320, 200, 3, 4, 8333, PaletteKind::cga, 0, "320 x 200 CGA C0  "},
    {320, 200, 3, 4, 8333, PaletteKind::cga, 1, "320 x 200 CGA C1  "},
    {320, 200, 3, 4, 8333, PaletteKind::cga, 2, "320 x 200 CGA C2  "},
    {320, 200, 3, 4, 8333, PaletteKind::cga, 3, "320 x 200 CGA C3  "},
    {640, 200, 1, 2, 4167, PaletteKind::twoColour, 0, "640 x 200 CGA     "},
};
constexpr ModeInfo kMcgaModes[] = {
    {320, 200, 3, 4, 8333, PaletteKind::cga, 0, "320 x 200 CGA C0  "},
    {320, 200, 3, 4, 8333, PaletteKind::cga, 1, "320 x 200 CGA C1  "},
    {320, 200, 3, 4, 8333, PaletteKind::cga, 2, "320 x 200 CGA C2  "},
    {320, 200, 3, 4, 8333, PaletteKind::cga, 3, "320 x 200 CGA C3  "},
    {640, 200, 1, 2, 4167, PaletteKind::twoColour, 0, "640 x 200 CGA     "},
    {640, 480, 1, 2, 10000, PaletteKind::twoColour, 0, "640 x 480 MCGA    "},
};
constexpr ModeInfo kEgaModes[] = {
    {640, 200, 15, 16, 4167, PaletteKind::ega, 0, "640 x 200 EGA"},
    {640, 350, 15, 16, 7750, PaletteKind::ega, 0, "640 x 350 EGA"},
};
constexpr ModeInfo kEgaMonoModes[] = {
    {640, 350, 1, 2, 7750, PaletteKind::twoColour, 0, "640 X 350 EGA MONO"},
};
constexpr ModeInfo kIbm8514Modes[] = {
    {640, 480, 255, 256, 10000, PaletteKind::rgb256, 0, "640 x 480 IBM 8514"},
    {1024, 768, 255, 256, 10000, PaletteKind::rgb256, 0, "1024 x 768 IBM 8514"},
};
constexpr ModeInfo kHerculesModes[] = {
    {720, 348, 1, 2, 6444, PaletteKind::twoColour, 0, "720 x 348 HERCULES"},
};
constexpr ModeInfo kVgaModes[] = {
    {640, 200, 15, 16, 4167, PaletteKind::vga, 0, "640 x 200 EGA"},
    {640, 350, 15, 16, 7750, PaletteKind::vga, 0, "640 x 350 EGA"},
    {640, 480, 15, 16, 10000, PaletteKind::vga, 0, "640 x 480 VGA"},
};
constexpr ModeInfo kSvgaModes[] = {
    {320, 200, 255, 256, 8333, PaletteKind::rgb256, 0, "320 x 200 x 256 SVGA"},
    {640, 400, 255, 256, 8333, PaletteKind::rgb256, 0, "640 x 400 x 256 SVGA"},
    {640, 480, 255, 256, 10000, PaletteKind::rgb256, 0, "640 x 480 x 256 SVGA"},
    {800, 600, 255, 256, 10000, PaletteKind::rgb256, 0, "800 x 600 x 256 SVGA"},
    {1024, 768, 255, 256, 10000, PaletteKind::rgb256, 0, "1024 x 768 x 256 SVGA"},
};

struct BuiltInDriver {
    int number;
    std::string_view fileName;
    std::span<const ModeInfo> modes;
    // The linked-in driver that holds it; none for a driver file that the kernel finds itself.
    std::optional<LinkedDriver> linkedAs;
};

constexpr BuiltInDriver kBuiltInDrivers[] = {
    {kCgaDriver, "CGA", kCgaModes, LinkedDriver::cga},
    {kMcgaDriver, "CGA", kMcgaModes, LinkedDriver::cga},
    {kEgaDriver, "EGAVGA", kEgaModes, LinkedDriver::egaVga},
    {kEgaMonoDriver, "EGAVGA", kEgaMonoModes, LinkedDriver::egaVga},
    {kIbm8514Driver, "IBM8514", kIbm8514Modes, std::nullopt},
    {kHerculesDriver, "HERC", kHerculesModes, LinkedDriver::hercules},
    {kVgaDriver, "EGAVGA", kVgaModes, LinkedDriver::egaVga},
};

// The user drivers whose files the kernel can load.
struct KnownUserDriver {
    std::string_view fileName;
    std::span<const ModeInfo> modes;
};
constexpr KnownUserDriver kKnownUserDrivers[] = {{"SVGA256", kSvgaModes}};

struct UserDriver {
    std::string fileName;
    DetectRoutine detect;
    std::span<const ModeInfo> modes;
};
constexpr size_t kMaxUserDrivers = 10;

struct Registry {
    bool egaVga = false;
    bool cga = false;
    bool hercules = false;
    bool triplex = false;
    std::vector<UserDriver> userDrivers;
    int adapterDriver = kVgaDriver;
    int adapterMode = 2;
    std::string missingFile;  // the driver file a kGraphicsDriverNotFound was about
};

Registry& registry() {
    static Registry state;
    return state;
}

bool isRegistered(LinkedDriver driver) {
    const Registry& r = registry();
    switch (driver) {
        case LinkedDriver::egaVga:
            return r.egaVga;
        case LinkedDriver::cga:
            return r.cga;
        case LinkedDriver::hercules:
            return r.hercules;
    }
    return false;
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The modes of driver `number`, and its file name; empty modes for an unknown driver.
std::span<const ModeInfo> modesOf(int number, std::string_view* fileName = nullptr) {
    for (const BuiltInDriver& d : kBuiltInDrivers) {
        if (d.number != number) continue;
        if (fileName != nullptr) *fileName = d.fileName;
        return d.modes;
    }
    const auto& users = registry().userDrivers;
    const int index = number - kFirstUserDriver;
    if (index >= 0 && index < static_cast<int>(users.size())) {
        if (fileName != nullptr) *fileName = users[static_cast<size_t>(index)].fileName;
        return users[static_cast<size_t>(index)].modes;
    }
    return {};
}

// The 64 EGA colours: bits 0..2 blue, green and red at two thirds, bits 3..5 at one third.
std::array<uint8_t, 3> egaColour(int code) {
    auto channel = [code](int high, int low) {
        return static_cast<uint8_t>(((code >> high) & 1) * 42 + ((code >> low) & 1) * 21);
    };
    return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

// Palette registers at power-on: the 16 standard colours.
constexpr std::array<int8_t, 16> kStandardPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                     56, 57, 58, 59, 60, 61, 62, 63};

// The three foreground colours of the CGA palettes 0..3, as standard colour numbers.
constexpr std::array<std::array<int, 3>, 4> kCgaPalettes = {{
    {10, 12, 14},  // light green, light red, yellow
    {11, 13, 15},  // light cyan, light magenta, white
    {2, 4, 6},     // green, red, brown
    {3, 5, 7},     // cyan, magenta, light grey
}};

std::array<uint8_t, 3> sixBits(Rgb colour) {
    auto scale = [](uint8_t value) { return static_cast<uint8_t>((value * 63 + 127) / 255); };
    return {scale(colour.red), scale(colour.green), scale(colour.blue)};
}

void setDefaultColourRegisters(GraphicsKernel& k) {
    k.colourRegisters = {};
    if (k.info->palette == PaletteKind::vga) {
        for (int i = 0; i < 64; ++i) k.colourRegisters[static_cast<size_t>(i)] = egaColour(i);
        return;
    }
    // 256 colours: the 16 standard colours, a grey ramp of 16, a 6 x 6 x 6 colour cube.
    for (size_t i = 0; i < 16; ++i) k.colourRegisters[i] = sixBits(kStandardColours[i]);
    for (int i = 0; i < 16; ++i) {
        const auto grey = static_cast<uint8_t>(i * 63 / 15);
        k.colourRegisters[static_cast<size_t>(16 + i)] = {grey, grey, grey};
    }
    for (int i = 0; i < 216; ++i) {
        k.colourRegisters[static_cast<size_t>(32 + i)] = {static_cast<uint8_t>(i / 36 * 63 / 5),
                                                          static_cast<uint8_t>(i / 6 % 6 * 63 / 5),
                                                          static_cast<uint8_t>(i % 6 * 63 / 5)};
    }
}

Palette defaultPalette(const ModeInfo& info) {
    Palette palette;
    switch (info.palette) {
        case PaletteKind::twoColour:
            palette.size = 2;
            palette.colours[1] = 15;
            break;
        case PaletteKind::cga:
            palette.size = 4;
            for (size_t i = 0; i < 3; ++i) {
                palette.colours[i + 1] =
                    static_cast<int8_t>(kCgaPalettes[static_cast<size_t>(info.cgaPalette)][i]);
            }
            break;
        case PaletteKind::ega:
        case PaletteKind::vga:
            palette.size = 16;
            palette.colours = kStandardPalette;
            break;
        case PaletteKind::rgb256:
            break;
    }
    return palette;
}

Rgb fromSixBits(const std::array<uint8_t, 3>& c) {
    return {scaleIntensity(c[0]), scaleIntensity(c[1]), scaleIntensity(c[2])};
}

void start(int driver, int mode, const ModeInfo& info) {
    GraphicsKernel& k = kernel();
    k.active = true;
    k.driver = driver;
    k.mode = mode;
    k.info = &info;
    GraphicsScreen& screen = video().graphics;
    screen.width = info.width;
    screen.height = info.height;
    screen.pixels.assign(static_cast<size_t>(info.width) * info.height, 0);
    screen.labels.clear();
    screen.pointer = GraphicsPointerMark{};
    k.pixels = screen.pixels.data();
    k.width = info.width;
    k.height = info.height;
    k.colourMask = static_cast<uint8_t>(info.maxColour);
    video().mode = VideoMode::graphics;
    graphicsDefaults();
}

}  // namespace

namespace detail {

void resetGraphicsKernel() {
    kernel() = GraphicsKernel{};
    registry() = Registry{};
}

void showPalette() {
    const GraphicsKernel& k = kernel();
    if (k.info == nullptr) return;
    auto& shown = video().graphics.palette;
    shown.fill(Rgb{});
    switch (k.info->palette) {
        case PaletteKind::twoColour:
            shown[1] = kStandardColours[15];
            break;
        case PaletteKind::cga:
            for (size_t i = 0; i < 4; ++i) {
                shown[i] = kStandardColours[static_cast<size_t>(k.palette.colours[i] & 15)];
            }
            break;
        case PaletteKind::ega:
            for (size_t i = 0; i < 16; ++i) shown[i] = fromSixBits(egaColour(k.palette.colours[i]));
            break;
        case PaletteKind::vga:
            for (size_t i = 0; i < 16; ++i) {
                shown[i] =
                    fromSixBits(k.colourRegisters[static_cast<size_t>(k.palette.colours[i])]);
            }
            break;
        case PaletteKind::rgb256:
            for (size_t i = 0; i < 256; ++i) shown[i] = fromSixBits(k.colourRegisters[i]);
            break;
    }
    video().touch();
}

}  // namespace detail

int registerLinkedDriver(LinkedDriver driver) {
    Registry& r = registry();
    switch (driver) {
        case LinkedDriver::egaVga:
            r.egaVga = true;
            return kEgaDriver;
        case LinkedDriver::cga:
            r.cga = true;
            return kCgaDriver;
        case LinkedDriver::hercules:
            r.hercules = true;
            return kHerculesDriver;
    }
    detail::fail(kGraphicsInvalidDriver);
    return kGraphicsInvalidDriver;
}

int registerLinkedFont(LinkedFont font) {
    if (font != LinkedFont::triplex) {
        detail::fail(kGraphicsInvalidFont);
        return kGraphicsInvalidFont;
    }
    registry().triplex = true;
    return kTriplexFont;
}

bool detail::triplexRegistered() {
    return registry().triplex;
}

int installUserDriver(std::string_view name, DetectRoutine detect) {
    Registry& r = registry();
    const std::string fileName = upperCase(name);
    for (size_t i = 0; i < r.userDrivers.size(); ++i) {
        if (r.userDrivers[i].fileName != fileName) continue;
        r.userDrivers[i].detect = detect;
        return kFirstUserDriver + static_cast<int>(i);
    }
    const auto known =
        std::find_if(std::begin(kKnownUserDrivers), std::end(kKnownUserDrivers),
                     [&](const KnownUserDriver& d) { return d.fileName == fileName; });
    if (known == std::end(kKnownUserDrivers)) {
        r.missingFile = fileName;
        detail::fail(kGraphicsDriverNotFound);
        return kGraphicsDriverNotFound;
    }
    if (r.userDrivers.size() >= kMaxUserDrivers) {
        detail::fail(kGraphicsError);
        return kGraphicsError;
    }
    r.userDrivers.push_back({fileName, detect, known->modes});
    return kFirstUserDriver + static_cast<int>(r.userDrivers.size() - 1);
}

void setInstalledAdapter(int driver, int mode) {
    registry().adapterDriver = driver;
    registry().adapterMode = mode;
}

void detectGraphics(int& driver, int& mode) {
    const Registry& r = registry();
    for (size_t i = 0; i < r.userDrivers.size(); ++i) {
        if (r.userDrivers[i].detect == nullptr) continue;
        const int found = r.userDrivers[i].detect();
        if (found < 0) continue;
        driver = kFirstUserDriver + static_cast<int>(i);
        mode = found;
        return;
    }
    if (r.adapterDriver > 0) {
        driver = r.adapterDriver;
        mode = r.adapterMode;
        return;
    }
    driver = kGraphicsNotDetected;
    detail::fail(kGraphicsNotDetected);
}

void initGraphics(int& driver, int& mode, std::string_view /*driverPath*/) {
    int chosenDriver = driver;
    int chosenMode = mode;
    if (chosenDriver == kDetect) {
        detectGraphics(chosenDriver, chosenMode);
        if (chosenDriver < 0) {
            driver = chosenDriver;
            return;
        }
    }
    std::string_view fileName;
    const std::span<const ModeInfo> modes = modesOf(chosenDriver, &fileName);
    int error = kGraphicsOk;
    if (modes.empty()) {
        error = kGraphicsInvalidDriver;
    } else {
        for (const BuiltInDriver& d : kBuiltInDrivers) {
            if (d.number == chosenDriver && d.linkedAs && !isRegistered(*d.linkedAs)) {
                registry().missingFile = std::string(fileName);
                error = kGraphicsDriverNotFound;
            }
        }
    }
    if (error == kGraphicsOk && (chosenMode < 0 || chosenMode >= static_cast<int>(modes.size()))) {
        error = kGraphicsInvalidMode;
    }
    if (error != kGraphicsOk) {
        detail::fail(error);
        driver = error;
        return;
    }
    start(chosenDriver, chosenMode, modes[static_cast<size_t>(chosenMode)]);
    driver = chosenDriver;
    mode = chosenMode;
}

void closeGraphics() {
    GraphicsKernel& k = kernel();
    if (!k.active) return;
    k.active = false;
    k.pixels = nullptr;
    k.clipLeft = k.clipTop = 0;
    k.clipRight = k.clipBottom = -1;
    video().mode = VideoMode::text;
    setTextMode();
}

bool graphicsActive() {
    return kernel().active;
}

int graphicsResult() {
    GraphicsKernel& k = kernel();
    const int result = k.result;
    k.result = kGraphicsOk;
    return result;
}

std::string graphicsErrorMessage(int code) {
    switch (code) {
        case kGraphicsOk:
            return "No error";
        case kGraphicsNotInitialised:
            return "Graphics not initialised";
        case kGraphicsNotDetected:
            return "Graphics hardware not detected";
        case kGraphicsDriverNotFound:
            return "Graphics driver file not found (" + registry().missingFile + ")";
        case kGraphicsInvalidDriver:
            return "Invalid graphics driver";
        case kGraphicsFontNotFound:
            return "Font file not found";
        case kGraphicsInvalidMode:
            return "Invalid mode for the selected driver";
        case kGraphicsError:
            return "Graphics error";
        case kGraphicsInvalidFont:
            return "Invalid font file";
        default:
            return "Graphics error (" + std::to_string(code) + ")";
    }
}

void graphicsDefaults() {
    GraphicsKernel& k = kernel();
    if (!k.active) {
        detail::fail(kGraphicsNotInitialised);
        return;
    }
    setViewport(0, 0, k.width - 1, k.height - 1, true);
    k.colour = k.colourMask;
    k.backgroundColour = 0;
    k.lineStyle = LineStyle::solid;
    k.linePattern = 0xFFFF;
    k.lineThickness = 1;
    k.writeMode = WriteMode::copy;
    k.fillPattern = kSolidFill;
    k.fillColour = k.colourMask;
    k.userFillPattern.fill(0xFF);
    k.text = TextSettings{};
    k.palette = defaultPalette(*k.info);
    setDefaultColourRegisters(k);
    detail::showPalette();
}

int getGraphicsDriver() {
    return kernel().driver;
}
int getGraphicsMode() {
    return kernel().mode;
}
int getMaxMode() {
    return static_cast<int>(modesOf(kernel().driver).size()) - 1;
}
int getMaxX() {
    return kernel().info != nullptr ? kernel().info->width - 1 : 0;
}
int getMaxY() {
    return kernel().info != nullptr ? kernel().info->height - 1 : 0;
}
int getMaxColour() {
    return kernel().info != nullptr ? kernel().info->maxColour : 0;
}
int getPaletteSize() {
    return kernel().info != nullptr ? kernel().info->paletteSize : 0;
}

void getAspectRatio(int& x, int& y) {
    x = kernel().info != nullptr ? kernel().info->aspectX : 10000;
    y = 10000;
}

std::string getModeName(int mode) {
    const auto modes = modesOf(kernel().driver);
    if (mode < 0 || mode >= static_cast<int>(modes.size())) return {};
    return std::string(modes[static_cast<size_t>(mode)].name);
}

std::string getDriverName() {
    std::string_view fileName;
    modesOf(kernel().driver, &fileName);
    return std::string(fileName);
}

Palette getPalette() {
    return kernel().palette;
}

Palette getDefaultPalette() {
    const GraphicsKernel& k = kernel();
    return k.info != nullptr ? defaultPalette(*k.info) : Palette{};
}

void setPalette(int index, int colour) {
    GraphicsKernel& k = kernel();
    if (!k.active) return detail::fail(kGraphicsNotInitialised);
    const PaletteKind kind = k.info->palette;
    if ((kind == PaletteKind::ega || kind == PaletteKind::vga) && index >= 0 && index < 16 &&
        colour >= 0 && colour < 64) {
        k.palette.colours[static_cast<size_t>(index)] = static_cast<int8_t>(colour);
    } else if (kind == PaletteKind::cga && index == 0 && colour >= 0 && colour < 16) {
        k.palette.colours[0] = static_cast<int8_t>(colour);
    } else {
        return detail::fail(kGraphicsError);
    }
    detail::showPalette();
}

void setAllPalette(const Palette& palette) {
    const int count = std::min(palette.size, kernel().palette.size);
    for (int i = 0; i < count; ++i) {
        const int colour = palette.colours[static_cast<size_t>(i)];
        if (colour >= 0) setPalette(i, colour);  // a negative entry keeps the register
    }
}

void setRgbPalette(int colour, int red, int green, int blue) {
    GraphicsKernel& k = kernel();
    if (!k.active) return detail::fail(kGraphicsNotInitialised);
    const PaletteKind kind = k.info->palette;
    if ((kind != PaletteKind::vga && kind != PaletteKind::rgb256) || colour < 0 || colour > 255) {
        return detail::fail(kGraphicsError);
    }
    k.colourRegisters[static_cast<size_t>(colour)] = {static_cast<uint8_t>(red & 63),
                                                      static_cast<uint8_t>(green & 63),
                                                      static_cast<uint8_t>(blue & 63)};
    detail::showPalette();
}

void setColour(int colour) {
    GraphicsKernel& k = kernel();
    k.colour = static_cast<uint8_t>(colour) & k.colourMask;
}

int getColour() {
    return kernel().colour;
}

void setBackgroundColour(int colour) {
    GraphicsKernel& k = kernel();
    if (!k.active) return detail::fail(kGraphicsNotInitialised);
    colour &= 15;
    k.backgroundColour = colour;
    switch (k.info->palette) {
        case PaletteKind::twoColour:
            break;  // black and white only
        case PaletteKind::cga:
            k.palette.colours[0] = static_cast<int8_t>(colour);
            break;
        case PaletteKind::ega:
        case PaletteKind::vga:
            k.palette.colours[0] = kStandardPalette[static_cast<size_t>(colour)];
            break;
        case PaletteKind::rgb256:
            k.colourRegisters[0] = sixBits(kStandardColours[static_cast<size_t>(colour)]);
            break;
    }
    detail::showPalette();
}

int getBackgroundColour() {
    return kernel().backgroundColour;
}

}  // namespace pc
