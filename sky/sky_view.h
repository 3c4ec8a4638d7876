// What the projections and the star shading take from the settings of the sky display that
// runs, set from its request when it starts.
#pragma once

struct SkyView {
    double zenithViewAngle = 45.0;     // degrees: the Zenith display shows what stands higher
    double brightestMagnitude = 99.0;  // the brightest star loaded: the lightest grey
    double faintestMagnitude = 4.2;    // the dim stars' cut-off: from here on the darkest grey
};
inline SkyView skyView;
