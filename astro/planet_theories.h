// The planets' heliocentric places in the precise theory. The theory is VSOP87 (libnova), on the
// ICRS axes. Evaluating it afresh for eight planets costs more than the rest of a sky display's
// pass, and a clock stepping a month or more a pass asks for a new moment every pass. So the
// precise sky takes ERFA's Plan94, a short theory within some 100 arc seconds of VSOP87, and adds
// the difference between the two, which changes slowly: a table of it over the supported years,
// made when the program is built (astro/generator/), read by a cubic through four nodes.
// Positions in AU, velocities in AU a day; moments in dynamical time, days from J2000.
#pragma once

#include <array>

using PlanetVector = std::array<double, 3>;

// VSOP87's heliocentric position of planet `body` (1..8 except 3, the ObjectCodes; 9 Pluto
// comes from Meeus's theory).
PlanetVector vsop87Position(int body, double ttFromJ2000);

// Plan94's heliocentric position and velocity of planet `body` (1..8 except 3).
void plan94Motion(int body, double ttFromJ2000, PlanetVector& position, PlanetVector& velocity);

// The table's nodes lie at kFirstCorrectionNode + n * spacing, n = 0 .. nodes - 1, from before
// 1901 (less the light time from Neptune) to after 2100, for the planets whose spacing is not 0.
// The spacings keep Plan94 and the cubic within 0.2 arc seconds of VSOP87 as seen from the
// Earth at the planet's nearest.
constexpr double kFirstCorrectionNode = -36400.0;
constexpr double kCorrectionsSpan = 73500.0;
constexpr std::array<double, 9> kCorrectionSpacing{0.0,  8.0,  16.0, 0.0, 32.0,
                                                   64.0, 64.0, 64.0, 64.0};
constexpr int correctionNodes(int body) {
    return static_cast<int>(kCorrectionsSpan / kCorrectionSpacing[static_cast<unsigned>(body)]) + 1;
}

// One planet's table: VSOP87 less Plan94 at each node, three values (x, y, z) a node.
struct PlanetCorrections {
    int nodes = 0;
    const float* values = nullptr;
};
// By body index; made when the program is built.
extern const std::array<PlanetCorrections, 9> kPlanetCorrections;

// VSOP87's heliocentric position of planet `body` (1..8 except 3) as Plan94 and the table give
// it, with Plan94's velocity. False, and nothing filled, outside the table's years.
bool correctedPlan94(int body, double ttFromJ2000, PlanetVector& position, PlanetVector& velocity);
