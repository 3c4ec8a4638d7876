#include "astro/planet_theories.h"

#include <cstddef>

bool correctedPlan94(int body, double ttFromJ2000, PlanetVector& position, PlanetVector& velocity) {
    const PlanetCorrections& table = kPlanetCorrections[static_cast<size_t>(body)];
    const double scaled =
        (ttFromJ2000 - kFirstCorrectionNode) / kCorrectionSpacing[static_cast<size_t>(body)];
    // The four nodes around the moment: first .. first + 3 must all be in the table.
    if (!(scaled >= 1.0 && scaled < static_cast<double>(table.nodes - 2))) return false;
    const int first = static_cast<int>(scaled) - 1;
    plan94Motion(body, ttFromJ2000, position, velocity);
    // Lagrange's cubic through the nodes at -1, 0, 1, 2, at x (0..1) past node 1.
    const double x = scaled - static_cast<double>(first + 1);
    const std::array<double, 4> weights{
        -x * (x - 1.0) * (x - 2.0) / 6.0, (x + 1.0) * (x - 1.0) * (x - 2.0) / 2.0,
        -(x + 1.0) * x * (x - 2.0) / 2.0, (x + 1.0) * x * (x - 1.0) / 6.0};
    const float* node = table.values + 3 * first;
    for (size_t k = 0; k < 4; ++k, node += 3) {
        for (size_t axis = 0; axis < 3; ++axis) position[axis] += weights[k] * node[axis];
    }
    return true;
}
