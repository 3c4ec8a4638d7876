#include "sky/map_window.h"

#include <cmath>

namespace {

double wrappedHours(double hours) {
    if (hours >= 24.0) return hours - 24.0;
    if (hours < 0.0) return hours + 24.0;
    return hours;
}

}  // namespace

double mapWidth(const MapWindow& window) {
    if (window.raLeft > window.raRight) return window.raLeft - window.raRight;
    return window.raLeft + 24.0 - window.raRight;
}

bool panLeft(MapWindow& window) {
    const double d = mapWidth(window) / 5.0;
    window.raLeft = wrappedHours(window.raLeft + d);
    window.raRight = wrappedHours(window.raRight + d);
    return true;
}

bool panRight(MapWindow& window) {
    const double d = mapWidth(window) / 5.0;
    window.raLeft = wrappedHours(window.raLeft - d);
    window.raRight = wrappedHours(window.raRight - d);
    return true;
}

bool panUp(MapWindow& window) {
    const double d = (window.decTop - window.decBottom) / 5.0;
    window.decTop += d;
    window.decBottom += d;
    if (window.decTop >= 90.0) {
        const double k = std::trunc(window.decTop - 90.0);
        window.decTop -= k;
        window.decBottom -= k;
    }
    return true;
}

bool panDown(MapWindow& window) {
    const double d = (window.decTop - window.decBottom) / 5.0;
    window.decTop -= d;
    window.decBottom -= d;
    if (window.decBottom <= -90.0) {
        const double k = std::trunc(window.decBottom + 90.0);
        window.decTop -= k;
        window.decBottom -= k;
    }
    return true;
}

bool zoomIn(MapWindow& window) {
    const double height = window.decTop - window.decBottom;
    if (!(std::fabs(height) > 0.5)) return false;
    const double d = 0.1 * height;
    const double e = 0.1 * mapWidth(window);
    window.decTop -= d;
    window.decBottom += d;
    window.raLeft = wrappedHours(window.raLeft - e);
    window.raRight = wrappedHours(window.raRight + e);
    return true;
}

bool zoomOut(MapWindow& window) {
    const double height = window.decTop - window.decBottom;
    if (!(std::fabs(height) < 180.0)) return false;
    const double d = 0.1 * height;
    if (!(window.decTop + d <= 90.0 && window.decBottom - d >= -90.0)) return false;
    const double e = 0.1 * mapWidth(window);
    window.decTop += d;
    window.decBottom -= d;
    window.raLeft = wrappedHours(window.raLeft + e);
    window.raRight = wrappedHours(window.raRight - e);
    return true;
}

bool toggleFullMap(MapWindow& window, double aspectRatio) {
    if (fullMapState.fullMapShown == 0) {
        fullMapState.savedWindow = window;
        window = MapWindow{23.99, 0.0, 180.0 / aspectRatio, -180.0 / aspectRatio};
        fullMapState.fullMapShown = 1;
    } else {
        window = fullMapState.savedWindow;
        fullMapState.fullMapShown = 0;
    }
    return true;
}
