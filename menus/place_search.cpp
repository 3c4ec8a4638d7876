#include "menus/place_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "catalog/gazetteer.h"
#include "menus/field_editors.h"
#include "menus/menu_window.h"
#include "platform/console.h"
#include "screen/text_console.h"
#include "shell/settings.h"

namespace {

constexpr size_t kMatchesShown = 12;
constexpr size_t kLongestQuery = 40;
constexpr int kFirstMatchRow = 5;
constexpr int kScanUp = 72;
constexpr int kScanDown = 80;
constexpr const char* kCaption = " Retrn=choose  Up/Down=next place  Esc=cancel ";

// One line of the list: name and region, country, latitude, longitude and zone, in the
// 72 columns of the window.
std::string matchLine(const Place& place) {
    std::string name = place.name;
    if (place.region[0] != '\0') name += std::string(", ") + place.region;
    char line[128];
    std::snprintf(line, sizeof line, "%-24.24s %-14.14s %4.1f%c %5.1f%c %-17.17s", name.c_str(),
                  place.country, std::fabs(place.latitude), place.latitude < 0 ? 'S' : 'N',
                  std::fabs(place.longitudeEast), place.longitudeEast < 0 ? 'W' : 'E', place.zone);
    return line;
}

void drawSearch(const std::string& query, const std::vector<const Place*>& matches, size_t chosen) {
    const uint8_t normal = pc::textAttribute();
    textClear();
    textGotoXY(3, 2);
    pc::consolePrint("Place Name : %s", query.c_str());
    textGotoXY(2, 4);
    pc::consoleWrite("Name, Region             Country          Lat     Lon  Zone");
    for (size_t i = 0; i < matches.size(); ++i) {
        textGotoXY(2, kFirstMatchRow + static_cast<int>(i));
        // The choice in the window's colours reversed.
        if (i == chosen) {
            pc::textColour(normal >> 4 & 0x07);
            pc::textBackground(normal & 0x0F);
        }
        pc::consoleWrite(matchLine(*matches[i]));
        pc::textColour(normal & 0x0F);
        pc::textBackground(normal >> 4 & 0x07);
    }
    textGotoXY(3, kFirstMatchRow + static_cast<int>(kMatchesShown) + 1);
    if (matches.empty() && !query.empty()) {
        pc::consoleWrite("No place of that name in the gazetteer");
    } else if (matches.empty()) {
        pc::consoleWrite("Type a part of the place's name");
    }
    textGotoXY(16 + static_cast<int>(query.size()), 2);
}

}  // namespace

bool findPlaceByName(int firstKey) {
    const PlaceSearchWindow& w = kPlaceSearchWindow;
    std::unique_ptr<SavedWindow> window =
        openMenuWindow(w.left, w.top, w.right, w.bottom, kCaption);
    std::string query(1, static_cast<char>(firstKey));
    size_t chosen = 0;
    const Place* place = nullptr;
    for (;;) {
        const std::vector<const Place*> matches = findPlaces(query, kMatchesShown);
        chosen = std::min(chosen, matches.empty() ? 0 : matches.size() - 1);
        drawSearch(query, matches, chosen);
        int key = readMenuKey();
        if (key == 0) {
            key = readMenuKey();
            if (key == kScanUp && chosen > 0) --chosen;
            if (key == kScanDown) ++chosen;
            continue;
        }
        if (key == kKeyEsc) break;
        if (key == kKeyReturn && !matches.empty()) {
            place = matches[chosen];
            break;
        }
        if (key == kKeyTab) ++chosen;
        if (key == kKeyBackspace && !query.empty()) query.pop_back();
        if (key >= ' ' && key <= '~' && query.size() < kLongestQuery) {
            query += static_cast<char>(key);
            chosen = 0;
        }
    }
    closeMenuWindow(std::move(window));
    if (place == nullptr) return false;
    putObserverAt(menuSettings, *place);
    takeLocalTime(menuSettings);
    return true;
}
