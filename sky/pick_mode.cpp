#include "sky/pick_mode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "astro/body_state.h"
#include "astro/catalogue_places.h"
#include "astro/comets.h"
#include "astro/ephemeris.h"
#include "astro/pick_distance.h"
#include "astro/transforms.h"
#include "catalog/star_file.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "print/print_screen.h"
#include "screen/framed_window.h"
#include "screen/graphics_pointer.h"
#include "screen/graphics_text.h"
#include "screen/mouse.h"
#include "screen/multitasker.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "sky/outlines.h"
#include "sky/pick_panel.h"
#include "sky/projections.h"
#include "sky/symbols.h"

namespace {

// Input codes: keys as read (so the capitals G, H, I, K, M, O, P and Q move the pointer like the
// keypad keys with the same codes), and the mouse's, which stand for keys.
constexpr int kEsc = 27;
constexpr int kEnter = 13;
constexpr int kExtendedKey = 0;  // its scan code comes at the next read
constexpr int kMouseMotion = pc::kScanPgUp;
constexpr int kKeyboardStep = 8;

// The keys that move the pointer: the steps across (+1 right) and down (+1 down), by the
// keyboard's 8 pixels or the mouse's motion, or by one pixel (the keypad digits).
struct PointerMove {
    int key;
    int across;
    int down;
    bool fine;
};
constexpr std::array<PointerMove, 16> kPointerMoves{{
    {pc::kScanUp, 0, -1, false},
    {pc::kScanDown, 0, +1, false},
    {pc::kScanLeft, -1, 0, false},
    {pc::kScanRight, +1, 0, false},
    {pc::kScanHome, -1, -1, false},
    {pc::kScanPgUp, +1, -1, false},  // also the mouse's motion
    {pc::kScanEnd, -1, +1, false},
    {pc::kScanPgDn, +1, +1, false},
    {'8', 0, -1, true},
    {'2', 0, +1, true},
    {'4', -1, 0, true},
    {'6', +1, 0, true},
    {'7', -1, -1, true},
    {'9', +1, -1, true},
    {'1', -1, +1, true},
    {'3', +1, +1, true},
}};

// The prompts at the foot of the screen.
constexpr int kShown = 4;  // red
constexpr int kRemoved = 0;
constexpr int kLeftOfCentre = 1;
constexpr int kRightOfCentre = 2;

// A star's distance on the orbit display, where there are none.
constexpr double kNoStarOnOrbit = 999999.9;

constexpr int kTrailsOn = 1;  // a picked object is drawn plainly, not by exclusive or

class PickMode {
  public:
    explicit PickMode(const PickRequest& request) : request_(request), scene_(request.scene) {}

    int16_t run() {
        if (screenInfo.mousePresent != 0) mouseMotion();
        pointerShow();
        beep(1);
        promptsWanted_ = true;
        for (;;) {
            if (promptsWanted_) {
                prompts(kShown);
                promptsWanted_ = false;
            }
            int dx = kKeyboardStep;
            int dy = kKeyboardStep;
            const int key = readPickInput(dx, dy);
            if (key == kEsc) {
                prompts(kRemoved);
                pointerHide();
                eraseOutlines(outlines_);
                return 0;
            }
            act(key, dx, dy);
        }
    }

  private:
    bool orbit() const { return scene_.mode == SkyDisplayMode::OrbitTop; }
    // Horizon and Zenith show the bodies where the observer sees them, the Sky Map where the
    // Earth's centre does.
    bool fromGround() const {
        return scene_.mode == SkyDisplayMode::Horizon || scene_.mode == SkyDisplayMode::Zenith;
    }

    // The prompts; a narrow screen has room for their short forms only.
    void prompts(int colour) {
        const bool narrow = narrowScreen();
        const char* keys = orbit()  ? "s-Select"
                           : narrow ? "s-Select o-Outline"
                                    : "s-Select  o-Outline";
        drawBottomCaption(kRightOfCentre, keys, colour);
        drawBottomCaption(kLeftOfCentre, narrow ? "Esc to Exit" : "Esc to Exit Pick Mode", colour);
    }

    void act(int key, int dx, int dy) {
        for (const PointerMove& move : kPointerMoves) {
            if (move.key != key) continue;
            // Across first, then up or down; a negative count moves the other way.
            if (move.across != 0) pointerRight(move.across * (move.fine ? 1 : dx));
            if (move.down != 0) pointerUp(-move.down * (move.fine ? 1 : dy));
            return;
        }
        switch (key) {
            case kEnter:
            case 's':
            case 'S':
                select();
                break;
            case 'o':
            case 'h':
                if (!orbit()) toggleOutlines();
                break;
            case 'l':
            case 'L':
                prompts(kRemoved);
                print();
                promptsWanted_ = true;
                break;
            default:
                break;
        }
    }

    void toggleOutlines() {
        pointerHide();
        if (outlinesShown_) {
            eraseOutlines(outlines_);
        } else {
            drawAllOutlines(scene_, outlines_);
        }
        outlinesShown_ = !outlinesShown_;
        pointerShow();
    }

    void print() { printScreenUnderCaption(request_.printerPasses, kLeftOfCentre, "Printing"); }

    // Where the pointer points: on Horizon and Zenith altitude and azimuth, then right ascension
    // and declination; on the orbit display angle and radius. False off the display's sky.
    bool pointedAt(int x, int y, PickedObject& picked, double& angle, double& radius) {
        switch (scene_.mode) {
            case SkyDisplayMode::Horizon:
            case SkyDisplayMode::Zenith: {
                const int16_t onSky =
                    scene_.mode == SkyDisplayMode::Horizon
                        ? horizonToSky(x, y, scene_.viewAzimuth, picked.altitude, picked.azimuth)
                        : zenithToSky(x, y, picked.altitude, picked.azimuth);
                if (onSky != 0) return false;
                const EquatorialPlace place =
                    toEquatorial(scene_.observation(), {picked.altitude, picked.azimuth});
                picked.rightAscension = place.rightAscension;
                picked.declination = place.declination;
                return true;
            }
            case SkyDisplayMode::SkyMap:
                return skyMapToSky(x, y, scene_.window, picked.rightAscension,
                                   picked.declination) == 0;
            case SkyDisplayMode::OrbitTop:
                orbitToPlane(x, y, request_.orbitScale, angle, radius);
                picked.pointerAngle = angle;
                picked.pointerRadius = radius;
                return true;
        }
        return false;
    }

    // Draws `code` plainly at the object's place on this display; its pixel, or -1.
    void drawPicked(const PickedObject& picked, double angle, double radius, int code, int phase,
                    double magnitude, int16_t& x, int16_t& y) {
        switch (scene_.mode) {
            case SkyDisplayMode::Horizon:
                plotHorizon(picked.altitude, picked.azimuth, scene_.viewAzimuth, code, kTrailsOn, x,
                            y, phase, scene_.enlarged, magnitude);
                break;
            case SkyDisplayMode::Zenith:
                plotZenith(picked.altitude, picked.azimuth, code, kTrailsOn, x, y, phase,
                           scene_.enlarged, magnitude);
                break;
            case SkyDisplayMode::SkyMap:
                plotSkyMap(picked.rightAscension, picked.declination, scene_.window, code,
                           kTrailsOn, x, y, phase, scene_.enlarged, magnitude);
                break;
            case SkyDisplayMode::OrbitTop:
                plotOrbitBody(angle, radius, code, request_.orbitScale, kTrailsOn, x, y);
                break;
        }
    }

    // The altitude and azimuth of the picked object, which stands at `seen` seen from the
    // observer's place.
    void takeHorizontal(PickedObject& picked, const EquatorialPlace& seen) const {
        if (scene_.mode != SkyDisplayMode::Horizon && scene_.mode != SkyDisplayMode::Zenith) return;
        const HorizontalPlace horizontal = toHorizontal(scene_.observation(), seen);
        picked.altitude = horizontal.altitude;
        picked.azimuth = horizontal.azimuth;
    }

    // The candidates of one selection: at most one star, one body and one comet, each with
    // its distance (kNothingPicked for none).
    struct Candidates {
        SkyObject* star = nullptr;
        double starDistance = kNothingPicked;
        ObjectCode body = -1;
        double bodyDistance = kNothingPicked;
        CometPick comet;
        bool any() const { return star != nullptr || body != -1 || comet.comet != nullptr; }
    };

    void select() {
        prompts(kRemoved);
        promptsWanted_ = true;
        int16_t x = 0;
        int16_t y = 0;
        pointerPosition(x, y);
        PickedObject picked;
        picked.mode = scene_.mode;
        double angle = 0.0;
        double radius = 0.0;
        // What the pointer stands on is picked wherever the pointer's pixel falls on the sky:
        // near the sides of the Horizon display one pixel spans several degrees.
        Candidates candidates = underPointer(x, y);
        if (!candidates.any()) {
            if (!pointedAt(x, y, picked, angle, radius)) return;
            candidates = nearPointer(picked, angle, radius);
        }

        const PickWinner winner =
            pickWinner(candidates.starDistance, candidates.bodyDistance, candidates.comet.distance);
        pointerHide();
        if (winner == PickWinner::body && candidates.body != -1) {
            takeBody(picked, candidates.body, angle, radius);
        } else if (winner == PickWinner::comet && candidates.comet.comet != nullptr) {
            takeComet(picked, candidates.comet, angle, radius);
        } else if (winner == PickWinner::star && candidates.star != nullptr) {
            takeStar(picked, *candidates.star);
        }
        pointerShow();

        // The panel keeps clear of where the pointer now stands, on what was picked.
        pointerPosition(x, y);
        if (openPickPanel(picked, x, y) != 0) return;
        waitForThePanel();
        selectWindowViewport();
        closeFramedWindow();
        if (screenInfo.mousePresent != 0) mouseMotion();
    }

    const std::array<int16_t, 11>& shownBodies() const {
        static const std::array<int16_t, 11> none{};
        return request_.showBody != nullptr ? *request_.showBody : none;
    }

    // The nearest star, body and comet by the pick distance from the pointer's place.
    Candidates nearPointer(const PickedObject& picked, double angle, double radius) {
        Candidates found;
        const double day = scene_.dayNumber;
        if (orbit()) {
            found.starDistance = kNoStarOnOrbit;
            found.body = nearestOrbitBody(scene_.ephemeris, shownBodies(), request_.orbitScale, day,
                                          request_.orbitPlaces, angle, radius, found.bodyDistance,
                                          bodyPick_);
            found.comet = nearestCometInOrbitPlane(request_.comets, request_.showComets,
                                                   request_.orbitScale, angle, radius, day);
        } else {
            found.star = nearestStar(request_.stars, starFrame(), picked.rightAscension,
                                     picked.declination, found.starDistance);
            found.body = nearestBody(scene_.observation(), fromGround(), shownBodies(),
                                     picked.rightAscension, picked.declination, found.bodyDistance,
                                     bodyPick_);
            found.comet = nearestCometInSky(request_.comets, request_.showComets,
                                            picked.rightAscension, picked.declination, day);
        }
        return found;
    }

    // What the pointer's tip at (x, y) stands on: the object find put it there on, else the
    // objects whose symbols the display drew over that pixel, each kind's nearest centre, their
    // distances in pixels.
    Candidates underPointer(int x, int y) {
        Candidates found;
        if (request_.found && request_.found->x == x && request_.found->y == y) {
            takeFound(request_.found->object, found);
            if (found.any()) return found;
        }
        const auto apart = [x, y](int symbolX, int symbolY) {
            return static_cast<double>(std::max(std::abs(x - symbolX), std::abs(y - symbolY)));
        };
        const int enlarged = scene_.enlarged;
        if (!orbit() && request_.stars != nullptr) {
            for (SkyObject* star = request_.stars->next; star != nullptr; star = star->next) {
                if (star->screenX == -1 || star->displayClass == kBlackOff) continue;
                if (!symbolCovers(star->displayClass, x - star->screenX, y - star->screenY, 0,
                                  enlarged)) {
                    continue;
                }
                const double d = apart(star->screenX, star->screenY);
                if (d < found.starDistance) {
                    found.star = star;
                    found.starDistance = d;
                }
            }
        }
        ObjectCode body = -1;
        double bodyDistance = kNothingPicked;
        for (ObjectCode code = kSun; code <= kMoon; ++code) {
            const DrawnBody& drawn = request_.drawnBodies[static_cast<size_t>(code)];
            if (drawn.x == -1 || shownBodies()[static_cast<size_t>(code)] == 0) continue;
            if (!symbolCovers(code, x - drawn.x, y - drawn.y, drawn.phase, 0)) continue;
            const double d = apart(drawn.x, drawn.y);
            if (d < bodyDistance) {
                body = code;
                bodyDistance = d;
            }
        }
        if (body != -1) takeBodyCandidate(body, bodyDistance, found);
        const CometRecord* comet = nullptr;
        double cometDistance = kNothingPicked;
        if (request_.showComets != 0) {
            for (const CometRecord* c = request_.comets; c != nullptr; c = c->next) {
                if (c->screenX == -1) continue;
                if (!symbolCovers(c->kind, x - c->screenX, y - c->screenY, 0, enlarged)) continue;
                const double d = apart(c->screenX, c->screenY);
                if (d < cometDistance) {
                    comet = c;
                    cometDistance = d;
                }
            }
        }
        if (comet != nullptr) takeCometCandidate(*comet, cometDistance, found);
        return found;
    }

    // The object find chose, as the only candidate.
    void takeFound(const FoundObject& object, Candidates& found) {
        if (object.code == kBrightLarge) {
            if (request_.stars == nullptr) return;
            for (SkyObject* star = request_.stars->next; star != nullptr; star = star->next) {
                if (star->recordIndex == object.recordNumber) {
                    found.star = star;
                    found.starDistance = 0.0;
                    return;
                }
            }
        } else if (object.comet != nullptr) {
            takeCometCandidate(*object.comet, 0.0, found);
        } else if (object.code >= kSun && object.code <= kMoon) {
            takeBodyCandidate(object.code, 0.0, found);
        }
    }

    // `body` as the body candidate at `distance`: the body search asked about its own place
    // alone, which fills what the panel needs.
    void takeBodyCandidate(ObjectCode body, double distance, Candidates& found) {
        std::array<int16_t, 11> only{};
        only[static_cast<size_t>(body)] = 1;
        const double day = scene_.dayNumber;
        double unused = 0.0;
        if (orbit()) {
            const OrbitPlace& place = request_.orbitPlaces[static_cast<size_t>(body)];
            found.body = nearestOrbitBody(scene_.ephemeris, only, request_.orbitScale, day,
                                          request_.orbitPlaces, place.angle, place.radius, unused,
                                          bodyPick_);
        } else {
            // Its place as the search measures it: seen from the ground on Horizon and Zenith.
            const Observation observation = scene_.observation();
            BodyState state;
            observation.ephemeris.bodyPosition(body, day, state);
            const EquatorialPlace measured =
                fromGround() ? observation.ephemeris.seenFrom(state, observation)
                             : EquatorialPlace{state.rightAscension, state.declination};
            found.body = nearestBody(observation, fromGround(), only, measured.rightAscension,
                                     measured.declination, unused, bodyPick_);
        }
        if (found.body != -1) found.bodyDistance = distance;
    }

    // `comet` as the comet candidate at `distance`, found by the comet search from its own
    // place (no comet later in the list can be nearer).
    void takeCometCandidate(const CometRecord& comet, double distance, Candidates& found) {
        const double day = scene_.dayNumber;
        CometPick pick;
        if (orbit()) {
            const CometPlace place = cometHeliocentric(comet, day);
            if (!std::isfinite(place.longitude)) return;
            pick = nearestCometInOrbitPlane(&comet, 1, request_.orbitScale, place.longitude,
                                            place.projectedRadius, day);
        } else {
            BodyState state;
            if (cometPosition(comet, day, state) != 0) return;
            double ra = 0.0;
            double dec = 0.0;
            eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, ra, dec);
            pick = nearestCometInSky(&comet, 1, ra, dec, day);
        }
        if (pick.comet == nullptr) return;
        pick.distance = distance;
        found.comet = pick;
    }

    // The body won: its data, its symbol drawn again and the pointer put on it.
    void takeBody(PickedObject& picked, ObjectCode body, double& angle, double& radius) {
        const double day = scene_.dayNumber;
        picked.kind = PickedKind::body;
        picked.code = body;
        picked.rightAscension = bodyPick_.rightAscension;
        picked.declination = bodyPick_.declination;
        angle = bodyPick_.orbitAngle;
        radius = bodyPick_.orbitRadius;
        picked.phase = bodyPick_.phase;
        picked.magnitude = scene_.ephemeris.bodyMagnitude(body, day);
        if (body != kMoon) {
            BodyState distances;
            scene_.ephemeris.bodyDistances(body, day, distances);
            picked.distanceFromSun = distances.distanceFromSun;
            picked.distanceFromEarth = distances.distanceFromEarth;
        }
        takeHorizontal(picked, bodyPick_.seen);
        moveOnto(picked, angle, radius, body, static_cast<int>(picked.phase), 0.0);
    }

    void takeComet(PickedObject& picked, const CometPick& comet, double& angle, double& radius) {
        const double day = scene_.dayNumber;
        picked.kind = PickedKind::comet;
        picked.code = comet.kind;
        picked.comet = comet.comet;
        picked.rightAscension = comet.rightAscension;
        picked.declination = comet.declination;
        if (orbit()) {
            angle = comet.orbitAngle;
            radius = comet.orbitRadius;
        }
        picked.magnitude = cometMagnitude(*comet.comet, day);
        BodyState distances;
        cometDistances(*comet.comet, day, distances);
        picked.distanceFromSun = distances.distanceFromSun;
        picked.distanceFromEarth = distances.distanceFromEarth;
        takeHorizontal(picked, {picked.rightAscension, picked.declination});
        moveOnto(picked, angle, radius, comet.kind, 0, 0.0);
    }

    void takeStar(PickedObject& picked, SkyObject& star) {
        picked.kind = PickedKind::star;
        picked.code = star.displayClass;
        catalogueToDate(starFrame(), star.rightAscension, star.declination, picked.rightAscension,
                        picked.declination);
        takeHorizontal(picked, {picked.rightAscension, picked.declination});
        drawPicked(picked, 0.0, 0.0, star.displayClass, 0, star.magnitude, star.screenX,
                   star.screenY);
        if (star.screenX != -1) pointerMoveTo(star.screenX, star.screenY);
        StarRecord record;
        if (readStarRecord(request_.starFilePath, star.recordIndex, record) == 0) {
            picked.record = record;
        }
    }

    void moveOnto(const PickedObject& picked, double angle, double radius, int code, int phase,
                  double magnitude) {
        int16_t x = -1;
        int16_t y = -1;
        drawPicked(picked, angle, radius, code, phase, magnitude, x, y);
        // An object just off the display keeps the pointer where the user left it.
        if (x != -1) pointerMoveTo(x, y);
    }

    // "Press Any Key" until a key or a button (motion does not count); "l" prints the screen
    // with the panel first. A cursor or function key is taken whole, its scan code with it, so
    // that Up does not go on to move the pointer nor Del (scan code 83, "S") to select again.
    void waitForThePanel() {
        selectScreenViewport();
        drawBottomCaption(kRightOfCentre, "Press Any Key", kShown);
        flushKeys();
        int dx = 0;
        int dy = 0;
        int key = kMouseMotion;
        while (key == kMouseMotion) key = readPickInput(dx, dy);
        if (key == kExtendedKey) pc::readKey();
        drawBottomCaption(kRightOfCentre, "Press Any Key", kRemoved);
        if (key == 'l' || key == 'L') print();
    }

    // What brings the catalogue's places to the date the display drew the stars for.
    CatalogueFrame starFrame() const {
        return scene_.ephemeris.catalogueFrame(scene_.catalogueDay);
    }

    const PickRequest& request_;
    const SkyScene& scene_;
    BodyPick bodyPick_;
    bool outlinesShown_ = false;
    OutlineUnderlay outlines_;  // what the outlines shown were drawn over
    bool promptsWanted_ = false;
};

}  // namespace

int readPickInput(int& dx, int& dy) {
    if (screenInfo.mousePresent != 0) {
        mouseMotion();
        for (;;) {
            if (mouseRightHeld() != 0) return kEsc;
            if (mouseLeftHeld() != 0) return 'S';
            if (mouseMiddleHeld() != 0) return 'o';
            mouseMotion();
            if (mouseMotionCounts.horizontal != 0 || mouseMotionCounts.vertical != 0) {
                dx = mouseMotionCounts.horizontal;
                dy = -mouseMotionCounts.vertical;
                return kMouseMotion;
            }
            if (keyPressed()) break;
            yieldTimeSlice();
            pc::waitForInput();
        }
    }
    dx = kKeyboardStep;
    dy = kKeyboardStep;
    return pc::readKey();
}

int16_t runPickMode(const PickRequest& request) {
    PickMode pickMode(request);
    return pickMode.run();
}

int16_t runOrbitPickMode(const OrbitPickRequest& request) {
    PickRequest pick;
    pick.scene.mode = SkyDisplayMode::OrbitTop;
    pick.scene.dayNumber = request.dayNumber;
    pick.scene.ephemeris = request.ephemeris;
    pick.showBody = request.showBody;
    pick.orbitScale = request.scale;
    pick.orbitPlaces = request.places;
    pick.drawnBodies = request.drawnBodies;
    pick.comets = request.comets;
    pick.showComets = request.showComets;
    pick.printerPasses = request.printerPasses;
    return runPickMode(pick);
}
