// The seam between the engine's two theories: the one place where the choice between the
// program's own classic theory (astro/sun_planets.h, astro/moon.h, astro/sidereal_time.h) and
// the precise theory (astro/precise_ephemeris.h) is made. The shell chooses the theory once at
// start-up and hands it to every display, table, pick and find in an Observation (or an
// Ephemeris); the theories themselves know nothing of each other or of this choice, so two
// theories can be used side by side. Angles in degrees, right ascension and sidereal time in
// hours, distances in AU, day numbers in days since Jan 0 1980; latitude positive north,
// longitude positive west, azimuth from north through east.
#pragma once

#include "astro/body_state.h"
#include "astro/catalogue_places.h"
#include "astro/transforms.h"

enum class EphemerisTheory {
    // The program's own low-precision theory of mean elements, with the fixed obliquity and the
    // linear sidereal time: the positions, tables and pictures the program always had.
    Classic,
    // Positions to about an arc second: VSOP87 planets and Pluto (libnova), the Moon and the
    // Earth (ERFA), light time, aberration, precession and nutation; apparent sidereal time;
    // places on the sky seen from the observer's place; catalogue objects brought to the date.
    Precise,
};

// Right ascension (hours 0..24) and declination (degrees) of a place on the sky.
struct EquatorialPlace {
    double rightAscension = 0;
    double declination = 0;
};

// Altitude (degrees above the horizon) and azimuth (degrees from north through east).
struct HorizontalPlace {
    double altitude = 0;
    double azimuth = 0;
};

struct Observation;

// Every place, distance, phase, magnitude and sidereal time of the Sun, the Moon and the planets,
// and the place of date of a catalogue object, by one theory. Body indices are the ObjectCodes
// 0 Sun, 1 Mercury .. 9 Pluto, 10 Moon.
class Ephemeris {
  public:
    constexpr Ephemeris() = default;
    constexpr explicit Ephemeris(EphemerisTheory theory) : theory_(theory) {}

    EphemerisTheory theory() const { return theory_; }
    bool precise() const { return theory_ == EphemerisTheory::Precise; }

    // Greenwich sidereal time, hours 0..24, at `gmtHours` of `dayNumber`: the classic linear
    // one (greenwichSiderealTime) or the apparent one of the precise theory.
    double greenwichSiderealTime(double gmtHours, double dayNumber) const;

    // GMT decimal hours 0..24 at which Greenwich sidereal time reaches `greenwichSidereal` on
    // the day whose 0 h GMT has day number `dayNumberAt0h` (gmtFromGreenwichSidereal), or in
    // the precise theory on the GMT day that holds it.
    double gmtFromGreenwichSidereal(double greenwichSidereal, double dayNumberAt0h) const;

    // The position of body `body` (0..10 except 3) at `dayNumber` seen from the Earth's centre:
    // classic, the Sun's, the Moon's or a planet's position with its right ascension and
    // declination by eclipticToEquatorial; precise, what precisePosition fills.
    void bodyPosition(int body, double dayNumber, BodyState& state) const;

    // Right ascension and declination of the body whose position `state` holds (from
    // bodyPosition at the observation's day number) seen from the observer's place: the
    // state's own in the classic theory, corrected for the parallax in the precise one.
    EquatorialPlace seenFrom(const BodyState& state, const Observation& observation) const;

    // Heliocentric longitude and distance from the Sun of planet `body` (1..9, the Earth
    // included): fills heliocentricLongitude and radiusVector (planetHeliocentric).
    void planetHeliocentric(int body, double dayNumber, BodyState& state) const;

    // Height above the ecliptic (AU) of planet `body` (1..9; the Earth's is 0) at `dayNumber`.
    double heightAboveEcliptic(int body, double dayNumber) const;

    // Distances of body `body` (0..9) from the Sun and from the Earth: fills distanceFromSun
    // and distanceFromEarth (bodyDistances; the precise theory's are the true distances).
    void bodyDistances(int body, double dayNumber, BodyState& state) const;

    // Apparent visual magnitude of body `body` (0..10) at `dayNumber` (bodyMagnitude).
    double bodyMagnitude(int body, double dayNumber) const;

    // What brings the catalogue's places to the sky of `dayNumber`'s date: nothing in the
    // classic theory, precession, nutation and aberration in the precise one.
    CatalogueFrame catalogueFrame(double dayNumber) const;

    // Whether the rise and set of every body are refined with its place at the GMT day of the
    // event (precise), or only the Moon's, the others at the local date (classic).
    bool followsEveryBodyToItsEventDay() const { return precise(); }

  private:
    EphemerisTheory theory_ = EphemerisTheory::Classic;
};

// The observer and the moment that a display, a table, pick mode or find computes its places
// for, and the theory they come from: what the shell's choice travels in.
struct Observation {
    Ephemeris ephemeris;
    double latitude = 0;   // degrees, positive north
    double longitude = 0;  // degrees, positive west
    double dayNumber = 0;  // days since Jan 0 1980
    double gmtHours = 0;   // GMT decimal hours of the same moment
};

// The horizon frame of the observation (horizonFrame with its theory's sidereal time).
HorizonFrame horizonFrame(const Observation& observation);

// Altitude and azimuth of the point at `place` for the observation (equatorialToHorizontal).
HorizontalPlace toHorizontal(const Observation& observation, const EquatorialPlace& place);

// Right ascension and declination of the point at `place` for the observation
// (horizontalToEquatorial).
EquatorialPlace toEquatorial(const Observation& observation, const HorizontalPlace& place);

// Where body `body` (0..10 except 3) stands for the observation: its position (bodyPosition),
// seen from the observer's place.
struct BodySighting {
    BodyState state;          // the position seen from the Earth's centre
    EquatorialPlace sky;      // seen from the observer's place
    HorizontalPlace horizon;  // the same place in the observer's horizon
};
BodySighting sightBody(const Observation& observation, int body);
