#include "sky/pick_panel.h"

#include <array>
#include <cmath>

#include "astro/angles.h"
#include "catalog/constellations.h"
#include "screen/framed_window.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "tables/formatting.h"

namespace {

struct ObjectType {
    std::string_view code;
    std::string_view text;
};

// The texts of the star file's object-type codes, spelled as the catalogue's users know them.
constexpr std::array<ObjectType, 19> kObjectTypes{{
    {"SS", "Star"},
    {"GP", "Sphereical Galaxy"},
    {"SD", "Double Star"},
    {"ND", "Diffused Nebula"},
    {"CG", "Globular Cluster"},
    {"SV", "Variable Star"},
    {"CO", "Open Cluster"},
    {"GS", "Spiral Galaxy"},
    {"NP", "Planetary Nebula"},
    {"SB", "Binary Star"},
    {"GC", "Galactic Cluster"},
    {"GE", "Eliptical Cluster"},
    {"GI", "Irregular Cluster"},
    {"GY", "Yound Galaxy"},
    {"BS", "Barred Spiral"},
    {"EX", "Exploding Galaxy"},
    {"QS", "Quasar"},
    {"N", "Nova"},
    {"SN", "Super Nova Remnant"},
}};

constexpr int kPanelWidth = 240;
constexpr int kPanelHeight = 126;
// On a narrow screen the panel takes at most half the height, the half the pointer is not in, so
// that it never covers the object picked.
constexpr int kCompactPanelHeight = 99;
constexpr int kFrameColour = 15;
constexpr int kTextColour = 11;
// The object type stands this many cells right of its line's start.
constexpr int kTypeColumn = 8;

// The Earth, and on the orbit display the Sun, have no place in the sky of their own.
bool hasNoSkyPlace(const PickedObject& picked) {
    if (picked.kind != PickedKind::body) return false;
    return picked.code == kEarth ||
           (picked.code == kSun && picked.mode == SkyDisplayMode::OrbitTop);
}

class Lines {
  public:
    Lines(int cellHeight, bool compact)
        : cell_(cellHeight), compact_(compact), y_(compact ? step(1) : 2 * cellHeight) {}

    void add(std::string text, std::string typeText = {}) {
        lines_.push_back({y_, std::move(text), std::move(typeText)});
    }
    void shortStep() { y_ += step(1); }
    void longStep() { y_ += step(compact_ ? 1 : 2); }
    std::vector<PanelLine> take() { return std::move(lines_); }

  private:
    // A step of `cells` cells and a quarter.
    int step(int cells) const { return cells * cell_ + cell_ / 4; }

    int cell_;
    bool compact_;
    int y_;
    std::vector<PanelLine> lines_;
};

void starLines(const StarRecord& record, Lines& lines) {
    lines.add(formatted("Magnitude: %5.2f", double{record.magnitude}));
    lines.longStep();
    lines.add("Const: " + record.constellation);
    lines.shortStep();
    if (const auto common = commonConstellationName(record.constellation)) {
        lines.add("       The " + std::string(*common));
    }
    lines.shortStep();
    lines.add("Name: " + record.name);
    lines.longStep();
    lines.add("Spectral type: " + record.spectralType);
    lines.shortStep();
    lines.add("Object: ", std::string(objectTypeText(record.typeCode)));
}

void bodyLines(const PickedObject& picked, Lines& lines) {
    const bool comet = picked.kind == PickedKind::comet;
    lines.longStep();
    if (comet && picked.code == kPeriodicComet) {
        lines.add(formatted("Period (yrs): %1.2lf", picked.comet->periodYears));
    } else if (comet) {
        lines.add(formatted("Perihelion Date: %1.2lf", picked.comet->perihelionYear));
    } else if (hasNoSkyPlace(picked)) {
        lines.add("Phase: --");
    } else {
        lines.add(formatted("Phase: %5.2lf\370  (%1.1lf%%)", picked.phase,
                            litPercentage(picked.code, picked.phase)));
    }
    lines.shortStep();
    if (comet) {
        lines.add(formatted("Approx. Magnitude: %4.1lf", picked.magnitude));
    } else if (picked.code == kEarth) {
        lines.add("Magnitude: --");
    } else {
        lines.add(formatted("Magnitude: %4.1lf", picked.magnitude));
    }
    lines.longStep();
    lines.add(objectPanelKind(picked.code));
    lines.shortStep();
    lines.add(std::string("Name: ") + (comet ? picked.comet->name : objectLongName(picked.code)));
}

}  // namespace

std::string_view objectTypeText(std::string_view code) {
    for (const ObjectType& type : kObjectTypes) {
        if (type.code == code) return type.text;
    }
    return code;
}

double litPercentage(ObjectCode code, double phase) {
    if (code == kMoon || code == kSun) return 100.0 - std::fabs(phase - 180.0) * 100.0 / 180.0;
    double fromFull = std::fmod(std::fabs(phase), 360.0);
    if (fromFull > 180.0) fromFull = 360.0 - fromFull;
    return 100.0 - fromFull * 100.0 / 180.0;
}

std::vector<PanelLine> pickPanelLines(const PickedObject& picked, int cellHeight, bool compact) {
    Lines lines(cellHeight, compact);
    const bool orbit = picked.mode == SkyDisplayMode::OrbitTop;
    const bool picks = picked.kind == PickedKind::body || picked.kind == PickedKind::comet;
    if (picked.mode == SkyDisplayMode::Horizon || picked.mode == SkyDisplayMode::Zenith) {
        lines.add(formatted("Alt:%6.2lf\370 Az:%6.2lf\370", picked.altitude,
                            wrapAngle(picked.azimuth, 360.0)));
        lines.shortStep();
    }
    if (!orbit || picked.kind != PickedKind::nothing) {
        if (hasNoSkyPlace(picked)) {
            lines.add("Ra: --   Dec: --");
        } else {
            lines.add("Ra:" + formatHoursMinutes(picked.rightAscension) +
                      "   Dec:" + formatSignedDegrees(picked.declination));
        }
        lines.shortStep();
    }
    if (orbit) {
        lines.shortStep();
        lines.add(picks ? formatted("Dist to Sun: %1.2lf (AU)", picked.distanceFromSun)
                        : formatted("Angle: %1.2lf\370", picked.pointerAngle));
        lines.shortStep();
        lines.add(picks ? formatted("Dist to Earth: %1.2lf (AU)", picked.distanceFromEarth)
                        : formatted("Radius: %1.2lf (AU)", picked.pointerRadius));
    }
    if (picked.kind == PickedKind::star && picked.record) starLines(*picked.record, lines);
    if (picks) bodyLines(picked, lines);
    return lines.take();
}

int openPickPanel(const PickedObject& picked, int pointerX, int pointerY) {
    const TextExtent cell = measureText("A", 0, 0, 1, 2);
    const bool compact = narrowScreen();
    const int x = pointerX < screenInfo.maxX / 2 ? screenInfo.maxX - kPanelWidth : 0;
    int y = 0;
    int height = kPanelHeight;
    if (compact) {
        height = kCompactPanelHeight;
        if (pointerY <= height) y = screenInfo.maxY - height;
    }
    if (openFramedWindow(x, y, kPanelWidth, height, cell.height, cell.width, kFrameColour) != 0) {
        return -1;
    }
    for (const PanelLine& line : pickPanelLines(picked, cell.height, compact)) {
        drawText(2 * cell.width, line.y, line.text, 0, 2, 0, 0, 1, 2, kTextColour);
        if (!line.typeText.empty()) {
            drawText((2 + kTypeColumn) * cell.width, line.y, line.typeText, 0, 2, 0, 0, 1, 2,
                     kTextColour);
        }
    }
    return 0;
}
