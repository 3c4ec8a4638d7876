#include "shell/place_choice.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "catalog/gazetteer.h"

namespace {

// A point given by its numbers is named after the nearest city when it lies this close to it.
constexpr double kSamePlaceKilometres = 30.0;

// "LAT,LON" as two decimal numbers and nothing else; false for anything else.
bool readPoint(const std::string& text, double& latitude, double& longitudeEast) {
    char tail = 0;
    return std::sscanf(text.c_str(), " %lf , %lf %c", &latitude, &longitudeEast, &tail) == 2;
}

}  // namespace

bool placeFromEnvironment(const char* const* environment, MenuSettings& settings) {
    static constexpr char kEntry[] = "ZENTAR_PLACE=";
    std::string value;
    for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, kEntry, sizeof kEntry - 1) == 0) {
            value = *entry + sizeof kEntry - 1;
            break;
        }
    }
    if (value.empty()) return true;

    double latitude = 0.0;
    double longitudeEast = 0.0;
    if (readPoint(value, latitude, longitudeEast)) {
        const bool onTheEarth = latitude > -90.0 && latitude < 90.0 && longitudeEast >= -180.0 &&
                                longitudeEast <= 180.0;
        const Place* nearest = onTheEarth ? nearestPlace(latitude, longitudeEast) : nullptr;
        if (nearest == nullptr) return false;
        putObserverAt(settings, *nearest);
        settings.latitude = latitude;
        settings.longitude = -longitudeEast;
        const double kilometres =
            kilometresBetween(latitude, longitudeEast, nearest->latitude, nearest->longitudeEast);
        if (kilometres > kSamePlaceKilometres) settings.placeName.clear();
        return true;
    }
    const auto found = findPlaces(value, 1);
    if (found.empty()) return false;
    putObserverAt(settings, *found.front());
    return true;
}
