#include "sky/pick_search.h"

#include "astro/body_position.h"
#include "astro/body_state.h"
#include "astro/pick_distance.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"

namespace {

// The phase value the Sun is picked with: shown as fully lit.
constexpr double kSunPhase = 180.0;

}  // namespace

SkyObject* nearestStar(SkyObject* head, double ra, double dec, double& distance) {
    distance = kNothingPicked;
    SkyObject* nearest = nullptr;
    if (head == nullptr) return nullptr;
    for (SkyObject* star = head->next; star != nullptr; star = star->next) {
        if (star->displayClass == kBlackOff) continue;
        const double d = pickDistance(ra, dec, star->rightAscension, star->declination);
        if (d < kPickReach && d < distance) {
            distance = d;
            nearest = star;
        }
    }
    return nearest;
}

ObjectCode nearestBody(const std::array<int16_t, 11>& showBody, double dayNumber, double ra,
                       double dec, double& distance, BodyPick& pick) {
    distance = kNothingPicked;
    ObjectCode nearest = -1;
    for (ObjectCode body = kSun; body <= kMoon; ++body) {
        if (body == kEarth || showBody[static_cast<size_t>(body)] == 0) continue;
        BodyState state;
        bodyPosition(body, dayNumber, state);
        double bodyRa = 0.0;
        double bodyDec = 0.0;
        eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, bodyRa, bodyDec);
        const double d = pickDistance(ra, dec, bodyRa, bodyDec);
        if (d < kPickReach && d < distance) {
            distance = d;
            nearest = body;
            pick.rightAscension = bodyRa;
            pick.declination = bodyDec;
            pick.phase = body == kSun ? kSunPhase : state.phaseAngle;
        }
    }
    return nearest;
}

OrbitPlaces orbitPlacesAt(double dayNumber) {
    OrbitPlaces places{};
    for (ObjectCode body = kMercury; body <= kPluto; ++body) {
        BodyState state;
        planetHeliocentric(body, dayNumber, state);
        places[static_cast<size_t>(body)] = {state.heliocentricLongitude, state.radiusVector};
    }
    return places;
}

ObjectCode nearestOrbitBody(const std::array<int16_t, 11>& showBody, double scale, double dayNumber,
                            const OrbitPlaces& places, double angle, double radius,
                            double& distance, BodyPick& pick) {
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
        planetPosition(nearest, dayNumber, state);
        eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, pick.rightAscension,
                             pick.declination);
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
