// Loading the comet file and the star file at start-up, under the title screen: the progress
// lines, the signal and the pauses, and the ends of the program on a file it cannot use.
#pragma once

#include <cstdint>
#include <string>

#include "catalog/sky_object.h"

// Reads the comet file at `path` and returns its comets in file order (null when none), with
// shellState.cometsLoaded set to their number. A missing file gives no comets and no message. A
// periodic comet with an eccentricity of 1 or more ends the program with exit code 255 after
// printing its line and "Eccentricity must be less 1.0" on standard output.
CometRecord* loadComets(const std::string& path);

// Loads the comet file and then the star file, writing the progress on the graphics title
// screen, and returns the head node of the star list: the objects follow it in file order
// (readStarRecords gives the rules). Sets `starsLoaded`, shellState.cometList,
// shellState.cometsLoaded, brightestStar and dimmestStar. Waits 3 seconds after the last line
// unless `skipStartupPauses`. A star file of another revision ends the program with exit code
// -999 after a message on the error output; a missing one gives an empty list after
// "STARFILE. not found" and the signal five times; running out of memory sounds it three times.
SkyObject* loadCatalogues(const std::string& cometFilePath, const std::string& starFilePath,
                          int16_t& starsLoaded, int16_t skipStartupPauses,
                          double starMagnitudeLimit, int16_t starCountLimit);
