#include "astro/body_position.h"

#include "astro/ephemeris.h"
#include "astro/moon.h"
#include "astro/precise_ephemeris.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"
#include "catalog/object_code.h"

void bodyPosition(int body, double dayNumber, BodyState& state) {
    if (precisePositions()) {
        precisePosition(body, dayNumber, state);
        return;
    }
    if (body == kSun) {
        sunPosition(dayNumber, state);
    } else if (body == kMoon) {
        moonPosition(dayNumber, state);
    } else {
        planetPosition(body, dayNumber, state);
    }
    eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, state.rightAscension,
                         state.declination);
}

void bodyEquatorialSeenFrom(const BodyState& state, double latitude, double longitude,
                            double dayNumber, double& rightAscension, double& declination) {
    if (precisePositions()) {
        preciseTopocentric(state, latitude, longitude, dayNumber, rightAscension, declination);
        return;
    }
    rightAscension = state.rightAscension;
    declination = state.declination;
}

void bodyHorizontal(const BodyState& state, double latitude, double longitude, double dayNumber,
                    double gmtHours, double& altitude, double& azimuth) {
    double rightAscension = 0.0;
    double declination = 0.0;
    bodyEquatorialSeenFrom(state, latitude, longitude, dayNumber, rightAscension, declination);
    equatorialToHorizontal(rightAscension, declination, latitude, longitude, dayNumber, gmtHours,
                           altitude, azimuth);
}
