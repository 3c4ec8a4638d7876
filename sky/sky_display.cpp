#include "sky/sky_display.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "astro/angles.h"
#include "astro/body_state.h"
#include "astro/catalogue_places.h"
#include "astro/comets.h"
#include "astro/ephemeris.h"
#include "astro/sidereal_time.h"
#include "astro/transforms.h"
#include "catalog/object_code.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "print/print_screen.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_pointer.h"
#include "screen/graphics_text.h"
#include "screen/mouse.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "sky/backgrounds.h"
#include "sky/find_and_aim.h"
#include "sky/pick_mode.h"
#include "sky/projections.h"
#include "sky/sky_scene.h"
#include "sky/star_projection.h"
#include "sky/status_lines.h"
#include "time/calendar.h"
#include "time/simulated_clock.h"
#include "time/time_zone.h"

namespace {

// Input values: keys by their code, mouse chords by their buttons (1 left, 2 right, 4 centre).
constexpr int kKeyEsc = 27;
constexpr int kChordLeft = 1;
constexpr int kChordLeftRight = 3;
constexpr int kKeyPick = 'p';
constexpr int kKeyFind = 'f';
constexpr int kKeyFindCapital = 'F';
constexpr int kKeyTrails = 't';
constexpr int kKeyTrailsCapital = 'T';
constexpr int kKeySidereal = 's';
constexpr int kKeyFullMap = 'm';
constexpr int kKeyPrint = 'l';
constexpr int kKeyPrintCapital = 'L';
constexpr int kKeyZoomIn = '+';
constexpr int kKeyZoomOut = '-';
constexpr int kChordCentre = 4;
constexpr int kChordRight = 2;
constexpr int kChordLeftCentre = 5;
constexpr int kChordCentreRight = 6;
constexpr int kChordAll = 7;

// The prompts at the foot of the screen, red while shown; drawn again in black to remove them.
constexpr int kPromptShown = 4;
constexpr int kPromptRemoved = 0;
constexpr int kLeftOfCentre = 1;
constexpr int kRightOfCentre = 2;

// A Sky Map pixel not yet worked out: a place no projection gives.
constexpr ScreenPoint kPixelNotTaken{INT16_MIN, INT16_MIN};

// How many stars ahead the star loop fetches the screen's pixels.
constexpr int kStarsFetchedAhead = 16;

// The Horizon view turns by this much a key.
constexpr double kViewStep = 45.0;

// The farthest (degrees) a catalogue object's place of date moves in `days`: the precession
// of 50.3 arc seconds a year, and the annual aberration and the nutation, which move it by at
// most 0.4 arc seconds a day and never by more than 80 arc seconds in all.
double catalogueDrift(double days) {
    constexpr double kPrecessionPerDay = 50.3 / 365.25;
    constexpr double kPeriodicPerDay = 0.4;
    constexpr double kPeriodicSpan = 80.0;
    return (kPrecessionPerDay * days + std::min(kPeriodicPerDay * days, kPeriodicSpan)) / 3600.0;
}

// Bodies in the order they are drawn: the Earth (3) is where the observer stands.
constexpr std::array<ObjectCode, 10> kDrawnBodies{kSun,    kMercury, kVenus,   kMars,  kJupiter,
                                                  kSaturn, kUranus,  kNeptune, kPluto, kMoon};

// Where a body's symbol was drawn last, and the phase value it was drawn with.
struct BodyTrack {
    int16_t x = -1;
    int16_t y = -1;
    double phase = 0.0;
};

// Where a catalogue object stands on the sky of the display's date.
struct StarPlace {
    double rightAscension = 0.0;  // hours
    double declination = 0.0;     // degrees
    SkyDirection direction;       // the same place as a unit vector (to within rounding)
};

enum class PollResult { carryOn, leave };

class SkyDisplay {
  public:
    explicit SkyDisplay(SkyDisplayRequest& request)
        : request_(request),
          viewAzimuth_(request.viewAzimuth != nullptr ? *request.viewAzimuth : localView_),
          window_(request.window != nullptr ? *request.window : localWindow_) {}

    int16_t run() {
        if (request_.mode == SkyDisplayMode::Horizon) {
            // The view's edges are found by one turn either way: the view itself is brought into
            // 0..360 first (one read from a save file may lie anywhere).
            const double reduced = wrapAngle(viewAzimuth_, 360.0);
            viewAzimuth_ = std::isfinite(reduced) ? reduced : 0.0;
        }
        if (request_.mode == SkyDisplayMode::SkyMap) {
            drawSkyMapBackground(1, request_.clock.updateMode, request_.clock.updateRate, window_);
        }
        for (;;) {
            if (pass() == PollResult::leave) return 0;
        }
    }

  private:
    PollResult pass() {
        if (redrawPending_) redraw();
        if (request_.clock.updateMode == 0) {
            readSystemClock(request_.clock.gmt, request_.clock.zone);
        }
        takeTime();
        if (!starPlacesTaken_ || starPlacesDue()) takeStarPlaces();
        drawingHours_ = gmtHours_;
        drawingDay_ = day_;
        if (request_.mode != SkyDisplayMode::SkyMap) {
            frame_ = horizonFrame(drawingObservation());
        }
        takeStarProjection();
        drawDateLine(local_.civil.month, local_.civil.day, local_.civil.year, shownTime(),
                     placement(true), local_.daylight);

        drawBodies();
        if (drawStars() == PollResult::leave) return PollResult::leave;
        if (!redrawPending_ && request_.sky.showComets != 0) drawComets();
        if (poll() == PollResult::leave) return PollResult::leave;
        if (pickPending_ && !redrawPending_) servePick();
        if (printPending_) servePrint();

        WorkingClock& clock = request_.clock;
        ClockStep step = ClockStep::stepped;
        if (clock.updateMode != 0) {
            step = stepClock(clock.gmt, clock.updateMode, clock.updateRate);
            if (step == ClockStep::reachedEdge) beep(1);
        }
        // A redraw asked for during the pass is shown by the next one, which therefore starts
        // at once; when a pick waits for that redraw (find re-aimed the display), the user's
        // request is still being carried out.
        pc::NextPass next = passPacing(clock.updateMode, clock.updateRate, step);
        if (redrawPending_) next = pickPending_ ? pc::NextPass::carryingOn : pc::NextPass::atOnce;
        pc::endDisplayPass(next);
        return PollResult::carryOn;
    }

    void redraw() {
        redrawPending_ = false;
        for (BodyTrack& track : tracks_) track.x = -1;
        if (request_.sky.stars != nullptr) {
            for (SkyObject* star = request_.sky.stars->next; star != nullptr; star = star->next) {
                star->screenX = -1;
            }
        }
        for (CometRecord* comet = request_.sky.comets; comet != nullptr; comet = comet->next) {
            comet->screenX = -1;
        }
        switch (request_.mode) {
            case SkyDisplayMode::Horizon:
                clearGraphics();
                drawHorizonBackground(viewAzimuth_, request_.clock.updateMode,
                                      request_.clock.updateRate);
                break;
            case SkyDisplayMode::Zenith:
                clearGraphics();
                drawZenithBackground(request_.clock.updateMode, request_.clock.updateRate);
                break;
            default:
                drawSkyMapBackground(0, request_.clock.updateMode, request_.clock.updateRate,
                                     window_);
                break;
        }
        if (prompts_.left != nullptr) drawPrompts(kPromptShown);
        flushKeys();
    }

    // The day number, the GMT and local hours and the local sidereal time of the working clock.
    void takeTime() {
        const CivilTime& clock = request_.clock.gmt;
        gmtHours_ = decimalHours(clock.hour, clock.minute, clock.second);
        day_ =
            dayNumber(clock.month, clock.day, clock.year, clock.hour, clock.minute, clock.second);
        local_ = localTimeOf(clock, request_.clock.zone);
        localHours_ = localHours(local_);
        localSidereal_ = observerSiderealTime(ephemeris().greenwichSiderealTime(gmtHours_, day_),
                                              request_.observer.longitude);
    }

    // The observer, the moment the pass draws for, and the theory.
    Observation drawingObservation() const {
        return Observation{request_.observer, drawingDay_, drawingHours_};
    }

    // Where each star stands on the sky of the pass's date, as a place and as a unit vector:
    // taken at the first pass, and again when the clock has moved far enough from that date for
    // a star to move by half a pixel.
    void takeStarPlaces() {
        starPlacesTaken_ = true;
        catalogueDay_ = day_;
        if (request_.sky.stars == nullptr) {
            starPlaces_.clear();
            return;
        }
        if (cataloguePlaces_.empty()) {
            for (const SkyObject* star = request_.sky.stars->next; star != nullptr;
                 star = star->next) {
                cataloguePlaces_.push_back(cataloguePlace(star->rightAscension, star->declination));
            }
        }
        const CatalogueFrame frame = ephemeris().catalogueFrame(day_);
        mapPixels_.clear();
        starPlaces_.resize(cataloguePlaces_.size());
        for (size_t i = 0; i < cataloguePlaces_.size(); ++i) {
            const CataloguePlace ofDate = catalogueToDate(frame, cataloguePlaces_[i]);
            starPlaces_[i] = {ofDate.rightAscension,
                              ofDate.declination,
                              {ofDate.direction[0], ofDate.direction[1], ofDate.direction[2]}};
        }
    }

    // Whether the catalogue's places of date may have moved by half a pixel since they were
    // taken. In the classic theory they stand still; in the precise one they move by at most
    // the bound below.
    bool starPlacesDue() const {
        if (!ephemeris().precise()) return false;
        const double days = std::fabs(day_ - catalogueDay_);
        if (!std::isfinite(days)) return true;
        return catalogueDrift(days) > finestPixelDegrees() / 2.0;
    }

    // The angle (degrees) the smallest pixel of the display spans, taken generously small.
    double finestPixelDegrees() const {
        const double maxX = screenInfo.maxX;
        const double maxY = screenInfo.maxY;
        switch (request_.mode) {
            case SkyDisplayMode::Horizon:
                return kRadiansToDegrees / std::max(maxX / 2.0, maxY);
            case SkyDisplayMode::Zenith:
                return (90.0 - skyView.zenithViewAngle) / (maxY / 2.0);
            default:
                return std::min(std::fabs(window_.decTop - window_.decBottom) / maxY,
                                mapWidth(window_) * kDegreesPerHour / maxX);
        }
    }

    // The time the date line shows: local hours, or minus the local sidereal time.
    double shownTime() const {
        return skyRunState.siderealClock != 0 ? -localSidereal_ : localHours_;
    }

    // Centred without trails; with trails the first line after a redraw stays at 5/16 and the
    // later ones replace each other at 11/16, so the screen shows when the trails began.
    int placement(bool takeFirst) {
        if (request_.trails == 0) return 2;
        if (firstDateLine_) {
            if (takeFirst) firstDateLine_ = false;
            return 1;
        }
        return 3;
    }

    void plot(double altitude, double azimuth, double rightAscension, double declination, int code,
              int16_t& x, int16_t& y, int phase, double magnitude) {
        switch (request_.mode) {
            case SkyDisplayMode::Horizon:
                plotHorizon(altitude, azimuth, viewAzimuth_, code, request_.trails, x, y, phase,
                            request_.enlargedStars, magnitude);
                break;
            case SkyDisplayMode::Zenith:
                plotZenith(altitude, azimuth, code, request_.trails, x, y, phase,
                           request_.enlargedStars, magnitude);
                break;
            default:
                plotSkyMap(rightAscension, declination, window_, code, request_.trails, x, y, phase,
                           request_.enlargedStars, magnitude);
                break;
        }
    }

    // Draws again, where it was drawn, the symbol of an object the last pass put there: this
    // removes it when trails are off.
    void erase(int x, int y, int code, int phase, double magnitude) {
        if (request_.mode == SkyDisplayMode::SkyMap) {
            replotSkyMapSymbol(x, y, code, request_.trails, phase, request_.enlargedStars,
                               magnitude);
        } else {
            replotSymbol(x, y, code, request_.trails, phase, request_.enlargedStars, magnitude);
        }
    }

    void drawBodies() {
        if (request_.sky.showBody == nullptr) return;
        const Observation observation = drawingObservation();
        for (const ObjectCode body : kDrawnBodies) {
            if ((*request_.sky.showBody)[static_cast<size_t>(body)] != 1) continue;
            BodyState state;
            ephemeris().bodyPosition(body, drawingDay_, state);
            const double phase = body == kSun ? 0.0 : state.phaseAngle;
            const double ra = state.rightAscension;
            const double dec = state.declination;
            HorizontalPlace horizontal;
            if (request_.mode != SkyDisplayMode::SkyMap) {
                horizontal = toHorizontal(observation, ephemeris().seenFrom(state, observation));
            }
            const double altitude = horizontal.altitude;
            const double azimuth = horizontal.azimuth;
            BodyTrack& track = tracks_[static_cast<size_t>(body)];
            if (track.x != -1) {
                erase(track.x, track.y, body, static_cast<int>(track.phase), 0.0);
            }
            track.phase = phase;
            plot(altitude, azimuth, ra, dec, body, track.x, track.y, static_cast<int>(phase), 0.0);
        }
    }

    PollResult drawStars() {
        if (request_.sky.stars == nullptr) return PollResult::carryOn;
        const bool horizontal = request_.mode != SkyDisplayMode::SkyMap;
        const double lowest = request_.observer.latitude - 90.0;
        const double highest = request_.observer.latitude + 90.0;
        takeStarPen();
        // The stars' pixels lie all over the screen, so the pass asks for the pixel a star was
        // drawn on some stars ahead of erasing it (its new pixel is mostly on the same line of
        // memory): otherwise nearly every drawn star waits for memory.
        const SkyObject* ahead = request_.sky.stars->next;
        for (int i = 0; i < kStarsFetchedAhead && ahead != nullptr; ++i) ahead = ahead->next;
        size_t index = 0;
        for (SkyObject* star = request_.sky.stars->next; star != nullptr && !redrawPending_;
             star = star->next, ++index) {
            if (ahead != nullptr) {
                if (ahead->screenX != -1) starPen_.prefetch(ahead->screenX, ahead->screenY);
                ahead = ahead->next;
            }
            if (star->displayClass == kBlackOff) continue;
            if (poll() == PollResult::leave) return PollResult::leave;
            const StarPlace& place = starPlaces_[index];
            if (horizontal && (place.declination < lowest || place.declination > highest)) {
                continue;  // it never rises here
            }
            const bool byPen = starPen_.draws(star->displayClass);
            if (star->screenX != -1) {
                if (byPen) {
                    starPen_.erase(star->screenX, star->screenY, star->displayClass,
                                   star->magnitude);
                } else {
                    erase(star->screenX, star->screenY, star->displayClass, 0, star->magnitude);
                }
            }
            drawStar(place, index, *star, byPen);
        }
        return PollResult::carryOn;
    }

    // The pen for the stars drawn as one pixel, for the screen as it is now.
    void takeStarPen() {
        starPen_ =
            StarPen(request_.trails, request_.enlargedStars,
                    request_.mode == SkyDisplayMode::SkyMap ? skyMapInterior() : kWholeScreen);
    }

    // The rows that put the catalogue on the Horizon or Zenith display in this pass, for the
    // pass's frame and the view as it is now.
    void takeStarProjection() {
        switch (request_.mode) {
            case SkyDisplayMode::Horizon:
                projection_ = horizonProjection(frame_, viewAzimuth_);
                break;
            case SkyDisplayMode::Zenith:
                projection_ = zenithProjection(frame_, skyView.zenithViewAngle);
                break;
            default: {
                projection_ = StarProjection{};
                const SkyMapGrid grid = skyMapGrid(window_);
                if (!(grid == mapGrid_)) mapPixels_.clear();
                mapGrid_ = grid;
                break;
            }
        }
    }

    // Plots a star at its place of date: on the Horizon and Zenith displays by the pass's rows
    // wherever they decide, on the Sky Map by the pass's grid, else by its own transform and
    // projection; with the star pen when `byPen`.
    void drawStar(const StarPlace& place, size_t index, SkyObject& star, bool byPen) {
        const int code = star.displayClass;
        double altitude = 0.0;
        double azimuth = 0.0;
        if (request_.mode == SkyDisplayMode::SkyMap && byPen) {
            const ScreenPoint pixel = mapPixel(place, index);
            if (pixel.x != -1 || pixel.y != -1) {
                starPen_.plot(pixel.x, pixel.y, code, star.screenX, star.screenY, star.magnitude);
            } else {
                markNotDrawn(star);
            }
            return;
        }
        if (request_.mode != SkyDisplayMode::SkyMap) {
            const ProjectedStar quick = projectStar(projection_, place.direction);
            if (quick.verdict == StarVerdict::onPixel) {
                if (byPen) {
                    starPen_.plot(quick.x, quick.y, code, star.screenX, star.screenY,
                                  star.magnitude);
                } else {
                    plotAtPixel(quick.x, quick.y, code, request_.trails, star.screenX, star.screenY,
                                0, request_.enlargedStars, star.magnitude);
                }
                return;
            }
            if (quick.verdict == StarVerdict::offDisplay) {
                markNotDrawn(star);
                return;
            }
            frameToHorizontal(frame_, place.rightAscension, declinationTerms(place.declination),
                              altitude, azimuth);
        }
        plot(altitude, azimuth, place.rightAscension, place.declination, code, star.screenX,
             star.screenY, 0, star.magnitude);
    }

    // The Sky Map pixel of the star at `index` of the star list, at `place`, or (-1, -1) off the
    // map: the same pass after pass while the places and the window stand, so kept until either
    // changes.
    ScreenPoint mapPixel(const StarPlace& place, size_t index) {
        if (mapPixels_.empty()) mapPixels_.resize(starPlaces_.size(), kPixelNotTaken);
        ScreenPoint& pixel = mapPixels_[index];
        if (pixel.x == kPixelNotTaken.x && pixel.y == kPixelNotTaken.y) {
            if (!skyMapPixel(mapGrid_, place.rightAscension, place.declination, pixel.x, pixel.y)) {
                pixel = ScreenPoint{};
            }
        }
        return pixel;
    }

    // Most stars are off the display pass after pass: their records are written only when
    // that changes.
    static void markNotDrawn(SkyObject& star) {
        if (star.screenX != -1 || star.screenY != -1) {
            star.screenX = -1;
            star.screenY = -1;
        }
    }

    void drawComets() {
        for (CometRecord* comet = request_.sky.comets; comet != nullptr; comet = comet->next) {
            BodyState state;
            if (cometPosition(*comet, drawingDay_, state) != 0) continue;  // no orbit, no place
            double ra = 0.0;
            double dec = 0.0;
            eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, ra, dec);
            HorizontalPlace horizontal;
            if (request_.mode != SkyDisplayMode::SkyMap) {
                horizontal = toHorizontal(drawingObservation(), {ra, dec});
            }
            const double altitude = horizontal.altitude;
            const double azimuth = horizontal.azimuth;
            if (comet->screenX != -1) {
                erase(comet->screenX, comet->screenY, comet->kind, 0, 0.0);
            }
            plot(altitude, azimuth, ra, dec, comet->kind, comet->screenX, comet->screenY, 0, 0.0);
        }
    }

    // The prompts of a request that waits for the end of the pass, left and right of the
    // centre. The two requests' prompts stand on the same places, so a new pair first removes
    // the pair shown, which would otherwise garble it.
    void showPrompts(const char* left, const char* right) {
        removePrompts();
        prompts_ = {left, right};
        drawPrompts(kPromptShown);
    }
    void removePrompts() {
        if (prompts_.left != nullptr) drawPrompts(kPromptRemoved);
        prompts_ = {};
    }
    void drawPrompts(int colour) {
        drawBottomCaption(kLeftOfCentre, prompts_.left, colour);
        drawBottomCaption(kRightOfCentre, prompts_.right, colour);
    }

    void requestPick() {
        pickPending_ = true;
        // A narrow screen's long prompt would reach the compass label in the corner below it.
        showPrompts(narrowScreen() ? "Pick Pending" : "Pick Mode Pending", "Wait ...");
    }

    // Pick mode on the sky as this pass drew it; it puts back what it drew over, so the next
    // pass goes on without a redraw.
    void servePick() {
        pickPending_ = false;
        removePrompts();
        PickRequest pick;
        pick.scene = SkyScene{request_.mode, drawingObservation(),   viewAzimuth_,
                              window_,       request_.enlargedStars, catalogueDay_};
        pick.sky = request_.sky;
        pick.printerPasses = request_.printerPasses;
        for (size_t body = 0; body < tracks_.size(); ++body) {
            const BodyTrack& track = tracks_[body];
            pick.drawnBodies[body] = {track.x, track.y, static_cast<int>(track.phase)};
        }
        pick.found = found_;
        found_.reset();
        runPickMode(pick);
    }

    // Find by name; on success pick mode follows at the end of the pass (after a redraw when
    // find re-aimed the display).
    void find() {
        FindRequest search;
        search.observation = drawingObservation();
        search.horizontal = request_.mode != SkyDisplayMode::SkyMap;
        search.sky = request_.sky;
        search.faintestStar = request_.view.faintestMagnitude;
        const FindAim aim{request_.mode, &viewAzimuth_, &window_, request_.zenithViewAngle};
        FoundTarget target;
        const int16_t found = findObject(search, aim, &target.object);
        found_.reset();
        if (found != 0) {
            pointerPosition(target.x, target.y);
            found_ = target;
        }
        if (found == 2) {
            pickPending_ = true;
            requestRedraw();
        } else if (found == 1) {
            requestPick();
        }
    }

    // Prints the screen as it stands at the end of the pass, with "Printing" showing in red,
    // which the print leaves out.
    void servePrint() {
        printPending_ = false;
        removePrompts();
        printScreenUnderCaption(request_.printerPasses, kLeftOfCentre, "Printing");
    }

    void requestRedraw() {
        redrawPending_ = true;
        firstDateLine_ = true;
    }

    // Reads the mouse chord and the keyboard once and acts on what came.
    PollResult poll() {
        int value = 0;
        if (screenInfo.mousePresent != 0) {
            value = mouseWatch_.chord();
            if (value == kChordLeftCentre || value == kChordCentreRight) value *= mousePanSense_;
        }
        if (keyPressed()) value = pc::readKey();
        if (value == 0) return PollResult::carryOn;  // nothing came, as between nearly all stars
        return act(value);
    }

    // Kept out of line, so that the poll between two stars stays a few instructions.
    [[gnu::noinline]] PollResult act(int value) {
        switch (value) {
            case kKeyEsc:
            case kChordLeftRight:
                clearGraphics();
                return PollResult::leave;
            case kKeyPick:
                requestPick();
                break;
            case kChordLeft:
                pointerToLeftPress();
                requestPick();
                break;
            case kKeyFind:
            case kKeyFindCapital:
                find();
                break;
            case kKeySidereal:
                toggleSiderealClock();
                break;
            case kChordAll:
                if (request_.mode == SkyDisplayMode::SkyMap) {
                    mousePanSense_ = -mousePanSense_;
                    beep(2);
                }
                break;
            default:
                // The view and the trails stay as they are while a pick waits for its pass.
                if (!pickPending_) actOnView(value);
                break;
        }
        // The view may have turned (an arrow, find), and what was done may have left another
        // viewport: a star still drawn in this pass is drawn for the view and screen as they
        // are now.
        takeStarProjection();
        takeStarPen();
        return PollResult::carryOn;
    }

    void actOnView(int value) {
        const bool horizon = request_.mode == SkyDisplayMode::Horizon;
        const bool skyMap = request_.mode == SkyDisplayMode::SkyMap;
        switch (value) {
            case kKeyTrails:
            case kKeyTrailsCapital:
                request_.trails = request_.trails != 0 ? 0 : 1;
                requestRedraw();
                break;
            case kKeyPrint:
            case kKeyPrintCapital:
                printPending_ = true;
                showPrompts("Print Pending", "Wait ...");
                break;
            case pc::kScanLeft:
            case kChordLeftCentre:
                if (horizon) {
                    viewAzimuth_ -= kViewStep;
                    if (viewAzimuth_ < 0.0) viewAzimuth_ += 360.0;
                    requestRedraw();
                } else if (skyMap && panLeft(window_)) {
                    requestRedraw();
                }
                break;
            case pc::kScanRight:
            case kChordCentreRight:
                if (horizon) {
                    viewAzimuth_ += kViewStep;
                    if (viewAzimuth_ >= 360.0) viewAzimuth_ -= 360.0;
                    requestRedraw();
                } else if (skyMap && panRight(window_)) {
                    requestRedraw();
                }
                break;
            case pc::kScanUp:
            case -kChordLeftCentre:
                if (skyMap && panUp(window_)) requestRedraw();
                break;
            case pc::kScanDown:
            case -kChordCentreRight:
                if (skyMap && panDown(window_)) requestRedraw();
                break;
            case kKeyZoomIn:
            case kChordCentre:
                if (skyMap && zoomIn(window_)) requestRedraw();
                break;
            case kKeyZoomOut:
            case kChordRight:
                if (skyMap && zoomOut(window_)) requestRedraw();
                break;
            case kKeyFullMap:
                if (skyMap && toggleFullMap(window_, screenInfo.aspectRatio)) requestRedraw();
                break;
            default:
                break;  // 0 (an extended key follows), and keys without a meaning here
        }
    }

    // Switches the date line between local and sidereal time and writes it again at once.
    void toggleSiderealClock() {
        skyRunState.siderealClock = skyRunState.siderealClock != 0 ? 0 : 1;
        beep(1);
        if (request_.clock.updateMode == 0) {
            readSystemClock(request_.clock.gmt, request_.clock.zone);
        }
        takeTime();
        drawDateLine(local_.civil.month, local_.civil.day, local_.civil.year, shownTime(),
                     placement(false), local_.daylight);
    }

    const Ephemeris& ephemeris() const { return request_.observer.ephemeris; }

    SkyDisplayRequest& request_;
    double localView_ = 0.0;
    MapWindow localWindow_;
    double& viewAzimuth_;
    MapWindow& window_;
    std::vector<CataloguePlace> cataloguePlaces_;  // the star list's, with their directions
    std::vector<StarPlace> starPlaces_;            // of date, in the order of the star list
    bool starPlacesTaken_ = false;
    double catalogueDay_ = 0.0;  // the day number the star places are of

    bool redrawPending_ = true;
    bool firstDateLine_ = true;
    bool printPending_ = false;
    bool pickPending_ = false;
    struct Prompts {
        const char* left = nullptr;
        const char* right = nullptr;
    } prompts_;  // the pair shown, if any
    int mousePanSense_ = 1;
    MouseWatch mouseWatch_;  // the buttons, read from the driver only after a change
    std::array<BodyTrack, 11> tracks_{};
    std::optional<FoundTarget> found_;  // what find put the pointer on, for the pick to come

    // The working clock as the current pass took it, and what the pass draws for.
    double gmtHours_ = 0.0;
    double day_ = 0.0;
    double localHours_ = 0.0;
    double localSidereal_ = 0.0;
    LocalTime local_;
    double drawingHours_ = 0.0;
    double drawingDay_ = 0.0;
    HorizonFrame frame_;
    StarProjection projection_;
    SkyMapGrid mapGrid_;
    std::vector<ScreenPoint> mapPixels_;  // by the star list's order; empty until taken
    StarPen starPen_;
};

}  // namespace

int16_t runSkyDisplay(SkyDisplayRequest request) {
    skyView = request.view;
    SkyDisplay display(request);
    return display.run();
}
