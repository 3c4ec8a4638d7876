#include "sky/symbols.h"

#include <cmath>

#include "screen/graphics_modes.h"
#include "sky/sky_view.h"

namespace {

// A symbol of at most 5 x 5 pixels as five columns, dx = -2 .. +2; in each column bit 0 is the
// row dy = -2 and bit 4 the row dy = +2 (dy grows downwards).
using SymbolColumns = std::array<uint8_t, 5>;

constexpr uint8_t kNone = 0x00;
constexpr uint8_t kCentre = 0x04;  // dy 0
constexpr uint8_t kInner = 0x0E;   // dy -1..1
constexpr uint8_t kFull = 0x1F;    // dy -2..2
constexpr uint8_t kEnds = 0x11;    // dy -2 and +2

constexpr SymbolColumns kSunSymbol{kInner, kFull, kFull, kFull, kInner};          // 21
constexpr SymbolColumns kGiantSymbol{kCentre, kInner, kFull, kInner, kCentre};    // 13
constexpr SymbolColumns kPlusSymbol{kNone, kCentre, kInner, kCentre, kNone};      // 5
constexpr SymbolColumns kPointSymbol{kNone, kNone, kCentre, kNone, kNone};        // 1
constexpr SymbolColumns kCometSymbol{kCentre, kCentre, kFull, kCentre, kCentre};  // 9

// The Moon by phase value: the first phase of each range, and what is lit from there on.
struct MoonPhase {
    int from;  // whole degrees
    SymbolColumns columns;
};
constexpr std::array<MoonPhase, 8> kMoonPhases{{
    {0, {kInner, kEnds, kNone, kEnds, kInner}},    // new: the outline ring, 10
    {22, {kInner, kFull, kEnds, kNone, kNone}},    // thin crescent lit on the left, 10
    {67, {kInner, kFull, kFull, kNone, kNone}},    // left half, 13
    {112, {kInner, kFull, kFull, kInner, kNone}},  // left gibbous, 16
    {157, {kInner, kFull, kFull, kFull, kInner}},  // full disc, 21
    {202, {kNone, kInner, kFull, kFull, kInner}},  // right gibbous, 16
    {247, {kNone, kNone, kFull, kFull, kInner}},   // right half, 13
    {292, {kNone, kNone, kEnds, kFull, kInner}},   // thin crescent lit on the right, 10
}};
// Beyond this phase value the new-moon ring shows again.
constexpr int kLastCrescentPhase = 337;

const SymbolColumns& moonSymbol(int phase) {
    if (phase > kLastCrescentPhase) return kMoonPhases[0].columns;
    const SymbolColumns* chosen = &kMoonPhases[0].columns;
    for (const MoonPhase& range : kMoonPhases) {
        if (phase >= range.from) chosen = &range.columns;
    }
    return *chosen;
}

const SymbolColumns* symbolOf(int code, int phase, int enlarged) {
    switch (code) {
        case kSun:
            return &kSunSymbol;
        case kJupiter:
        case kSaturn:
            return &kGiantSymbol;
        case kMercury:
        case kVenus:
        case kEarth:
        case kMars:
        case kUranus:
        case kNeptune:
        case kPluto:
            return &kPlusSymbol;
        case kMoon:
            return &moonSymbol(phase);
        case kBrightLarge:
            return enlarged == 1 ? &kGiantSymbol : &kPointSymbol;
        case kMediumMedium:
            return enlarged == 1 ? &kPlusSymbol : &kPointSymbol;
        case kDimSmall:
        case kBlackOff:
            return &kPointSymbol;
        case kPeriodicComet:
        case kParabolicComet:
            return enlarged != 0 ? &kCometSymbol : &kPointSymbol;
        default:
            return nullptr;
    }
}

constexpr double kShadeTolerance = 0.005;
constexpr int kGreyRampStart = 16;
constexpr int kShadeSteps = 40;

}  // namespace

int objectColour(int code) {
    if (code < 0 || code >= kObjectCodeCount) return 0;
    return kObjectColours[static_cast<size_t>(code)];
}

void drawSymbol(int code, int x, int y, int colour, int phase, int enlarged,
                const PixelBox& inside) {
    const SymbolColumns* symbol = symbolOf(code, phase, enlarged);
    if (symbol == nullptr) return;
    for (int column = 0; column < 5; ++column) {
        // Most symbols are a single pixel: only the lit rows of the lit columns are visited.
        const uint8_t rows = (*symbol)[static_cast<size_t>(column)];
        const int px = x + column - 2;
        if (rows == 0 || px < inside.left || px > inside.right) continue;
        for (int row = 0; (rows >> row) != 0; ++row) {
            const int py = y + row - 2;
            if (((rows >> row) & 1) != 0 && py >= inside.top && py <= inside.bottom) {
                plotPixel(px, py, colour);
            }
        }
    }
}

bool isPointSymbol(int code, int enlarged) {
    return symbolOf(code, 0, enlarged) == &kPointSymbol;
}

bool symbolCovers(int code, int dx, int dy, int phase, int enlarged) {
    if (dx == 0 && dy == 0) return true;
    const SymbolColumns* symbol = symbolOf(code, phase, enlarged);
    if (symbol == nullptr || dx < -2 || dx > 2 || dy < -2 || dy > 2) return false;
    return (((*symbol)[static_cast<size_t>(dx + 2)] >> (dy + 2)) & 1) != 0;
}

int starShade(double magnitude) {
    StarShadeCache& cache = starShadeCache;
    if (std::fabs(magnitude - cache.magnitude) <= kShadeTolerance) return cache.colour;
    cache.magnitude = magnitude;
    const double brightest = skyView.brightestMagnitude;
    const double faintest = skyView.faintestMagnitude;
    int index = 0;
    if (magnitude > faintest) {
        index = kShadeSteps - 1;
    } else if (magnitude < brightest) {
        index = 0;
    } else if (faintest > brightest) {
        index = static_cast<int>((magnitude - brightest) / (faintest - brightest) * kShadeSteps);
    }
    // A star at the brightest magnitude when that is also the cut-off (0 / 0) takes the
    // brightest shade, as it is the brightest star shown.
    if (index < 0) index = 0;
    if (index > kShadeSteps - 1) index = kShadeSteps - 1;
    cache.colour = kGreyRampStart + index;
    return cache.colour;
}
