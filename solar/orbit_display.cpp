#include "solar/orbit_display.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/body_state.h"
#include "astro/comets.h"
#include "astro/ephemeris.h"
#include "catalog/object_code.h"
#include "platform/graphics.h"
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
#include "sky/pick_mode.h"
#include "sky/pick_search.h"
#include "sky/projections.h"
#include "sky/status_lines.h"
#include "sky/symbols.h"
#include "tables/formatting.h"
#include "time/calendar.h"
#include "time/simulated_clock.h"
#include "time/time_zone.h"

namespace {

// Input values: keys by their code, mouse chords by their buttons (1 left, 2 right, 4 centre).
constexpr int kKeyEsc = 27;
constexpr int kChordLeft = 1;
constexpr int kChordLeftRight = 3;
constexpr int kChordCentre = 4;
constexpr int kChordLeftCentre = 5;
constexpr int kChordCentreRight = 6;
constexpr int kChordAll = 7;

// The zoom: the scale moves between these limits by a step, or ten with "*"; "r" resets it.
constexpr int16_t kSmallestScale = 1;
constexpr int16_t kLargestScale = 1500;
constexpr int16_t kScaleStep = 1;
constexpr int16_t kScaleJump = 10;
constexpr int16_t kTopViewScale = 21;
constexpr int16_t kEdgeViewScale = 4;

constexpr int kLabelColour = 8;  // dark grey

enum class OrbitView { top, edgeOn };

// What a key or chord leaves of the pass it was read in.
enum class Next { carryOn, endPass, leave };

// A computed coordinate as a pixel: truncated toward zero, and held to the 16-bit range so that
// a body far off the screen stays far off it.
int16_t toPixel(double value) {
    const double whole = std::trunc(value);
    if (!(whole > -32768.0)) return -32768;
    if (!(whole < 32767.0)) return 32767;
    return static_cast<int16_t>(whole);
}

class OrbitDisplay {
  public:
    OrbitDisplay(OrbitView view, OrbitDisplayRequest& request)
        : view_(view),
          request_(request),
          scale_(view == OrbitView::top ? orbitRunState.topScale : orbitRunState.edgeScale) {}

    int16_t run() {
        clearOrbitDisplay();
        drawScaleLabel(scale_);
        firstDateLine_ = true;
        for (;;) {
            if (pass() == Next::leave) return 0;
        }
    }

  private:
    // One pass: the input, then the clock, the status lines, the Sun, the planets and the comets
    // for the working clock, a pick asked for, and the step of the clock. A zoom ends the pass
    // before anything is drawn.
    Next pass() {
        const Next next = act(readInput());
        if (next != Next::carryOn) return next;

        takeTime();
        drawDateLine(local_.civil.month, local_.civil.day, local_.civil.year, localHours_,
                     placement(), local_.daylight);
        drawUpdatingLine(request_.clock.updateMode, request_.clock.updateRate);
        drawSun();
        drawPlanets();
        if (request_.sky.showComets != 0) drawComets();
        if (view_ == OrbitView::top) servePickRequest();

        WorkingClock& clock = request_.clock;
        ClockStep step = ClockStep::stepped;
        if (clock.updateMode != 0) {
            step = stepClock(clock.gmt, clock.updateMode, clock.updateRate);
            if (step == ClockStep::reachedEdge) beep(1);
        }
        pc::endDisplayPass(passPacing(clock.updateMode, clock.updateRate, step));
        return Next::carryOn;
    }

    // The chord of the mouse buttons, or the key waiting, which takes its place.
    static int readInput() {
        int value = 0;
        if (screenInfo.mousePresent != 0) value = mouseChord();
        if (keyPressed()) value = pc::readKey();
        return value;
    }

    Next act(int value) {
        switch (value) {
            case kKeyEsc:
            case kChordLeftRight:
                clearOrbitDisplay();
                return Next::leave;
            case 'p':
            case 'P':
                if (view_ == OrbitView::edgeOn) {
                    pc::readKey();  // paused until the next key
                    break;
                }
                askForPick();
                break;
            case kChordLeft:
                if (view_ == OrbitView::top) {
                    pointerToLeftPress();
                    askForPick();
                }
                break;
            case 't':
            case 'T':
            case kChordCentre:
                clearOrbitDisplay();
                drawScaleLabel(scale_);
                request_.trails = request_.trails != 0 ? 0 : 1;
                if (request_.trails != 0) firstDateLine_ = true;
                break;
            case '+':
            case kChordLeftCentre:
                if (scale_ > kSmallestScale) {
                    rescale(static_cast<int16_t>(scale_ - kScaleStep));
                    return Next::endPass;
                }
                break;
            case '-':
            case kChordCentreRight:
                if (scale_ < kLargestScale) {
                    rescale(static_cast<int16_t>(scale_ + kScaleStep));
                    return Next::endPass;
                }
                break;
            case '*':
                if (scale_ < kLargestScale) {
                    rescale(static_cast<int16_t>(scale_ + kScaleJump));
                    return Next::endPass;
                }
                break;
            case 'r':
            case 'R':
            case kChordAll:
                rescale(view_ == OrbitView::top ? kTopViewScale : kEdgeViewScale);
                break;
            case 'l':
            case 'L':
                printScreen(request_.printerPasses);
                break;
            default:
                break;  // 0 (an extended key follows), the right button, keys without a meaning
        }
        return Next::carryOn;
    }

    // A new scale on a cleared screen; with trails the next date line marks where they begin.
    void rescale(int16_t scale) {
        clearOrbitDisplay();
        scale_ = scale;
        drawScaleLabel(scale_);
        if (request_.trails != 0) firstDateLine_ = true;
    }

    // Clears the screen and forgets where every body and comet was drawn.
    void clearOrbitDisplay() {
        clearGraphics();
        for (OrbitTrack& track : tracks_) track = OrbitTrack{};
        for (CometRecord* comet = request_.sky.comets; comet != nullptr; comet = comet->next) {
            comet->screenX = -1;
        }
    }

    // The day number and the local hours of the working clock, which follows the system clock in
    // update mode 0.
    void takeTime() {
        WorkingClock& working = request_.clock;
        CivilTime& clock = working.gmt;
        if (working.updateMode == 0) readSystemClock(clock, working.zone);
        day_ =
            dayNumber(clock.month, clock.day, clock.year, clock.hour, clock.minute, clock.second);
        local_ = localTimeOf(clock, working.zone);
        localHours_ = localHours(local_);
    }

    // Centred without trails; with trails the first line after a clearing stays at 5/16 and the
    // later ones replace each other at 11/16, so the screen shows when the tracks began.
    int placement() {
        if (request_.trails == 0) return 2;
        if (firstDateLine_) {
            firstDateLine_ = false;
            return 1;
        }
        return 3;
    }

    bool shown(int body) const {
        return request_.sky.showBody != nullptr &&
               (*request_.sky.showBody)[static_cast<size_t>(body)] == 1;
    }

    // The Sun stands in the centre, drawn plainly so that no body passing over it erases it.
    void drawSun() {
        if (!shown(kSun)) return;
        OrbitTrack& sun = tracks_[kSun];
        plotOrbitBody(0.0, 0.0, kSun, 1.0, 1, sun.x, sun.y);
    }

    void drawPlanets() {
        for (int body = kMercury; body <= kPluto; ++body) {
            if (!shown(body)) continue;
            BodyState state;
            request_.ephemeris.planetHeliocentric(body, day_, state);
            OrbitTrack& track = tracks_[static_cast<size_t>(body)];
            track.longitude = state.heliocentricLongitude;
            track.radius = state.radiusVector;
            double height = 0.0;  // the Earth's orbit is the ecliptic itself
            if (view_ == OrbitView::edgeOn)
                height = request_.ephemeris.heightAboveEcliptic(body, day_);
            plot(body, track.longitude, track.radius, height, track.x, track.y);
        }
    }

    void drawComets() {
        for (CometRecord* comet = request_.sky.comets; comet != nullptr; comet = comet->next) {
            const CometPlace place = cometHeliocentric(*comet, day_);
            if (!std::isfinite(place.longitude)) continue;  // no orbit, no place
            plot(comet->kind, place.longitude, place.projectedRadius, place.height, comet->screenX,
                 comet->screenY);
        }
    }

    // Removes the symbol of `code` from where it was (with trails off) and draws it at its new
    // place, storing that in x and y.
    void plot(int code, double longitude, double radius, double height, int16_t& x, int16_t& y) {
        if (x != -1) replotSymbol(x, y, code, request_.trails, 0, 0, 0.0);
        if (view_ == OrbitView::top) {
            plotOrbitBody(longitude, radius, code, scale_, request_.trails, x, y);
        } else {
            const ScreenPoint point =
                plotEdgeOnBody({longitude, radius, height}, code, scale_, request_.trails);
            x = point.x;
            y = point.y;
        }
    }

    // "p" and the left button ask for pick mode at the end of the pass, when there is one.
    void askForPick() {
        if (request_.pickMode != nullptr) pickRequest_ = true;
    }

    // Where pick mode runs on the top view: on the screen as this pass left it, for the working
    // clock of this pass, before the clock steps on.
    void servePickRequest() {
        if (!pickRequest_) return;
        pickRequest_ = false;
        const OrbitPickMoment pick{day_,
                                   request_.ephemeris,
                                   &request_.sky,
                                   static_cast<double>(scale_),
                                   request_.printerPasses,
                                   &tracks_};
        request_.pickMode(pick);
    }

    OrbitView view_;
    OrbitDisplayRequest& request_;
    int16_t& scale_;

    bool firstDateLine_ = true;
    bool pickRequest_ = false;
    std::array<OrbitTrack, 10> tracks_{};

    // The working clock as the current pass took it.
    double day_ = 0.0;
    double localHours_ = 0.0;
    LocalTime local_;
};

}  // namespace

int16_t runOrbitTopView(OrbitDisplayRequest request) {
    OrbitDisplay display(OrbitView::top, request);
    return display.run();
}

int16_t runOrbitEdgeView(OrbitDisplayRequest request) {
    OrbitDisplay display(OrbitView::edgeOn, request);
    return display.run();
}

void plotEdgeOnBody(double longitude, double radius, double height, int code, double scale,
                    int trails, int16_t& x, int16_t& y) {
    double p = 0.0;
    double q = 0.0;
    polarToRect(longitude, radius, p, q);
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    const double unit = maxX / scale;
    x = toPixel(maxX / 2.0 + unit * p);
    y = toPixel(maxY / 2.0 - unit * height);
    if (trails == 0) beginXorDrawing();
    drawSymbol(code, x, y, objectColour(code), 0, 0);
    if (trails == 0) endXorDrawing();
}

ScreenPoint plotEdgeOnBody(const EdgeOnPlace& place, int code, double scale, int trails) {
    ScreenPoint point;
    plotEdgeOnBody(place.longitude, place.radius, place.height, code, scale, trails, point.x,
                   point.y);
    return point;
}

void drawScaleLabel(int scale) {
    drawText(1, 1, formatted("%3d AU", scale), pc::kLeftText, pc::kTopText, pc::kBitmapFont,
             pc::kHorizontalText, 1, 2, kLabelColour);
}

void pickOnTopView(const OrbitPickMoment& pick) {
    OrbitPickRequest request;
    request.scale = pick.scale;
    request.dayNumber = pick.dayNumber;
    request.ephemeris = pick.ephemeris;
    request.places = orbitPlacesAt(pick.ephemeris, pick.dayNumber);
    if (pick.bodies != nullptr) {
        for (size_t body = 0; body < pick.bodies->size(); ++body) {
            request.drawnBodies[body] = {(*pick.bodies)[body].x, (*pick.bodies)[body].y, 0};
        }
    }
    request.sky = *pick.sky;
    request.printerPasses = pick.printerPasses;
    runOrbitPickMode(request);
}
