// The places of catalogue objects (stars and deep-sky objects, given for the catalogue's
// equinox J2000) on the sky of a date: as they stand in the catalogue in the classic theory;
// precessed, with nutation and the annual aberration, in the precise one. The frame of a date is
// made by the theory (Ephemeris::catalogueFrame, astro/ephemeris.h).
#pragma once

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
