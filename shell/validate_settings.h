// The check of the settings before every display.
#pragma once

// Lists every value no display can work with on a cleared text screen, with one prompt and one
// signal, and waits for a key or a click; pulls the zenith angle, the map declination and the map
// width quietly into range. Returns 0 when the settings may be used, -1 when an error was shown.
int validateSettings();
