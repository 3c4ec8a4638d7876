#include "sky/pick_search.h"

#include "astro/body_state.h"
#include "astro/pick_distance.h"
#include "astro/transforms.h"

namespace {

// The phase value the Sun is picked with: shown as fully lit.
constexpr double kSunPhase = 180.0;

}  // namespace

SkyObject* nearestStar(SkyObject* head, double ra, double dec, double& distance) {
    return nearestStar(head, CatalogueFrame{}, ra, dec, distance);
}

SkyObject* nearestStar(SkyObject* head, const CatalogueFrame& frame, double ra, double dec,
                       double& distance) {
    distance = kNothingPicked;
    SkyObject* nearest = nullptr;
    if (head == nullptr) return nullptr;
    for (SkyObject* star = head->next; star != nullptr; star = star->next) {
        if (star->displayClass == kBlackOff) continue;
        double starRa = 0.0;
        double starDec = 0.0;
        catalogueToDate(frame, star->rightAscension, star->declination, starRa, starDec);
        const double d = pickDistance(ra, dec, starRa, starDec);
        if (d < kPickReach && d < distance) {
            distance = d;
            nearest = star;
        }
    }
    return nearest;
}

ObjectCode nearestBody(const std::array<int16_t, 11>& showBody, double dayNumber, double ra,
                       double dec, double& distance, BodyPick& pick) {
    Observation observation;
    observation.dayNumber = dayNumber;
    return nearestBody(observation, false, showBody, ra, dec, distance, pick);
}

ObjectCode nearestBody(const Observation& observation, bool fromGround,
                       const std::array<int16_t, 11>& showBody, double ra, double dec,
                       double& distance, BodyPick& pick) {
    distance = kNothingPicked;
    ObjectCode nearest = -1;
    for (ObjectCode body = kSun; body <= kMoon; ++body) {
        if (body == kEarth || showBody[static_cast<size_t>(body)] == 0) continue;
        BodyState state;
        observation.ephemeris.bodyPosition(body, observation.dayNumber, state);
        const EquatorialPlace seen = observation.ephemeris.seenFrom(state, observation);
        const EquatorialPlace measured =
            fromGround ? seen : EquatorialPlace{state.rightAscension, state.declination};
        const double d = pickDistance(ra, dec, measured.rightAscension, measured.declination);
        if (d < kPickReach && d < distance) {
            distance = d;
            nearest = body;
            pick.rightAscension = state.rightAscension;
            pick.declination = state.declination;
            pick.seen = seen;
            pick.phase = body == kSun ? kSunPhase : state.phaseAngle;
        }
    }
    return nearest;
}

OrbitPlaces orbitPlacesAt(double dayNumber) {
    return orbitPlacesAt(Ephemeris{}, dayNumber);
}

OrbitPlaces orbitPlacesAt(const Ephemeris& ephemeris, double dayNumber) {
    OrbitPlaces places{};
    for (ObjectCode body = kMercury; body <= kPluto; ++body) {
        BodyState state;
        ephemeris.planetHeliocentric(body, dayNumber, state);
        places[static_cast<size_t>(body)] = {state.heliocentricLongitude, state.radiusVector};
    }
    return places;
}

ObjectCode nearestOrbitBody(const std::array<int16_t, 11>& showBody, double scale, double dayNumber,
                            const OrbitPlaces& places, double angle, double radius,
                            double& distance, BodyPick& pick) {
    return nearestOrbitBody(Ephemeris{}, showBody, scale, dayNumber, places, angle, radius,
                            distance, pick);
}

ObjectCode nearestOrbitBody(const Ephemeris& ephemeris, const std::array<int16_t, 11>& showBody,
                            double scale, double dayNumber, const OrbitPlaces& places, double angle,
                            double radius, double& distance, BodyPick& pick) {
    distance = kNothingPicked;
    ObjectCode nearest = -1;
    for (ObjectCode body = kSun; body <= kPluto; ++body) {
        if (showBody[static_cast<size_t>(body)] == 0) continue;
        const OrbitPlace& place = places[static_cast<size_t>(body)];
        const double d = orbitPickDistance(angle, radius, place.angle, place.radius, scale);
        if (d < kPickReach && d < distance) {
            distance = d;
            nearest = body;
        }
    }
    if (nearest == -1) return nearest;
    const OrbitPlace& place = places[static_cast<size_t>(nearest)];
    pick.orbitAngle = place.angle;
    pick.orbitRadius = place.radius;
    if (nearest == kEarth) {
        pick.rightAscension = 0.0;
        pick.declination = 0.0;
        pick.phase = 0.0;
    } else if (nearest == kSun) {
        eclipticToEquatorial(0.0, 0.0, pick.rightAscension, pick.declination);
    } else {
        BodyState state;
        ephemeris.bodyPosition(nearest, dayNumber, state);
        pick.rightAscension = state.rightAscension;
        pick.declination = state.declination;
        pick.phase = state.phaseAngle;
    }
    return nearest;
}

PickWinner pickWinner(double starDistance, double bodyDistance, double cometDistance) {
    if (!(bodyDistance < starDistance) && !(cometDistance < starDistance)) {
        return PickWinner::star;
    }
    return cometDistance <= bodyDistance ? PickWinner::comet : PickWinner::body;
}
