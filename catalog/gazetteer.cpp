#include "catalog/gazetteer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace {

constexpr double kEarthRadiusKilometres = 6371.0;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The letters and digits of `text`, in lower case: what a search compares.
std::string searchKey(std::string_view text) {
    std::string key;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0) key += static_cast<char>(std::tolower(byte));
    }
    return key;
}

// How well a name matches: 0 equal, 1 begins with the query, 2 holds it, 3 not at all.
int matchRank(const std::string& name, const std::string& query) {
    const size_t at = name.find(query);
    if (at == std::string::npos) return 3;
    if (at > 0) return 2;
    return name.size() == query.size() ? 0 : 1;
}

}  // namespace

std::vector<const Place*> findPlaces(std::string_view query, size_t limit) {
    const size_t comma = query.find(',');
    const std::string name = searchKey(query.substr(0, comma));
    const std::string qualifier =
        comma == std::string_view::npos ? std::string() : searchKey(query.substr(comma + 1));
    struct Match {
        int rank;
        const Place* place;
    };
    std::vector<Match> matches;
    if (name.empty()) return {};
    for (const Place& place : gazetteer()) {
        const int rank = matchRank(searchKey(place.name), name);
        if (rank == 3) continue;
        if (!qualifier.empty() && searchKey(place.region).find(qualifier) == std::string::npos &&
            searchKey(place.country).find(qualifier) == std::string::npos) {
            continue;
        }
        matches.push_back({rank, &place});
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.place->population > b.place->population;
    });
    std::vector<const Place*> found;
    for (size_t i = 0; i < matches.size() && i < limit; ++i) found.push_back(matches[i].place);
    return found;
}

double kilometresBetween(double latitude1, double longitudeEast1, double latitude2,
                         double longitudeEast2) {
    // The haversine formula, sound for short distances as for long ones.
    const double phi1 = latitude1 * kRadiansPerDegree;
    const double phi2 = latitude2 * kRadiansPerDegree;
    const double halfDeltaPhi = (phi2 - phi1) / 2.0;
    const double halfDeltaLambda = (longitudeEast2 - longitudeEast1) * kRadiansPerDegree / 2.0;
    const double a =
        std::sin(halfDeltaPhi) * std::sin(halfDeltaPhi) +
        std::cos(phi1) * std::cos(phi2) * std::sin(halfDeltaLambda) * std::sin(halfDeltaLambda);
    return 2.0 * kEarthRadiusKilometres * std::asin(std::min(1.0, std::sqrt(a)));
}

const Place* nearestPlace(double latitude, double longitudeEast) {
    const Place* nearest = nullptr;
    double nearestKilometres = 0.0;
    for (const Place& place : gazetteer()) {
        const double kilometres =
            kilometresBetween(latitude, longitudeEast, place.latitude, place.longitudeEast);
        if (nearest == nullptr || kilometres < nearestKilometres) {
            nearest = &place;
            nearestKilometres = kilometres;
        }
    }
    return nearest;
}
