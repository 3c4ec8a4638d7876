// The object information panel of pick mode: the framed window with the position of what was
// picked, and the data of the star, body or comet.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/object_code.h"
#include "catalog/sky_object.h"
#include "catalog/star_file.h"
#include "sky/sky_display_mode.h"

enum class PickedKind { nothing, star, body, comet };

// What a selection found, as the panel shows it. Angles in degrees, right ascension in hours,
// distances in AU.
struct PickedObject {
    SkyDisplayMode mode = SkyDisplayMode::Horizon;
    PickedKind kind = PickedKind::nothing;
    ObjectCode code = -1;       // a body's ObjectCode or a comet's kind
    double altitude = 0;        // Horizon and Zenith
    double azimuth = 0;         // the same, reduced into 0..360 on the panel
    double rightAscension = 0;  // every display but the orbit display with nothing picked
    double declination = 0;
    double pointerAngle = 0;  // the orbit display with nothing picked: the pointer's place
    double pointerRadius = 0;
    double phase = 0;            // a body's phase value
    double magnitude = 0;        // a body's magnitude, or a comet's approximate one
    double distanceFromSun = 0;  // the orbit display: a body's or comet's distances
    double distanceFromEarth = 0;
    const CometRecord* comet = nullptr;  // the comet picked
    std::optional<StarRecord> record;    // the star picked; none when the star file failed
};

// One line of the panel: its top in the window, its text, and for the object-type line the
// type, which stands 8 cells to the right of the line's start.
struct PanelLine {
    int y = 0;
    std::string text;
    std::string typeText;
};

// The text of a star-file object-type code: "SS" "Star", "N" "Nova" and the rest of the table;
// a code the table does not hold is shown as it is.
std::string_view objectTypeText(std::string_view code);

// The lit percentage shown beside body `code`'s phase value `phase` (degrees): for the Moon and
// the Sun, whose phase value counts 180 as full, 100 - |phase - 180| * 100 / 180; for a planet,
// whose phase value counts 0 as full, 100 - d * 100 / 180 with d the phase value's distance from
// 0 round the circle (so 0 is 100 %, 180 is 0 % and 350 the same as 10).
double litPercentage(ObjectCode code, double phase);

// The panel's lines for `picked`, in order, for a font cell `cellHeight` pixels high: the first
// at 2 cells down, a short step (1 1/4 cells) or a long one (2 1/4 cells) between lines; when
// `compact`, the first at 1 1/4 cells down and every step short.
std::vector<PanelLine> pickPanelLines(const PickedObject& picked, int cellHeight,
                                      bool compact = false);

// Opens the panel, 240 x 126 pixels at the top of the screen on the side away from the
// pointer's x `pointerX`, framed in white, and writes the lines in light cyan. On a narrow
// screen the panel is compact, 240 x 99, in the half of the screen away from the pointer's y
// `pointerY` too, so that it leaves the pointer's pixel free. Returns 0 with the panel's window
// open, or -1 when it could not be opened.
int openPickPanel(const PickedObject& picked, int pointerX, int pointerY);
