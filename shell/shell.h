// The shell state: what start-up found and what lives for the whole run besides the settings.
#pragma once

#include <cstdint>
#include <string>

#include "astro/ephemeris.h"
#include "catalog/sky_object.h"

struct ShellState {
    int16_t multitaskerPresent = 0;  // multitasker version found at start-up; 0 when none
    std::string programDirectory;    // directory of the menu save files, ending in a separator
    std::string starFilePath;        // the catalogue directory + "starfile"
    std::string cometFilePath;       // the catalogue directory + "cometfil"
    int16_t breakCount = 0;          // times the Ctrl-Break handler has run
    uint8_t mouseButtonCount = 0;    // buttons the mouse driver reported at start-up
    SkyObject* starList = nullptr;   // head node of the loaded stars; the stars follow it
    int16_t starsLoaded = 0;         // stars the catalogue loader kept
    int16_t cometsLoaded = 0;        // comets the catalogue loader kept
    float brightestStar = 99.0f;     // smallest magnitude among the loaded stars; 99 when none
    float dimmestStar = -99.0f;      // largest magnitude among the loaded stars; -99 when none
    // The comets the catalogue loader kept, in file order; null when none.
    CometRecord* cometList = nullptr;
    // The program directory is the user's own data directory, made at the first menu save.
    bool programDirectoryMadeOnFirstSave = false;
    // The theory every display, table, pick and find takes its places from (ZENTAR_EPHEMERIS).
    Ephemeris ephemeris;
};

inline ShellState shellState;
