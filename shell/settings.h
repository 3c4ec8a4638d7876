// MenuSettings: the one record of every setup parameter, with its compiled-in defaults.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "catalog/gazetteer.h"
#include "time/civil_time.h"
#include "time/time_zone.h"

struct MenuSettings {
    int16_t useExtendedMemory = 1;   // -1 when the user refused extended memory (option X)
    int16_t useExpandedMemory = 1;   // -1 when the user refused expanded memory (option X)
    int16_t dstCorrection = 1;       // daylight-saving correction applied (option n clears it)
    int16_t dstEuropean = 0;         // European daylight-saving dates (option d)
    int16_t dstAustralian = 0;       // Australian daylight-saving dates (option A)
    int16_t skipStartupPauses = 0;   // title screen and loader skip their pauses (option s)
    double zenithViewAngle = 45.0;   // degrees; the Zenith display shows what stands above it
    int16_t starCountLimit = 32767;  // most stars the loader keeps (option x)
    double starMagnitudeLimit = -32767.0;  // loader magnitude limit (option l); default: none
    uint16_t trails = 0;                   // moving bodies leave trails
    int16_t updateMode = 0;                // 0 system clock, 1..8 simulated step unit
    int16_t updateRate = 1;                // steps per update, -60..60
    int16_t displayStars = 1;              // stars are drawn
    int16_t showComets = 1;                // comets are drawn
    int16_t enlargedStars = 0;             // stars are drawn enlarged
    int16_t sizeObjectA = 3;               // first object of the size comparison (3 Earth)
    int16_t sizeObjectB = 10;              // second object of the size comparison (10 Moon)
    double longitude = 93.21;              // degrees, positive west
    double latitude = 45.05;               // degrees, positive north
    int16_t timeZone = 6;                  // whole hours west: GMT = local standard time + timeZone
    // The place chosen by name ("Lisbon, Portugal"; empty for a place given by its numbers) and
    // its zone in the time zone database ("Europe/Lisbon"), which, when set, decides local time
    // instead of timeZone and the daylight rule; timeZone then holds its nearest whole hour.
    std::string placeName;
    std::string zoneName;
    double viewAzimuth = 180.0;    // degrees from north through east, Horizon display
    int16_t mapCenterRaHours = 5;  // Sky Map centre right ascension, hours
    int16_t mapCenterRaMinutes = 0;
    char mapCenterDecSign = '+';      // sign of the centre declination, '+' or '-'
    int16_t mapCenterDecDegrees = 0;  // centre declination without sign
    int16_t mapCenterDecMinutes = 0;
    int16_t mapWidthHours = 6;  // Sky Map width in right ascension
    int16_t mapWidthMinutes = 30;
    double magnitudeCutoff1 = 1.75;  // brighter: "Bright/Large"
    double magnitudeCutoff2 = 3.1;   // brighter: "Medium/Medium"
    double magnitudeCutoff3 = 4.2;   // brighter: "Dim/Small"; from here on "Black/Off"
    // Indexed by body number: 0 Sun, 1 Mercury ... 9 Pluto, 10 Moon.
    std::array<int16_t, 11> showBody{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::string saveFileName = "zentar";  // menu save file name, without directory and ".mnu"
    int16_t menuBackground = 1;           // text colour number of the menu background
    int16_t printerPasses = 1;            // strikes per printed line
    int16_t reverseSubMenus = 1;          // sub-menu windows use reversed colours
    CivilTime gmt;                        // the simulated moment in GMT
    int16_t localMonth = 1;               // the local date and hour shown by the time menu
    int16_t localDay = 1;
    int16_t localYear = 1990;
    int16_t localHour = 0;
    // The local minute and second the time menu shows in a named zone, whose offset may hold
    // minutes; a whole-hour zone's are those of gmt.
    int16_t localMinute = 0;
    int16_t localSecond = 0;
    int16_t viewDirection = 4;  // compass point of viewAzimuth: 0 N ... 7 NW
};

// The settings of this run: the defaults above until the save file, the command line and the
// menus change them.
inline MenuSettings menuSettings;

// The daylight-saving rule that the settings' flags select: Disabled when dstCorrection is 0,
// else European when dstEuropean is set, else Australian when dstAustralian is set, else USA.
inline DstRule dstRule(const MenuSettings& settings) {
    if (settings.dstCorrection == 0) return DstRule::Disabled;
    if (settings.dstEuropean != 0) return DstRule::European;
    if (settings.dstAustralian != 0) return DstRule::Australian;
    return DstRule::USA;
}

// The observer's time zone that the settings select: the named zone when there is one, else
// the whole-hour timeZone with the daylight rule of the flags.
inline TimeZone observerTimeZone(const MenuSettings& settings) {
    return TimeZone{settings.timeZone, dstRule(settings), settings.zoneName};
}

// The whole hours the time zone field holds: 11 to -12, positive west.
inline constexpr int16_t kWestmostZone = 11;
inline constexpr int16_t kEastmostZone = -12;

// Puts the observer at the city `place`: its longitude and latitude, its name with its country,
// and its zone, whose standard offset at the settings' moment, to the nearest whole hour within
// the zone field's range, becomes timeZone for the screens and files that hold whole hours.
inline void putObserverAt(MenuSettings& s, const Place& place) {
    s.longitude = -place.longitudeEast;
    s.latitude = place.latitude;
    s.placeName = std::string(place.name) + ", " + place.country;
    s.zoneName = isTimeZoneName(place.zone) ? place.zone : "";
    const int minutesEast = standardMinutesEast(s.gmt, observerTimeZone(s));
    const int hoursWest = -static_cast<int>(std::lround(minutesEast / 60.0));
    s.timeZone =
        static_cast<int16_t>(std::clamp(hoursWest, int{kEastmostZone}, int{kWestmostZone}));
}

// Sets the local date and time that the time menu shows from the settings' GMT moment.
inline void takeLocalTime(MenuSettings& settings) {
    const LocalTime local = localTimeOf(settings.gmt, observerTimeZone(settings));
    settings.localMonth = local.civil.month;
    settings.localDay = local.civil.day;
    settings.localYear = local.civil.year;
    settings.localHour = local.civil.hour;
    settings.localMinute = local.civil.minute;
    settings.localSecond = local.civil.second;
}
