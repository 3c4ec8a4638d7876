// The places of catalogue objects (stars and deep-sky objects, given for the catalogue's
// equinox J2000) on the sky of a date: as they stand in the catalogue in the classic theory;
// precessed, with nutation and the annual aberration, in the precise one. The frame of a date is
// made by the theory (Ephemeris::catalogueFrame, astro/ephemeris.h).
#pragma once

#include <array>

#include "astro/precise_ephemeris.h"

// What a display computes once to bring its whole catalogue to one date.
struct CatalogueFrame {
    bool toDate = false;  // false: the catalogue's places are used as they stand
    PreciseCatalogueFrame precise{};
};

// The place on the sky of `frame`'s date (right ascension in hours, declination in degrees) of
// the catalogue object at `rightAscension` (hours) and `declination` (degrees).
void catalogueToDate(const CatalogueFrame& frame, double rightAscension, double declination,
                     double& ofDateRightAscension, double& ofDateDeclination);

// A catalogue object's place with its direction as a unit vector (x towards 0 h on the equator,
// y towards 6 h, z towards the north celestial pole), for a display that takes the places of
// date of its whole catalogue again and again as its clock runs.
struct CataloguePlace {
    double rightAscension = 0.0;  // hours
    double declination = 0.0;     // degrees
    std::array<double, 3> direction{1.0, 0.0, 0.0};
};

// The place at `rightAscension` (hours) and `declination` (degrees), with its direction
// (cos d cos a, cos d sin a, sin d).
CataloguePlace cataloguePlace(double rightAscension, double declination);

// The place of `frame`'s date of the catalogue object at `place`, the very place
// catalogueToDate gives, with its direction: in the classic theory the place as it stands; in
// the precise one the direction the place was computed from, which is the place's own to within
// rounding.
CataloguePlace catalogueToDate(const CatalogueFrame& frame, const CataloguePlace& place);
