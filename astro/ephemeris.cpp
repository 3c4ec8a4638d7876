#include "astro/ephemeris.h"

#include "astro/body_position.h"
#include "astro/precise_ephemeris.h"
#include "astro/sidereal_time.h"
#include "astro/sun_planets.h"
#include "catalog/object_code.h"

double Ephemeris::greenwichSiderealTime(double gmtHours, double dayNumber) const {
    if (precise()) return preciseGreenwichSiderealTime(dayNumber);
    return ::greenwichSiderealTime(gmtHours, dayNumber);
}

double Ephemeris::gmtFromGreenwichSidereal(double greenwichSidereal, double dayNumberAt0h) const {
    if (precise()) return preciseGmtFromGreenwichSidereal(greenwichSidereal, dayNumberAt0h);
    return ::gmtFromGreenwichSidereal(greenwichSidereal, dayNumberAt0h);
}

void Ephemeris::bodyPosition(int body, double dayNumber, BodyState& state) const {
    if (precise()) {
        precisePosition(body, dayNumber, state);
        return;
    }
    ::bodyPosition(body, dayNumber, state);
}

EquatorialPlace Ephemeris::seenFrom(const BodyState& state, const Observation& observation) const {
    EquatorialPlace place{state.rightAscension, state.declination};
    if (precise()) {
        preciseTopocentric(state, observation.latitude, observation.longitude,
                           observation.dayNumber, place.rightAscension, place.declination);
    }
    return place;
}

void Ephemeris::planetHeliocentric(int body, double dayNumber, BodyState& state) const {
    if (precise()) {
        preciseHeliocentric(body, dayNumber, state);
        return;
    }
    ::planetHeliocentric(body, dayNumber, state);
}

double Ephemeris::heightAboveEcliptic(int body, double dayNumber) const {
    if (body == kEarth || body < kMercury || body > kPluto) return 0.0;
    BodyState state;
    if (precise()) {
        precisePosition(body, dayNumber, state);
    } else {
        planetPosition(body, dayNumber, state);
    }
    return state.heightAboveEcliptic;
}

void Ephemeris::bodyDistances(int body, double dayNumber, BodyState& state) const {
    if (precise()) {
        preciseDistances(body, dayNumber, state);
        return;
    }
    ::bodyDistances(body, dayNumber, state);
}

double Ephemeris::bodyMagnitude(int body, double dayNumber) const {
    if (precise()) return preciseMagnitude(body, dayNumber);
    return ::bodyMagnitude(body, dayNumber);
}

CatalogueFrame Ephemeris::catalogueFrame(double dayNumber) const {
    CatalogueFrame frame;
    if (precise()) {
        frame.toDate = true;
        frame.precise = preciseCatalogueFrame(dayNumber);
    }
    return frame;
}

HorizonFrame horizonFrame(const Observation& observation) {
    const double greenwich =
        observation.ephemeris.greenwichSiderealTime(observation.gmtHours, observation.dayNumber);
    return horizonFrameAt(observerSiderealTime(greenwich, observation.longitude),
                          observation.latitude);
}

HorizontalPlace toHorizontal(const Observation& observation, const EquatorialPlace& place) {
    HorizontalPlace horizontal;
    frameToHorizontal(horizonFrame(observation), place.rightAscension,
                      declinationTerms(place.declination), horizontal.altitude, horizontal.azimuth);
    return horizontal;
}

EquatorialPlace toEquatorial(const Observation& observation, const HorizontalPlace& place) {
    EquatorialPlace equatorial;
    frameToEquatorial(horizonFrame(observation), place.altitude, place.azimuth,
                      equatorial.rightAscension, equatorial.declination);
    return equatorial;
}

BodySighting sightBody(const Observation& observation, int body) {
    BodySighting sighting;
    observation.ephemeris.bodyPosition(body, observation.dayNumber, sighting.state);
    sighting.sky = observation.ephemeris.seenFrom(sighting.state, observation);
    sighting.horizon = toHorizontal(observation, sighting.sky);
    return sighting;
}
