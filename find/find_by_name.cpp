#include "find/find_by_name.h"

#include <array>
#include <fstream>

#include "astro/body_state.h"
#include "astro/catalogue_places.h"
#include "astro/comets.h"
#include "astro/ephemeris.h"
#include "astro/transforms.h"
#include "catalog/star_file.h"
#include "find/message_box.h"
#include "find/pattern.h"
#include "platform/keyboard.h"
#include "screen/framed_window.h"
#include "screen/graphics_pointer.h"
#include "screen/mouse.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "tables/formatting.h"

namespace {

constexpr int kPatternLength = 10;
constexpr int kEsc = 27;

// The bodies offered, in this order: the Earth is where the observer stands.
constexpr std::array<ObjectCode, 10> kOfferedBodies{kSun,    kMercury, kVenus,   kMars,  kJupiter,
                                                    kSaturn, kUranus,  kNeptune, kPluto, kMoon};

// What the passes came to.
struct Choice {
    std::optional<FoundObject> object;
    bool quit = false;  // Q, Esc at a question, or Esc while the star file was read
};

Choice offerComets(const CometRecord* comets, const std::string& pattern) {
    Choice choice;
    for (const CometRecord* comet = comets; comet != nullptr; comet = comet->next) {
        if (!matchPattern(comet->name, pattern)) continue;
        const Answer answer = askIsThisIt("Comet " + comet->name);
        if (answer == Answer::quit) {
            choice.quit = true;
            return choice;
        }
        if (answer == Answer::yes) {
            choice.object = FoundObject{.code = comet->kind, .comet = comet};
            return choice;
        }
    }
    return choice;
}

Choice offerBodies(const std::string& pattern) {
    Choice choice;
    for (const ObjectCode body : kOfferedBodies) {
        if (!matchPattern(objectLongName(body), pattern)) continue;
        const Answer answer = askIsThisIt(objectLongName(body));
        if (answer == Answer::quit) {
            choice.quit = true;
            return choice;
        }
        if (answer == Answer::yes) {
            choice.object = FoundObject{.code = body};
            return choice;
        }
    }
    return choice;
}

// The "Searching" notice, open while the star file is read.
class SearchingNotice {
  public:
    SearchingNotice() { open(); }
    ~SearchingNotice() { close(); }
    SearchingNotice(const SearchingNotice&) = delete;
    SearchingNotice& operator=(const SearchingNotice&) = delete;

    void open() {
        std::string unused;
        open_ = messageBox({"Searching ...", "Press ESC to abort"}, 0, unused) == 0;
    }
    void close() {
        if (open_) closeFramedWindow();
        open_ = false;
    }

  private:
    bool open_ = false;
};

Choice offerStars(const std::string& path, const std::string& pattern) {
    Choice choice;
    SearchingNotice notice;
    std::ifstream file(path, std::ios::binary);
    if (!file) return choice;
    file.seekg(kStarFileHeaderSize);
    std::string lastName;
    std::string lastConstellation;
    std::array<uint8_t, kStarRecordSize> bytes{};
    for (int recordNumber = 0;; ++recordNumber) {
        if (keyPressed() && pc::readKey() == kEsc) {
            choice.quit = true;
            return choice;
        }
        file.read(reinterpret_cast<char*>(bytes.data()), kStarRecordSize);
        if (file.gcount() != kStarRecordSize) return choice;
        const StarRecord record = decodeStarRecord(bytes);
        if (!matchPattern(record.name, pattern)) continue;
        // The file lists some objects twice in a row; one offer is enough.
        if (record.name == lastName && record.constellation == lastConstellation) continue;
        lastName = record.name;
        lastConstellation = record.constellation;
        notice.close();
        const Answer answer = askIsThisIt(record.name + " in " + record.constellation);
        if (answer == Answer::quit) {
            choice.quit = true;
            return choice;
        }
        if (answer == Answer::yes) {
            choice.object = FoundObject{.code = kBrightLarge,
                                        .recordNumber = recordNumber,
                                        .magnitude = record.magnitude,
                                        .rightAscension = record.rightAscension,
                                        .declination = record.declination};
            return choice;
        }
        notice.open();
    }
}

bool isLoaded(const SkyObject* head, int recordNumber) {
    if (head == nullptr) return false;
    for (const SkyObject* star = head->next; star != nullptr; star = star->next) {
        if (star->recordIndex == recordNumber) return true;
    }
    return false;
}

// Whether the object is shown at all; tells the user why not.
bool isSwitchedOn(const FoundObject& object, const FindRequest& request) {
    if (object.code == kBrightLarge) {
        if (request.displayStars == 0) {
            showMessage({"STARS are currently", "turned OFF", "Press any Key"});
            return false;
        }
        if (object.magnitude > request.faintestStar) {
            showMessage({formatted("Objects of magnitude %1.2lf", double{object.magnitude}),
                         "are currently turned OFF", "Press any Key"});
            return false;
        }
        if (!isLoaded(request.stars, object.recordNumber)) {
            showMessage({"Selected object was not", "loaded from starfile", "Press any Key"});
            return false;
        }
        return true;
    }
    if (object.comet != nullptr) {
        if (request.showComets == 0) {
            showMessage({"Comets are currently", "turned OFF", "Press any Key"});
            return false;
        }
        return true;
    }
    if (request.showBody == nullptr || (*request.showBody)[static_cast<size_t>(object.code)] != 1) {
        showMessage({formatted("%s is currently", objectLongName(object.code)), "turned OFF",
                     "Press any Key"});
        return false;
    }
    return true;
}

// The object's right ascension and declination at the display's moment, and on Horizon and
// Zenith its altitude and azimuth: where the display draws it. A star-file entry stands at its
// record's place brought to the date, a body at its place of date, and its altitude and azimuth
// are those of its place seen from the observer's.
void placeInSky(FoundObject& object, const FindRequest& request) {
    const Ephemeris& ephemeris = request.ephemeris;
    const Observation observation{ephemeris, request.latitude, request.longitude, request.dayNumber,
                                  request.gmtHours};
    EquatorialPlace seen{object.rightAscension, object.declination};
    if (object.code == kBrightLarge) {
        catalogueToDate(ephemeris.catalogueFrame(request.dayNumber), object.rightAscension,
                        object.declination, object.rightAscension, object.declination);
        seen = {object.rightAscension, object.declination};
    } else if (object.comet != nullptr) {
        BodyState state;
        cometPosition(*object.comet, request.dayNumber, state);
        eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, object.rightAscension,
                             object.declination);
        seen = {object.rightAscension, object.declination};
    } else {
        BodyState state;
        ephemeris.bodyPosition(object.code, request.dayNumber, state);
        object.rightAscension = state.rightAscension;
        object.declination = state.declination;
        seen = ephemeris.seenFrom(state, observation);
    }
    if (request.horizontal) {
        const HorizontalPlace horizontal = toHorizontal(observation, seen);
        object.altitude = horizontal.altitude;
        object.azimuth = horizontal.azimuth;
    }
}

}  // namespace

std::optional<FoundObject> findByName(const FindRequest& request) {
    pointerHome();
    // Motion made before the search must not move the pointer in pick mode afterwards.
    if (screenInfo.mousePresent != 0) mouseMotion();
    beep(1);

    std::string pattern;
    if (messageBox({"Enter Pattern (*,? are wild)", "ie. *12? would", "match abc123"},
                   kPatternLength, pattern) == 0) {
        closeFramedWindow();
    }

    Choice choice = offerComets(request.comets, pattern);
    if (!choice.object && !choice.quit) choice = offerBodies(pattern);
    if (!choice.object && !choice.quit) choice = offerStars(request.starFilePath, pattern);
    if (!choice.object) {
        showMessage({"Nothing found", "Press any Key"});
        return std::nullopt;
    }

    FoundObject object = *choice.object;
    if (!isSwitchedOn(object, request)) return std::nullopt;
    placeInSky(object, request);
    return object;
}
