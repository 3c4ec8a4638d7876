#include "sky/pick_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
    int y;
    std::string text;
};

// The lines with their tops, the object type joined to its line as it stands on the screen.
std::vector<Line> lines(const PickedObject& picked) {
    std::vector<Line> result;
    for (const PanelLine& line : pickPanelLines(picked, 8)) {
        result.push_back({line.y, line.text + line.typeText});
    }
    return result;
}

void expectLines(const PickedObject& picked, const std::vector<Line>& expected, const char* what) {
    const std::vector<Line> got = lines(picked);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, expected[i].text) << what << ", line " << i;
        EXPECT_EQ(got[i].y, expected[i].y) << what << ", line " << i;
    }
}

StarRecord sirius() {
    StarRecord record;
    record.constellation = "Canis Major";
    record.name = "Sirius";
    record.magnitude = -1.46f;
    record.typeCode = "SS";
    record.spectralType = "A0";
    return record;
}

// Short steps are 10 pixels, long ones 18, in the 8 x 8 font.
TEST(PickPanelTest, AStarOnTheHorizonDisplay) {
    PickedObject star;
    star.mode = SkyDisplayMode::Horizon;
    star.kind = PickedKind::star;
    star.altitude = 28.153;
    star.azimuth = 176.2;
    star.rightAscension = 6.7525;
    star.declination = -16.7161;
    star.record = sirius();
    expectLines(star,
                {{16, "Alt: 28.15\370 Az:176.20\370"},
                 {26, "Ra: 6h 45m   Dec:-16\370 43'"},
                 {36, "Magnitude: -1.46"},
                 {54, "Const: Canis Major"},
                 {64, "       The Large Dog"},
                 {74, "Name: Sirius"},
                 {92, "Spectral type: A0"},
                 {102, "Object: Star"}},
                "Sirius");
    // The type stands 8 cells right of "Object: ", which is 8 characters long.
    EXPECT_EQ(pickPanelLines(star, 8).back().text, "Object: ");
    EXPECT_EQ(pickPanelLines(star, 8).back().typeText, "Star");

    // A constellation the table does not name leaves its line empty; the rest keeps its place.
    star.record->constellation = "Carina";
    const std::vector<Line> carina = lines(star);
    ASSERT_EQ(carina.size(), 7u);
    EXPECT_EQ(carina[4].text, "Name: Sirius");
    EXPECT_EQ(carina[4].y, 74);

    // The star file unreadable: the position lines alone.
    star.record.reset();
    EXPECT_EQ(lines(star).size(), 2u);
}

TEST(PickPanelTest, TheSunOnASkyDisplayIsFullyLit) {
    PickedObject sun;
    sun.mode = SkyDisplayMode::SkyMap;
    sun.kind = PickedKind::body;
    sun.code = kSun;
    sun.rightAscension = 18.766;
    sun.declination = -23.021;
    sun.phase = 180.0;
    sun.magnitude = -26.74;
    expectLines(sun,
                {{16, "Ra:18h 46m   Dec:-23\370 01'"},
                 {44, "Phase: 180.00\370  (100.0%)"},
                 {54, "Magnitude: -26.7"},
                 {72, "Object: Star"},
                 {82, "Name: Sun"}},
                "the Sun");
}

TEST(PickPanelTest, CometsShowTheirPeriodOrPerihelionAndAnApproximateMagnitude) {
    CometRecord halley;
    halley.name = "Halley";
    halley.kind = kPeriodicComet;
    halley.periodYears = 75.3159;
    PickedObject comet;
    comet.mode = SkyDisplayMode::Zenith;
    comet.kind = PickedKind::comet;
    comet.code = kPeriodicComet;
    comet.comet = &halley;
    comet.altitude = 61.5;
    comet.azimuth = 12.25;
    comet.rightAscension = 1.5;
    comet.declination = 5.25;
    comet.magnitude = 12.34;
    expectLines(comet,
                {{16, "Alt: 61.50\370 Az: 12.25\370"},
                 {26, "Ra: 1h 30m   Dec:+05\370 15'"},
                 {54, "Period (yrs): 75.32"},
                 {64, "Approx. Magnitude: 12.3"},
                 {82, "Object: Periodic Comet"},
                 {92, "Name: Halley"}},
                "Halley");

    CometRecord hale;
    hale.name = "Hale-Bopp";
    hale.kind = kParabolicComet;
    hale.perihelionYear = 1997.25;
    comet.code = kParabolicComet;
    comet.comet = &hale;
    const std::vector<Line> parabolic = lines(comet);
    ASSERT_EQ(parabolic.size(), 6u);
    EXPECT_EQ(parabolic[2].text, "Perihelion Date: 1997.25");
    EXPECT_EQ(parabolic[4].text, "Object: Parabolic Comet");
}

TEST(PickPanelTest, NothingPickedShowsWhereThePointerIs) {
    // On the Horizon display the azimuth comes within 90 degrees of the view, unreduced.
    PickedObject nothing;
    nothing.mode = SkyDisplayMode::Horizon;
    nothing.altitude = 10.0;
    nothing.azimuth = 370.5;
    nothing.rightAscension = 23.5;
    nothing.declination = 41.0;
    expectLines(nothing,
                {{16, "Alt: 10.00\370 Az: 10.50\370"}, {26, "Ra:23h 30m   Dec:+41\370 00'"}},
                "horizon");

    // On the orbit display the pointer's angle and radius, and no right ascension.
    PickedObject plane;
    plane.mode = SkyDisplayMode::OrbitTop;
    plane.pointerAngle = 123.456;
    plane.pointerRadius = 1.5;
    expectLines(plane, {{26, "Angle: 123.46\370"}, {36, "Radius: 1.50 (AU)"}}, "orbit");
}

TEST(PickPanelTest, TheEarthAndTheSunOnTheOrbitDisplayHaveNoSkyPlaceOrPhase) {
    PickedObject earth;
    earth.mode = SkyDisplayMode::OrbitTop;
    earth.kind = PickedKind::body;
    earth.code = kEarth;
    earth.distanceFromSun = 0.983;
    earth.distanceFromEarth = 0.0;
    earth.magnitude = 999.0;
    expectLines(earth,
                {{16, "Ra: --   Dec: --"},
                 {36, "Dist to Sun: 0.98 (AU)"},
                 {46, "Dist to Earth: 0.00 (AU)"},
                 {64, "Phase: --"},
                 {74, "Magnitude: --"},
                 {92, "Object: Terrestrial Planet"},
                 {102, "Name: Earth"}},
                "the Earth");

    PickedObject sun = earth;
    sun.code = kSun;
    sun.distanceFromSun = 0.0;
    sun.distanceFromEarth = 0.983;
    sun.magnitude = -26.74;
    const std::vector<Line> got = lines(sun);
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0].text, "Ra: --   Dec: --");
    EXPECT_EQ(got[3].text, "Phase: --");
    EXPECT_EQ(got[4].text, "Magnitude: -26.7");
    EXPECT_EQ(got[5].text, "Object: Star");
}

TEST(PickPanelTest, ObjectTypesByTheirCodes) {
    struct Case {
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {"SS", "Star"},
        {"GP", "Sphereical Galaxy"},
        {"SV", "Variable Star"},
        {"GE", "Eliptical Cluster"},
        {"GY", "Yound Galaxy"},
        {"QS", "Quasar"},
        {"N", "Nova"},
        {"SN", "Super Nova Remnant"},
        {"XX", "XX"},
        {"", ""},
    };
    for (const Case& test : cases) EXPECT_EQ(objectTypeText(test.code), test.text) << test.code;
}

TEST(PickPanelTest, LitPercentageByEachBodysPhaseConvention) {
    struct Case {
        const char* what;
        ObjectCode code;
        double phase;
        double lit;
    };
    const Case cases[] = {
        {"half Moon", kMoon, 90.0, 50.0},
        {"full Moon", kMoon, 180.0, 100.0},
        {"new Moon", kMoon, 0.0, 0.0},
        {"waxing half Moon", kMoon, 270.0, 50.0},
        {"the Sun", kSun, 180.0, 100.0},
        {"Venus full", kVenus, 0.0, 100.0},
        {"Venus new", kVenus, 180.0, 0.0},
        {"Venus at 90", kVenus, 90.0, 50.0},
        {"a planet's phase past 180 counts from 360", kJupiter, 350.0, 100.0 - 10.0 / 1.8},
        {"Mars at 270", kMars, 270.0, 50.0},
    };
    for (const Case& test : cases) {
        EXPECT_NEAR(litPercentage(test.code, test.phase), test.lit, 1e-9) << test.what;
    }
}

}  // namespace
