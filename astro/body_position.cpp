#include "astro/body_position.h"

#include "astro/moon.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"
#include "catalog/object_code.h"

void bodyPosition(int body, double dayNumber, BodyState& state) {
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
