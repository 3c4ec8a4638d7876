#include "astro/catalogue_places.h"

#include <cmath>

#include "astro/angles.h"

void catalogueToDate(const CatalogueFrame& frame, double rightAscension, double declination,
                     double& ofDateRightAscension, double& ofDateDeclination) {
    if (!frame.toDate) {
        ofDateRightAscension = rightAscension;
        ofDateDeclination = declination;
        return;
    }
    preciseCatalogueToDate(frame.precise, rightAscension, declination, ofDateRightAscension,
                           ofDateDeclination);
}

CataloguePlace cataloguePlace(double rightAscension, double declination) {
    const double alpha = rightAscension * kDegreesPerHour * kDegreesToRadians;
    const double delta = declination * kDegreesToRadians;
    const double cosDelta = std::cos(delta);
    return {rightAscension,
            declination,
            {cosDelta * std::cos(alpha), cosDelta * std::sin(alpha), std::sin(delta)}};
}

CataloguePlace catalogueToDate(const CatalogueFrame& frame, const CataloguePlace& place) {
    if (!frame.toDate) return place;
    CataloguePlace ofDate;
    preciseCatalogueToDate(frame.precise, place.direction, ofDate.rightAscension,
                           ofDate.declination, ofDate.direction);
    return ofDate;
}
