#include "sky/find_and_aim.h"

#include <algorithm>
#include <cmath>

#include "find/message_box.h"
#include "find/pattern.h"
#include "screen/graphics_pointer.h"
#include "sky/projections.h"
#include "sky/sky_view.h"
#include "tables/formatting.h"

namespace {

// The Horizon display counts an object as in view this close to the view azimuth, and turns the
// view until the object is this close.
constexpr double kInView = 86.0;
constexpr double kFacing = 46.0;
constexpr double kViewStep = 45.0;
// Eight steps of 45 degrees face every direction once.
constexpr int kMostViewSteps = 8;
// The zenith view angle is lowered to this much below the object.
constexpr double kZenithMargin = 5.0;
constexpr int kPositionOnly = -1;

enum class Aimed { no, asIs, changed };

bool declines(int key) {
    return lowerCase(static_cast<char>(key)) == 'n';
}

// The angle between two azimuths round the circle, degrees 0..180.
double apart(double azimuth, double view) {
    double d = std::fmod(std::fabs(azimuth - view), 360.0);
    if (d > 180.0) d = 360.0 - d;
    return d;
}

bool belowHorizon(const FoundObject& object) {
    if (object.altitude > 0.0) return false;
    showMessage({formatted("Object is %1.1lf\370", -object.altitude), "below the horizon.",
                 "Press any Key"});
    return true;
}

Aimed aimZenith(const FoundObject& object, const FindAim& aim) {
    if (belowHorizon(object)) return Aimed::no;
    if (object.altitude > skyView.zenithViewAngle) return Aimed::asIs;
    if (declines(showMessage(
            {"Object is lower than the", "current Zenith View Angle", "Adjust? (Y or N)"}))) {
        return Aimed::no;
    }
    skyView.zenithViewAngle = std::max(0.0, object.altitude - kZenithMargin);
    if (aim.zenithViewAngle != nullptr) *aim.zenithViewAngle = skyView.zenithViewAngle;
    return Aimed::changed;
}

bool insideWindow(const FoundObject& object, const MapWindow& window) {
    const double ra = object.rightAscension;
    const double dec = object.declination;
    if (!(window.decBottom < dec && dec < window.decTop)) return false;
    if (window.raLeft < window.raRight) return ra > window.raRight || ra < window.raLeft;
    return window.raRight <= ra && ra <= window.raLeft;
}

Aimed aimSkyMap(const FoundObject& object, MapWindow& window) {
    if (insideWindow(object, window)) return Aimed::asIs;
    if (declines(showMessage({"Object is out of current", "Map boundary. Adjust ?", "(Y or N)"}))) {
        return Aimed::no;
    }
    const double height = window.decTop - window.decBottom;
    const double width = window.raLeft > window.raRight ? window.raLeft - window.raRight
                                                        : window.raLeft + 24.0 - window.raRight;
    window.decTop = object.declination + height / 2.0;
    window.decBottom = object.declination - height / 2.0;
    window.raLeft = object.rightAscension + width / 2.0;
    if (window.raLeft >= 24.0) window.raLeft -= 24.0;
    window.raRight = object.rightAscension - width / 2.0;
    if (window.raRight < 0.0) window.raRight += 24.0;
    return Aimed::changed;
}

Aimed aimHorizon(const FoundObject& object, double& viewAzimuth) {
    if (belowHorizon(object)) return Aimed::no;
    if (apart(object.azimuth, viewAzimuth) < kInView) return Aimed::asIs;
    if (declines(showMessage({"Object is outside the", "current view area", "Adjust? (Y or N)"}))) {
        return Aimed::no;
    }
    for (int step = 0; step < kMostViewSteps && !(apart(object.azimuth, viewAzimuth) < kFacing);
         ++step) {
        viewAzimuth += kViewStep;
        if (viewAzimuth >= 360.0) viewAzimuth -= 360.0;
    }
    return Aimed::changed;
}

}  // namespace

int16_t findObject(const FindRequest& search, const FindAim& aim, FoundObject* chosen) {
    const std::optional<FoundObject> found = findByName(search);
    if (!found) return 0;
    const FoundObject& object = *found;
    if (chosen != nullptr) *chosen = object;

    double unusedView = 0.0;
    double& viewAzimuth = aim.viewAzimuth != nullptr ? *aim.viewAzimuth : unusedView;
    MapWindow unusedWindow;
    MapWindow& window = aim.window != nullptr ? *aim.window : unusedWindow;
    Aimed aimed = Aimed::no;
    switch (aim.mode) {
        case SkyDisplayMode::Horizon:
            aimed = aimHorizon(object, viewAzimuth);
            break;
        case SkyDisplayMode::Zenith:
            aimed = aimZenith(object, aim);
            break;
        case SkyDisplayMode::SkyMap:
            aimed = aimSkyMap(object, window);
            break;
        case SkyDisplayMode::OrbitTop:
            break;  // find runs on the sky displays only
    }
    if (aimed == Aimed::no) return 0;

    int16_t x = -1;
    int16_t y = -1;
    const double magnitude = object.code == kBrightLarge ? object.magnitude : 0.0;
    switch (aim.mode) {
        case SkyDisplayMode::Horizon:
            plotHorizon(object.altitude, object.azimuth, viewAzimuth, kPositionOnly, 0, x, y, 0, 0,
                        0.0);
            break;
        case SkyDisplayMode::Zenith:
            plotZenith(object.altitude, object.azimuth, kPositionOnly, 0, x, y, 0, 0, magnitude);
            break;
        default:
            plotSkyMap(object.rightAscension, object.declination, window, kPositionOnly, 0, x, y, 0,
                       0, 0.0);
            break;
    }
    pointerMoveTo(x, y);
    return aimed == Aimed::changed ? 2 : 1;
}
