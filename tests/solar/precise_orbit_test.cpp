// The orbit displays in the precise sky: the top view's pick panel reads the precise places, and
// the edge-on view draws the precise heights above the ecliptic.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "astro/body_state.h"
#include "astro/ephemeris.h"
#include "catalog/object_code.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_pointer.h"
#include "sky/projections.h"
#include "solar/orbit_display.h"
#include "tables/formatting.h"
#include "tests/screen/graphics_screen.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_pc.h"
#include "time/calendar.h"

namespace {

using testing_pc::findTextOnScreen;
using testing_pc::pixel;

constexpr int kLightCyan = 11;
const Ephemeris kPrecise{EphemerisTheory::Precise};
const double kNewYear2024 = dayNumber(1, 1, 2024, 0, 0, 0);

// A precise orbit display whose clock stands at 1 January 2024 0 h.
class PreciseOrbitTest : public GraphicsScreenTest {
  protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        screenInfo.forcedMode = ForcedGraphicsMode::vga;
        screenInfo.mousePresent = 1;
        request.ephemeris = kPrecise;
        request.sky.showBody = &showBody;
        request.clock.gmt = CivilTime{1, 1, 2024, 0, 0, 0};
        request.clock.updateMode = 4;
        request.clock.updateRate = 0;
        request.pickMode = pickOnTopView;
    }

    std::optional<int> run(int16_t (*view)(OrbitDisplayRequest), const std::string& script) {
        return testing_pc::run(script, [this, view] {
            ASSERT_EQ(registerGraphicsDrivers(), 0);
            ASSERT_EQ(enterGraphics(), 0);
            ASSERT_EQ(pointerInit(), 0);
            EXPECT_EQ(view(request), 0);
        });
    }

    std::array<int16_t, 11> showBody{};
    OrbitDisplayRequest request;
};

TEST_F(PreciseOrbitTest, TheTopViewsPanelReadsThePlacesOfThePreciseSky) {
    for (const int body : {kJupiter, kNeptune, kPluto}) {
        showBody.fill(0);
        showBody[static_cast<size_t>(body)] = 1;
        orbitRunState.topScale = body == kJupiter ? 21 : 100;
        BodyState heliocentric;
        kPrecise.planetHeliocentric(body, kNewYear2024, heliocentric);
        int16_t x = 0;
        int16_t y = 0;
        enter(ForcedGraphicsMode::vga);
        plotOrbitBody(heliocentric.heliocentricLongitude, heliocentric.radiusVector, -1,
                      orbitRunState.topScale, 0, x, y);
        const std::string script = "pass 1\nkey \"p\"\ntext wait.txt\nmouse " + std::to_string(x) +
                                   " " + std::to_string(y) + "\ntext wait.txt\nkey \"s\"\n";
        EXPECT_EQ(run(runOrbitTopView, script), 3) << body;
        BodyState place;
        kPrecise.bodyPosition(body, kNewYear2024, place);
        EXPECT_TRUE(findTextOnScreen("Ra:" + formatHoursMinutes(place.rightAscension) +
                                         "   Dec:" + formatSignedDegrees(place.declination),
                                     kLightCyan))
            << body;
        EXPECT_TRUE(findTextOnScreen(formatted("Phase: %5.2lf\370", place.phaseAngle), kLightCyan))
            << body;
    }
    // Jupiter as the reference ephemeris has it: 2 h 15 m, +12 degrees 16 minutes.
    BodyState jupiter;
    kPrecise.bodyPosition(kJupiter, kNewYear2024, jupiter);
    EXPECT_EQ(formatHoursMinutes(jupiter.rightAscension), formatHoursMinutes(2.0 + 15.0 / 60.0));
    EXPECT_NEAR(jupiter.declination, 12.0 + 16.0 / 60.0, 1.0 / 60.0);
}

TEST_F(PreciseOrbitTest, TheEdgeOnViewDrawsThePreciseHeights) {
    showBody[kPluto] = 1;
    orbitRunState.edgeScale = 100;
    EXPECT_EQ(run(runOrbitEdgeView, "pass 1\n"), 3);
    BodyState pluto;
    kPrecise.planetHeliocentric(kPluto, kNewYear2024, pluto);
    const auto pixelOf = [&](double height) {
        std::array<int16_t, 2> at{};
        int16_t x = 0;
        int16_t y = 0;
        plotEdgeOnBody(pluto.heliocentricLongitude, pluto.radiusVector, height, -1, 100.0, 1, x, y);
        at = {x, y};
        return at;
    };
    const auto precise = pixelOf(kPrecise.heightAboveEcliptic(kPluto, kNewYear2024));
    const auto classic = pixelOf(Ephemeris{}.heightAboveEcliptic(kPluto, kNewYear2024));
    ASSERT_NE(precise, classic);
    EXPECT_EQ(pixel(precise[0], precise[1]), kObjectColours[kPluto]);
}

}  // namespace
