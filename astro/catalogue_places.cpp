#include "astro/catalogue_places.h"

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
