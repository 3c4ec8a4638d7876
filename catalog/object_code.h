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
//
// The diameters are today's measured mean diameters, twice the mean radius of:
// - the Sun: the IAU nominal solar radius, 695,700 km (IAU 2015 Resolution B3);
// - the planets, the Moon, Pluto and Charon, and the moons of Jupiter, Saturn, Uranus and
//   Neptune named here: the report of the IAU Working Group on Cartographic Coordinates and
//   Rotational Elements for 2015 (Archinal et al. 2018, Celestial Mechanics and Dynamical
//   Astronomy 130:22), with Pluto and Charon from New Horizons (Nimmo et al. 2017, Icarus 287,
//   12), and the smaller moons from Thomas 2010 (Icarus 208, 395: Rhea, Iapetus, Phoebe),
//   Karkoschka 2001 (Icarus 151, 51: 1986 U8, Ophelia) and 2003 (Icarus 162, 400: 1989 N1,
//   Proteus) and Kiss et al. 2016 (Astronomy & Astrophysics 586, A26: Nereid, from Herschel);
// - Auriga B, the dark body that eclipses Epsilon Aurigae, once taken for the largest star
//   known: the disk around its star, 3.8 AU in radius (Hoard, Howell and Stencel 2010,
//   Astrophysical Journal 714, 549);
// - Betelgeuse: 764 solar radii (Joyce et al. 2020, Astrophysical Journal 902, 63).
inline constexpr int kSizeObjectCount = 29;

inline constexpr std::array<SizeObject, kSizeObjectCount> kSizeObjects{{
    {"Sun", 1391400.0},            // 0
    {"Mercury", 4878.8},           // 1
    {"Venus", 12103.6},            // 2
    {"Earth", 12742.0},            // 3
    {"Mars", 6779.0},              // 4
    {"Jupiter", 139822.0},         // 5
    {"Saturn", 116464.0},          // 6
    {"Uranus", 50724.0},           // 7
    {"Neptune", 49244.0},          // 8
    {"Pluto", 2376.6},             // 9
    {"Moon", 3474.8},              // 10
    {"Auriga B", 1137000000.0},    // 11
    {"Betelgeuse", 1063000000.0},  // 12
    {"Io", 3643.0},                // 13
    {"Europa", 3121.6},            // 14
    {"Ganymede", 5262.4},          // 15
    {"Callisto", 4820.6},          // 16
    {"Titan", 5149.5},             // 17
    {"Rhea", 1527.6},              // 18
    {"Phoebe", 213.0},             // 19
    {"Iapetus", 1469.0},           // 20
    {"Miranda", 471.6},            // 21
    {"Oberon", 1522.8},            // 22
    {"Ariel", 1157.8},             // 23
    {"1986 U8", 42.8},             // 24
    {"Triton", 2705.2},            // 25
    {"Nereid", 357.0},             // 26
    {"1989 N1", 420.0},            // 27
    {"Charon", 1212.0},            // 28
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
