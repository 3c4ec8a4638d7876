#include "shell/sky_map_window.h"

#include <cmath>

#include "astro/angles.h"

namespace {

constexpr double kHoursInDay = 24.0;

// Whole units and truncated minutes of a value. A value a rounding error short of a whole
// minute (5h 20m comes back as 5.33333...) keeps that minute, so that an unchanged window
// gives back the settings it came from.
void splitMinutes(double value, int16_t& whole, int16_t& minutes) {
    constexpr double kMinuteTolerance = 1e-6;
    const double totalMinutes = value * 60.0 + kMinuteTolerance;
    whole = static_cast<int16_t>(std::trunc(totalMinutes / 60.0));
    minutes = static_cast<int16_t>(std::trunc(totalMinutes - whole * 60.0));
}

}  // namespace

MapWindow mapWindowFromSettings(const MenuSettings& settings, double aspectRatio) {
    const double centreRa = settings.mapCenterRaHours + settings.mapCenterRaMinutes / 60.0;
    double centreDec = settings.mapCenterDecDegrees + settings.mapCenterDecMinutes / 60.0;
    if (settings.mapCenterDecSign == '-') centreDec = -centreDec;
    const double width = settings.mapWidthHours + settings.mapWidthMinutes / 60.0;
    const double height = 15.0 * width / aspectRatio;
    return MapWindow{
        .raLeft = wrapAngle(centreRa + width / 2, kHoursInDay),
        .raRight = wrapAngle(centreRa - width / 2 + kHoursInDay, kHoursInDay),
        .decTop = centreDec + height / 2,
        .decBottom = centreDec - height / 2,
    };
}

void storeMapWindow(const MapWindow& window, MenuSettings& settings) {
    double centreRa = 0;
    double width = 0;
    if (window.raLeft > window.raRight) {
        centreRa = (window.raLeft + window.raRight) / 2;
        width = window.raLeft - window.raRight;
    } else {
        centreRa = (window.raLeft + kHoursInDay + window.raRight) / 2;
        width = window.raLeft + kHoursInDay - window.raRight;
    }
    centreRa = wrapAngle(centreRa, kHoursInDay);
    width = wrapAngle(width, kHoursInDay);
    double centreDec = (window.decTop + window.decBottom) / 2;

    splitMinutes(centreRa, settings.mapCenterRaHours, settings.mapCenterRaMinutes);
    settings.mapCenterDecSign = '+';
    if (centreDec < 0) {
        settings.mapCenterDecSign = '-';
        centreDec = -centreDec;
    }
    splitMinutes(centreDec, settings.mapCenterDecDegrees, settings.mapCenterDecMinutes);
    splitMinutes(width, settings.mapWidthHours, settings.mapWidthMinutes);
}
