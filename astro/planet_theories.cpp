#include "astro/planet_theories.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/jupiter.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/pluto.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

#include <cmath>

namespace {

// By body index; the Earth is ERFA's EPV00, elsewhere.
using HeliocentricTheory = void (*)(double, ln_helio_posn*);
constexpr std::array<HeliocentricTheory, 10> kHeliocentricTheories{
    nullptr,
    ln_get_mercury_helio_coords,
    ln_get_venus_helio_coords,
    nullptr,
    ln_get_mars_helio_coords,
    ln_get_jupiter_helio_coords,
    ln_get_saturn_helio_coords,
    ln_get_uranus_helio_coords,
    ln_get_neptune_helio_coords,
    ln_get_pluto_helio_coords,
};

}  // namespace

// The J2000 ecliptic of VSOP87 and of Meeus's Pluto turned onto the ICRS axes: the obliquity at
// J2000 (the frame bias between the two, 0.02 arc seconds, is left out).
PlanetVector vsop87Position(int body, double ttFromJ2000) {
    ln_helio_posn place{};
    kHeliocentricTheories[static_cast<size_t>(body)](ERFA_DJ00 + ttFromJ2000, &place);
    const double longitude = place.L * ERFA_DD2R;
    const double latitude = place.B * ERFA_DD2R;
    const double inPlane = place.R * std::cos(latitude);
    const PlanetVector ecliptic{inPlane * std::cos(longitude), inPlane * std::sin(longitude),
                                place.R * std::sin(latitude)};
    const double obliquity = eraObl06(ERFA_DJ00, 0.0);
    const double c = std::cos(obliquity);
    const double s = std::sin(obliquity);
    return {ecliptic[0], c * ecliptic[1] - s * ecliptic[2], s * ecliptic[1] + c * ecliptic[2]};
}

void plan94Motion(int body, double ttFromJ2000, PlanetVector& position, PlanetVector& velocity) {
    double motion[2][3];
    eraPlan94(ERFA_DJ00, ttFromJ2000, body, motion);
    for (size_t axis = 0; axis < 3; ++axis) {
        position[axis] = motion[0][axis];
        velocity[axis] = motion[1][axis];
    }
}
