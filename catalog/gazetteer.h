// The gazetteer: the world's cities by name, with their place on the Earth and the zone of the
// time zone database that their clocks keep, for choosing the observer's place by name. The
// table is made at build time from Debian's libgeonames (the GeoNames cities of 15,000 people
// or more).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// One city. Names are in ASCII, as the PC's screen shows and its keyboard types them.
struct Place {
    const char* name;      // "Lisbon"
    const char* region;    // the state or province: "Lisbon District"
    const char* country;   // "Portugal"
    const char* zone;      // zone of the time zone database: "Europe/Lisbon"
    double latitude;       // degrees, positive north
    double longitudeEast;  // degrees, positive east (the program's longitude is positive west)
    uint32_t population;
};

// Every city of the gazetteer.
std::span<const Place> gazetteer();

// The cities whose name holds `query`, at most `limit` of them, best first: names equal to it,
// then names that begin with it, then the others, each group the most populous first. Case,
// blanks and punctuation are ignored ("st johns" finds St. John's). A part after a comma must
// be found in the region or the country ("Santiago, Chile"). An empty query finds nothing.
std::vector<const Place*> findPlaces(std::string_view query, size_t limit);

// The city nearest to `latitude` and `longitudeEast` (degrees, positive north and east), along
// the Earth's surface; null when the gazetteer is empty.
const Place* nearestPlace(double latitude, double longitudeEast);

// The distance in kilometres along the Earth's surface between two points (degrees, positive
// north and east).
double kilometresBetween(double latitude1, double longitudeEast1, double latitude2,
                         double longitudeEast2);
