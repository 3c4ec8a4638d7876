// The records of the loaded catalogues: SkyObject, one object of the star file, and CometRecord,
// one comet of the comet file. Both lists are singly linked and live until the program ends.
#pragma once

#include <cstdint>
#include <string>

// One loaded catalogue object. Its names, type and spectral type stay in the star file and are
// read again by `recordIndex`. The star list begins with a head node whose own fields carry
// nothing; its `next` is the first object, and the objects follow in file order.
struct SkyObject {
    int16_t recordIndex = 0;   // number of its record in the star file, skipped records counted
    int8_t displayClass = 0;   // brightness class: 11 bright, 12 medium, 13 dim, 14 off
    float rightAscension = 0;  // hours
    float declination = 0;     // degrees
    float magnitude = 0;       // visual magnitude
    int16_t screenX = -1;      // where it was last drawn; -1 when not drawn
    int16_t screenY = -1;
    SkyObject* next = nullptr;  // null at the end of the list
};

// One comet. The comet list has no head node: its first element is the first comet of the
// file, in file order. Angles in degrees, distances in AU, times in (decimal) years.
struct CometRecord {
    int8_t kind = 16;                  // ObjectCode: 16 periodic, 17 parabolic
    double perihelionYear = 0.0;       // time of perihelion as a decimal year
    double perihelionLongitude = 0.0;  // longitude of perihelion: node + argument of perihelion
    double nodeLongitude = 0.0;        // longitude of the ascending node
    double periodYears = 0.0;          // periodic comets; 0 for parabolic ones
    double semiMajorAxis = 0.0;        // periodic comets; 0 for parabolic ones
    double eccentricity = 0.0;         // periodic comets, below 1; 0 for parabolic ones
    double inclination = 0.0;
    double perihelionDistance = 0.0;  // parabolic comets; 0 for periodic ones
    std::string name;                 // one word of at most 21 characters
    int16_t screenX = -1;             // where it was last drawn; -1 when not drawn
    int16_t screenY = -1;
    CometRecord* next = nullptr;  // null at the end of the list
};
