#include "menus/setup_menus.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "menus/field_editors.h"
#include "menus/menu_window.h"
#include "menus/place_search.h"
#include "platform/console.h"
#include "screen/text_console.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "time/calendar.h"
#include "time/time_zone.h"

namespace {

// A fixed text of a sub-menu at its column and row of the window.
struct MenuText {
    int column;
    int row;
    std::string_view text;
};

// A field: where its editor starts and the editor with its setting. The editors change
// menuSettings as soon as a value is committed.
struct Field {
    int column;
    int row;
    std::function<int()> edit;
};

void writeTexts(std::span<const MenuText> texts) {
    for (const MenuText& text : texts) {
        textGotoXY(text.column, text.row);
        pc::consoleWrite(text.text);
    }
}

const char* yesNo(int flag) {
    return flag != 0 ? "Yes" : "No";
}

// Runs the fields in turn, from the first, until an editor ends with Esc. Return and Tab go on to
// the next field (after the last comes the first again) while `mayAdvance` allows it.
void runFields(std::span<const Field> fields, bool (*mayAdvance)() = nullptr) {
    size_t index = 0;
    for (;;) {
        const Field& field = fields[index];
        textGotoXY(field.column, field.row);
        if (field.edit() == kKeyEsc) return;
        if (mayAdvance == nullptr || mayAdvance()) index = (index + 1) % fields.size();
    }
}

// The frame every sub-menu shares: the cursor shows while the fields are edited.
template <typename Texts, typename Tidy>
void runSubMenu(Texts writeMenuTexts, std::span<const Field> fields, bool (*mayAdvance)(),
                Tidy tidyAtClose) {
    textCursor(1);
    writeMenuTexts();
    runFields(fields, mayAdvance);
    tidyAtClose();
    textCursor(0);
}

void noTidying() {}

// --- Time menu ---

constexpr std::array<MenuText, 4> kUpdateModeList{{
    {4, 4, "0 - System Clock Mode (Use System Clock)"},
    {4, 5, "1 -Increment by Secs  2 -Increment by Mins  3 -Increment by Hrs"},
    {4, 6, "4 -Increment by Days  5 -Increment by Mons  6 -Increment by Yrs"},
    {4, 7, "7 -Increment by Sidereal Day          8 -Increment by Lunar Day"},
}};

// The minute and second the time menu shows beside the local hour: GMT's in a whole-hour zone,
// the local ones in a named zone, whose offset may hold minutes.
int16_t& shownMinute() {
    MenuSettings& s = menuSettings;
    return s.zoneName.empty() ? s.gmt.minute : s.localMinute;
}
int16_t& shownSecond() {
    MenuSettings& s = menuSettings;
    return s.zoneName.empty() ? s.gmt.second : s.localSecond;
}

const std::array<Field, 8> kTimeFields{{
    {17, 2, [] { return editInteger(menuSettings.updateMode, 1); }},
    {17, 12, [] { return editInteger(menuSettings.updateRate, 3); }},
    {13, 14, [] { return editInteger(menuSettings.localHour, 2); }},
    {13, 15, [] { return editInteger(shownMinute(), 2); }},
    {13, 16, [] { return editInteger(shownSecond(), 2); }},
    {39, 14, [] { return editInteger(menuSettings.localMonth, 2); }},
    {39, 15, [] { return editInteger(menuSettings.localDay, 2); }},
    {39, 16, [] { return editInteger(menuSettings.localYear, 4); }},
}};

constexpr int kLargestUpdateRate = 60;

// --- Star menu ---

constexpr std::array<MenuText, 7> kStarMenuTexts{{
    {11, 6, "The following values defines star Brightness/Size"},
    {4, 8, "Maximum Magnitude       :-INFINITY"},
    {36, 9, "<--- This Range is Bright/Large"},
    {36, 11, "<--- This Range is Medium/Medium"},
    {36, 13, "<--- This Range is Dim/Small"},
    {36, 15, "<--- This Range is Black/Off"},
    {4, 16, "Minimum Magnitude       :+INFINITY"},
}};

const std::array<Field, 5> kStarFields{{
    {20, 2, [] { return editYesNo(menuSettings.displayStars); }},
    {20, 4, [] { return editYesNo(menuSettings.enlargedStars); }},
    {29, 10, [] { return editReal(menuSettings.magnitudeCutoff1, 6); }},
    {29, 12, [] { return editReal(menuSettings.magnitudeCutoff2, 6); }},
    {29, 14, [] { return editReal(menuSettings.magnitudeCutoff3, 6); }},
}};

constexpr double kCutoffStep = 2.0;      // a cut-off pushed below the next keeps this distance
constexpr double kDimmestCutoff = 99.9;  // the cut-offs stay within these magnitudes
constexpr double kBrightestCutoff = -9.0;

// Keeps the cut-offs in order, the third no further than just past the dimmest star loaded, and
// all three within the magnitudes the display knows.
void orderCutoffs() {
    MenuSettings& s = menuSettings;
    const double dimmest = shellState.dimmestStar;
    if (s.magnitudeCutoff3 > dimmest) s.magnitudeCutoff3 = dimmest + 0.01;
    if (s.magnitudeCutoff2 > s.magnitudeCutoff3)
        s.magnitudeCutoff2 = s.magnitudeCutoff3 - kCutoffStep;
    if (s.magnitudeCutoff1 > s.magnitudeCutoff2)
        s.magnitudeCutoff1 = s.magnitudeCutoff2 - kCutoffStep;
    for (double* cutoff : {&s.magnitudeCutoff1, &s.magnitudeCutoff2, &s.magnitudeCutoff3}) {
        if (*cutoff > kDimmestCutoff) *cutoff = kDimmestCutoff;
        if (*cutoff < kBrightestCutoff) *cutoff = kBrightestCutoff;
    }
}

// --- Bodies menu ---

// One line a body: its row, its label and the flag that shows it.
struct BodyLine {
    int row;
    const char* format;
    int16_t& (*flag)();
};

constexpr std::array<BodyLine, 12> kBodyLines{{
    {3, "Sun     :%s", []() -> int16_t& { return menuSettings.showBody[0]; }},
    {4, "Moon    :%s", []() -> int16_t& { return menuSettings.showBody[10]; }},
    {5, "Comets  :%s", []() -> int16_t& { return menuSettings.showComets; }},
    {7, "Mercury :%s", []() -> int16_t& { return menuSettings.showBody[1]; }},
    {8, "Venus   :%s", []() -> int16_t& { return menuSettings.showBody[2]; }},
    {9, "Earth   :%s", []() -> int16_t& { return menuSettings.showBody[3]; }},
    {10, "Mars    :%s", []() -> int16_t& { return menuSettings.showBody[4]; }},
    {11, "Jupiter :%s", []() -> int16_t& { return menuSettings.showBody[5]; }},
    {12, "Saturn  :%s", []() -> int16_t& { return menuSettings.showBody[6]; }},
    {13, "Uranus  :%s", []() -> int16_t& { return menuSettings.showBody[7]; }},
    {14, "Neptune :%s", []() -> int16_t& { return menuSettings.showBody[8]; }},
    {15, "Pluto   :%s", []() -> int16_t& { return menuSettings.showBody[9]; }},
}};

// --- Location menu ---

constexpr std::array<MenuText, 9> kLocationTexts{{
    {10, 3, "+West -East  ( +180 to -180 )"},
    {10, 6, "+North -South  ( +89.9 to -89.9 )"},
    {10, 9, "Range  ( 11 to -12 )"},
    {3, 11, "TZ Examples, Dublin Ireland   =   0"},
    {16, 12, "Mpls,Minnesota   =   6"},
    {16, 13, "Los Angeles      =   8"},
    {16, 14, "Hawaii           =  10"},
    {16, 15, "New Zealand      = -12"},
    {16, 16, "Melbourne Austrl = -10"},
}};
constexpr MenuText kFindPlaceHint{3, 17, "Type a Letter to Find a Place by its Name"};
constexpr int kLocationWidth = 46;  // columns of the window's interior

// The interior's texts with the values as they stand. A place chosen by name shows its name on
// the first row and its zone, with the zone's standard offset now, in place of the range of
// whole hours.
void writeLocationTexts() {
    const MenuSettings& s = menuSettings;
    textGotoXY(9, 2);
    pc::consolePrint("Observers Longitude :%+6.1lf", s.longitude);
    textGotoXY(9, 5);
    pc::consolePrint("Observers Latitude  :%+6.1lf", s.latitude);
    textGotoXY(9, 8);
    pc::consolePrint("Observers Time Zone :%+2d", s.timeZone);
    writeTexts(kLocationTexts);
    writeTexts(std::span(&kFindPlaceHint, 1));
    if (!s.placeName.empty()) {
        textGotoXY(3, 1);
        pc::consolePrint("%.*s", kLocationWidth - 3, s.placeName.c_str());
    }
    if (!s.zoneName.empty()) {
        const int east = standardMinutesEast(s.gmt, observerTimeZone(s));
        textGotoXY(10, 9);
        pc::clearToLineEnd();
        pc::consolePrint("%.*s  GMT%c%d:%02d", kLocationWidth - 22, s.zoneName.c_str(),
                         east < 0 ? '-' : '+', std::abs(east) / 60, std::abs(east) % 60);
    }
}

// A value typed by hand: the place is no longer the one chosen by name, and a time zone typed
// is a whole-hour zone. Their lines of the menu go with them.
void forgetNamedPlace(bool zoneTyped) {
    MenuSettings& s = menuSettings;
    if (!s.placeName.empty()) {
        s.placeName.clear();
        textGotoXY(1, 1);
        pc::clearToLineEnd();
    }
    if (zoneTyped && !s.zoneName.empty()) {
        s.zoneName.clear();
        textGotoXY(10, 9);
        pc::clearToLineEnd();
        pc::consoleWrite(kLocationTexts[2].text);
    }
}

// Runs a location field's editor; a letter typed first opens the search for a place by name,
// after which the menu shows the place chosen and the same field is edited again. A longitude
// or latitude typed by hand is no longer the named place (the zone stays); a zone typed by hand
// is a whole-hour zone.
template <typename Value>
int editLocationField(int column, int row, Value& value, int (*edit)(Value&), bool isZone) {
    for (;;) {
        const Value before = value;
        const int key = edit(value);
        if (value != before) forgetNamedPlace(isZone);
        if (key == kKeyReturn || key == kKeyTab || key == kKeyEsc) return key;
        findPlaceByName(key);
        const MenuWindow& w = kLocationMenuWindow;
        useMenuWindow(w.left, w.top, w.right, w.bottom);
        textClear();
        writeLocationTexts();
        textGotoXY(column, row);
    }
}

const std::array<Field, 3> kLocationFields{{
    {30, 2,
     [] {
         return editLocationField<double>(
             30, 2, menuSettings.longitude, [](double& v) { return editRealOrLetter(v, 6); },
             false);
     }},
    {30, 5,
     [] {
         return editLocationField<double>(
             30, 5, menuSettings.latitude, [](double& v) { return editRealOrLetter(v, 6); }, false);
     }},
    {30, 8,
     [] {
         return editLocationField<int16_t>(
             30, 8, menuSettings.timeZone, [](int16_t& v) { return editIntegerOrLetter(v, 3); },
             true);
     }},
}};

// A place outside the ranges shown becomes a value the check before every display reports, so
// the user sees an error instead of a quietly different place.
void markPlaceOutOfRange() {
    MenuSettings& s = menuSettings;
    if (s.longitude > 180) s.longitude = 999.0;
    if (s.longitude < -180) s.longitude = -999.0;
    if (s.latitude < -89.9) s.latitude = -99.9;
    if (s.latitude > 89.9) s.latitude = 99.9;
    if (s.timeZone > 11) s.timeZone = 99;
    if (s.timeZone < -12) s.timeZone = -99;
}

// --- Zenith angle menu ---

constexpr std::array<MenuText, 2> kZenithTexts{{
    {4, 2, "Only bodies whose altitude is above this"},
    {4, 3, "value will be seen on the Zenith Display"},
}};

const std::array<Field, 1> kZenithFields{{
    {23, 5, [] { return editReal(menuSettings.zenithViewAngle, 4); }},
}};

// --- Map bounds menu ---

// The declination's degrees and minutes are kept without sign; the sign field alone sets it.
int editUnsigned(int16_t& target) {
    const int key = editInteger(target, 2);
    target = static_cast<int16_t>(std::abs(static_cast<int>(target)));
    return key;
}

const std::array<Field, 7> kMapFields{{
    {24, 2, [] { return editInteger(menuSettings.mapCenterRaHours, 2); }},
    {28, 2, [] { return editInteger(menuSettings.mapCenterRaMinutes, 2); }},
    {24, 4, [] { return editSign(menuSettings.mapCenterDecSign); }},
    {25, 4, [] { return editUnsigned(menuSettings.mapCenterDecDegrees); }},
    {29, 4, [] { return editUnsigned(menuSettings.mapCenterDecMinutes); }},
    {24, 7, [] { return editInteger(menuSettings.mapWidthHours, 2); }},
    {28, 7, [] { return editInteger(menuSettings.mapWidthMinutes, 2); }},
}};

// --- Size objects menu ---

constexpr std::array<MenuText, 8> kSizeObjectList{{
    {4, 5, "0-Sun      1-Mercury    2-Venus      3-Earth"},
    {4, 6, "4-Mars     5-Jupiter    6-Saturn     7-Uranus"},
    {4, 7, "8-Neptune  9-Pluto     10-Moon"},
    {4, 10, "11-Auriga Beta                   12-Betelgeuse"},
    {4, 13, "13-Io      14-Europa   15-Ganymede  16-Callisto"},
    {4, 14, "17-Titan   18-Rhea     19-Phoebe    20-Iapetus"},
    {4, 15, "21-Miranda 22-Oberon   23-Ariel     24-1986 U8"},
    {4, 16, "25-Tritan  26-Nereid   27-1989 N1   28-Charon"},
}};

const std::array<Field, 2> kSizeFields{{
    {24, 3, [] { return editInteger(menuSettings.sizeObjectA, 2); }},
    {41, 3, [] { return editInteger(menuSettings.sizeObjectB, 2); }},
}};

}  // namespace

void timeMenu(int left, int right) {
    const auto texts = [=] {
        const MenuSettings& s = menuSettings;
        textGotoXY(4, 2);
        pc::consolePrint("Update Mode :%d   (Value must be non-Zero to access lower fields)",
                         s.updateMode);
        writeTexts(kUpdateModeList);
        centreText(0, right - left, "Following Values used ONLY for Non 'System Clock' Mode", 10);
        textGotoXY(4, 12);
        pc::consolePrint("Update Rate :%+02d      ( -60 to 60 )", s.updateRate);
        textGotoXY(4, 14);
        pc::consolePrint("Hours   :%02d                 Month :%02d", s.localHour, s.localMonth);
        textGotoXY(4, 15);
        pc::consolePrint("Minutes :%02d                 Day   :%02d", shownMinute(), s.localDay);
        textGotoXY(4, 16);
        pc::consolePrint("Seconds :%02d                 Year  :%02d", shownSecond(), s.localYear);
    };
    // With the system clock the other fields mean nothing, so the cursor stays on the mode.
    const auto simulatedClock = [] { return menuSettings.updateMode > 0; };
    runSubMenu(texts, kTimeFields, simulatedClock, [] {
        MenuSettings& s = menuSettings;
        if (s.updateRate > kLargestUpdateRate) s.updateRate = kLargestUpdateRate;
        if (s.updateRate < -kLargestUpdateRate) s.updateRate = -kLargestUpdateRate;
        const CivilTime local{s.localMonth, s.localDay,    s.localYear,
                              s.localHour,  shownMinute(), shownSecond()};
        s.gmt = gmtOfLocalTime(local, observerTimeZone(s));
    });
}

void starMenu() {
    const auto texts = [] {
        const MenuSettings& s = menuSettings;
        textGotoXY(4, 2);
        pc::consolePrint("Display Stars  :%s", yesNo(s.displayStars));
        textGotoXY(4, 4);
        pc::consolePrint("Enlarged Stars :%s", yesNo(s.enlargedStars));
        writeTexts(kStarMenuTexts);
        textGotoXY(4, 10);
        pc::consolePrint("First Magnitude Cutoff  :%+6.2lf", s.magnitudeCutoff1);
        textGotoXY(4, 12);
        pc::consolePrint("Second Magnitude Cutoff :%+6.2lf", s.magnitudeCutoff2);
        textGotoXY(4, 14);
        pc::consolePrint("Third Magnitude Cutoff  :%+6.2lf", s.magnitudeCutoff3);
    };
    runSubMenu(texts, kStarFields, nullptr, orderCutoffs);
}

void bodiesMenu(int left, int right) {
    const auto texts = [=] {
        centreText(0, right - left, "Mark the Bodies to be Displayed", 2);
        for (const BodyLine& line : kBodyLines) {
            textGotoXY(13, line.row);
            pc::consolePrint(line.format, yesNo(line.flag()));
        }
    };
    std::vector<Field> fields;
    for (const BodyLine& line : kBodyLines) {
        fields.push_back({22, line.row, [&line] { return editYesNo(line.flag()); }});
    }
    runSubMenu(texts, fields, nullptr, noTidying);
}

void locationMenu() {
    runSubMenu(writeLocationTexts, kLocationFields, nullptr, markPlaceOutOfRange);
}

void zenithAngleMenu() {
    const auto texts = [] {
        writeTexts(kZenithTexts);
        textGotoXY(4, 5);
        pc::consolePrint("Zenith View Angle :%04.1lf", menuSettings.zenithViewAngle);
    };
    runSubMenu(texts, kZenithFields, nullptr, [] {
        MenuSettings& s = menuSettings;
        if (s.zenithViewAngle > 89.9) s.zenithViewAngle = 89.0;
        if (s.zenithViewAngle < 0) s.zenithViewAngle = 0;
    });
}

void mapBoundsMenu() {
    const auto texts = [] {
        const MenuSettings& s = menuSettings;
        textGotoXY(4, 2);
        pc::consolePrint("Center Right Asc   :%02dh %02dm", s.mapCenterRaHours,
                         s.mapCenterRaMinutes);
        textGotoXY(4, 4);
        pc::consolePrint("Center Declination :%c%02dd %02dm", s.mapCenterDecSign,
                         s.mapCenterDecDegrees, s.mapCenterDecMinutes);
        textGotoXY(4, 7);
        pc::consolePrint("Window Width       :%02dh %02dm", s.mapWidthHours, s.mapWidthMinutes);
    };
    runSubMenu(texts, kMapFields, nullptr, noTidying);
}

void sizeObjectsMenu(int left, int right) {
    const auto texts = [=] {
        const int width = right - left;
        centreText(0, width, "SELECT TWO OBJECTS TO COMPARE", 1);
        textGotoXY(14, 3);
        pc::consolePrint("Object A :%2d     Object B :%2d", menuSettings.sizeObjectA,
                         menuSettings.sizeObjectB);
        writeTexts(std::span(kSizeObjectList).first(3));
        centreText(0, width, "Distant Stars", 9);
        writeTexts(std::span(kSizeObjectList).subspan(3, 1));
        centreText(0, width, "Moons of other Planets", 12);
        writeTexts(std::span(kSizeObjectList).subspan(4));
    };
    runSubMenu(texts, kSizeFields, nullptr, noTidying);
}
