#include "astro/catalogue_places.h"

#include "astro/ephemeris.h"

CatalogueFrame catalogueFrame(double dayNumber) {
    CatalogueFrame frame;
    if (precisePositions()) {
        frame.toDate = true;
        frame.precise = preciseCatalogueFrame(dayNumber);
    }
    return frame;
}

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
