// ObjectCode: the numbering of the objects that can be drawn, shared by the engine, the tables
// and the displays, with the constant tables keyed by it and the size-comparison objects.
#pragma once

#include <array>
#include <cstdint>

// 0 Sun, 1 Mercury .. 9 Pluto, 10 Moon (also the body indices of the engine and of the
// body-selection flags), 11..14 the brightness classes of catalogue objects (15 unused),
// 16 periodic comet, 17 parabolic comet. Stored in 8 bits in CometRecord and SkyObject.
using ObjectCode = int16_t;

inline constexpr ObjectCode kSun = 0;
inline constexpr ObjectCode kMercury = 1;
inline constexpr ObjectCode kVenus = 2;
inline constexpr ObjectCode kEarth = 3;
inline constexpr ObjectCode kMars = 4;
inline constexpr ObjectCode kJupiter = 5;
inline constexpr ObjectCode kSaturn = 6;
inline constexpr ObjectCode kUranus = 7;
inline constexpr ObjectCode kNeptune = 8;
inline constexpr ObjectCode kPluto = 9;
inline constexpr ObjectCode kMoon = 10;

// The brightness classes of catalogue objects, named as the star setup menu names their ranges;
// classifyStars gives every loaded object one before a sky display.
enum BrightnessClass : int8_t {
    kBrightLarge = 11,
    kMediumMedium = 12,
    kDimSmall = 13,
    kBlackOff = 14,  // not drawn
};
constexpr bool isBrightnessClass(int code) {
    return code >= kBrightLarge && code <= kBlackOff;
}

inline constexpr ObjectCode kPeriodicComet = 16;
inline constexpr ObjectCode kParabolicComet = 17;

// Entries of every table keyed by ObjectCode: codes 0..17.
inline constexpr int kObjectCodeCount = 18;

// Colour of each ObjectCode 0..17 in the 16-colour numbering: the symbols on the graphics
// screens (mapColour adapts them to small palettes) and the rows of the text tables.
inline constexpr std::array<int, kObjectCodeCount> kObjectColours{
    15,  // 0 Sun: white
    11,  // 1 Mercury: light cyan
    13,  // 2 Venus: light magenta
    9,   // 3 Earth: light blue
    12,  // 4 Mars: light red
    9,   // 5 Jupiter: light blue
    10,  // 6 Saturn: light green
    2,   // 7 Uranus: green
    3,   // 8 Neptune: cyan
    8,   // 9 Pluto: dark grey
    14,  // 10 Moon: yellow
    15,  // 11 bright star: white
    7,   // 12 medium star: light grey
    8,   // 13 dim star: dark grey
    0,   // 14 star class off: black
    0,   // 15 unused
    12,  // 16 periodic comet: light red
    13,  // 17 parabolic comet: light magenta
};

// Short names, printed "%-4s" in the body column of the text tables.
inline constexpr std::array<const char*, kObjectCodeCount> kObjectShortNames{
    "Sun",              // 0
    "Mer",              // 1
    "Ven",              // 2
    "Ear",              // 3
    "Mars",             // 4
    "Jup",              // 5
    "Sat",              // 6
    "Ura",              // 7
    "Nep",              // 8
    "Plu",              // 9
    "Moon",             // 10
    "Star",             // 11
    "Star",             // 12
    "Star",             // 13
    "Star",             // 14
    "Star",             // 15
    "Periodic Comet",   // 16
    "Parabolic Comet",  // 17
};

// Long names, shown after "Name: " in the object information panel.
inline constexpr std::array<const char*, kObjectCodeCount> kObjectLongNames{
    "Sun",              // 0
    "Mercury",          // 1
    "Venus",            // 2
    "Earth",            // 3
    "Mars",             // 4
    "Jupiter",          // 5
    "Saturn",           // 6
    "Uranus",           // 7
    "Neptune",          // 8
    "Pluto",            // 9
    "Moon",             // 10
    "Star",             // 11
    "Star",             // 12
    "Star",             // 13
    "Star",             // 14
    "Star",             // 15
    "Periodic Comet",   // 16
    "Parabolic Comet",  // 17
};

// The kind of body line of the object information panel. Catalogue objects (11..15) take
// theirs from the star record's type code, so their entries are empty.
inline constexpr std::array<const char*, kObjectCodeCount> kObjectPanelKinds{
    "Object: Star",                // 0
    "Object: Terrestrial Planet",  // 1
    "Object: Terrestrial Planet",  // 2
    "Object: Terrestrial Planet",  // 3
    "Object: Terrestrial Planet",  // 4
    "Object: Jovian Planet",       // 5
    "Object: Jovian Planet",       // 6
    "Object: Jovian Planet",       // 7
    "Object: Jovian Planet",       // 8
    "Object: Jovian Planet",       // 9
    "Object: Satellite",           // 10
    "",                            // 11
    "",                            // 12
    "",                            // 13
    "",                            // 14
    "",                            // 15
    "Object: Periodic Comet",      // 16
    "Object: Parabolic Comet",     // 17
};

// One object of the size comparison display.
struct SizeObject {
    const char* name;
    double diameterKm;  // kilometres
};

// Entries of the size-object table: numbers 0..28 as the size objects menu lists them. 0..10
// are the Sun, the planets and the Moon under their ObjectCodes; 11 and 12 distant stars;
// 13..28 moons of other planets.
inline constexpr int kSizeObjectCount = 29;

inline constexpr std::array<SizeObject, kSizeObjectCount> kSizeObjects{{
    {"Sun", 1392000.0},           // 0
    {"Mercury", 4878.0},          // 1
    {"Venus", 12100.0},           // 2
    {"Earth", 12756.0},           // 3
    {"Mars", 6796.0},             // 4
    {"Jupiter", 143800.0},        // 5
    {"Saturn", 120000.0},         // 6
    {"Uranus", 50800.0},          // 7
    {"Neptune", 49500.0},         // 8
    {"Pluto", 5800.0},            // 9
    {"Moon", 3000.0},             // 10
    {"Auriga B", 2800000000.0},   // 11
    {"Betelgeuse", 700000000.0},  // 12
    {"Io", 3632.0},               // 13
    {"Europa", 3126.0},           // 14
    {"Ganymede", 5276.0},         // 15
    {"Callisto", 4820.0},         // 16
    {"Titan", 5150.0},            // 17
    {"Rhea", 1530.0},             // 18
    {"Phoebe", 160.0},            // 19
    {"Iapetus", 1440.0},          // 20
    {"Miranda", 500.0},           // 21
    {"Oberon", 1600.0},           // 22
    {"Ariel", 1200.0},            // 23
    {"1986 U8", 30.0},            // 24
    {"Triton", 2700.0},           // 25
    {"Nereid", 500.0},            // 26
    {"1989 N1", 150.0},           // 27
    {"Charon", 1590.0},           // 28
}};

// Miles per kilometre, as the size display converts the diameters.
inline constexpr double kMilesPerKilometre = 0.62;

// Short name of `code` (0..17); "" for any other code.
const char* objectShortName(int code);

// Long name of `code` (0..17); "" for any other code.
const char* objectLongName(int code);

// Panel kind line of `code` (0..17), "" for catalogue objects and any other code.
const char* objectPanelKind(int code);

// Name of size object `number` (0..28); "" for any other number.
const char* sizeObjectName(int number);

// Diameter of size object `number` (0..28) in kilometres; 0 for any other number.
double sizeObjectDiameterKm(int number);

// Diameter of size object `number` (0..28) in miles, as the size display shows it (the
// kilometres times 0.62); 0 for any other number.
double sizeObjectDiameterMiles(int number);
