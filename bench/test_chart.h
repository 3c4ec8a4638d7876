// The chart the print and snapshot benchmarks work on, as the sky displays draw one: a few
// thousand stars of every colour on black, a horizon line and a circle, on the graphics screen
// the caller has entered (640 x 480).
#pragma once

#include <random>

#include "platform/graphics.h"

inline void drawTestChart() {
    std::mt19937 random(1991);
    std::uniform_int_distribution<int> x(0, 639);
    std::uniform_int_distribution<int> y(0, 448);
    std::uniform_int_distribution<int> colour(1, 15);
    for (int star = 0; star < 3000; ++star) pc::putPixel(x(random), y(random), colour(random));
    pc::setColour(8);
    pc::line(10, 449, 629, 449);
    pc::setColour(15);
    pc::circle(320, 240, 200);
}
