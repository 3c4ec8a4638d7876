#include "find/pattern.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchPatternTest, WholeTextAgainstWholePattern) {
    struct Case {
        const char* text;
        const char* pattern;
        bool fits;
    };
    const Case cases[] = {
        // The example the pattern prompt gives.
        {"abc123", "*12?", true},
        {"12x", "*12?", true},
        {"x123", "*12?", true},
        {"xyz1234", "*12?", false},
        {"123x5", "*12?", false},
        // A star takes any run, none included; a question mark exactly one character.
        {"", "*", true},
        {"anything at all", "*", true},
        {"", "?", false},
        {"a", "?", true},
        {"ab", "?", false},
        {"", "", true},
        {"a", "", false},
        {"", "a", false},
        {"mar", "mars", false},  // a pattern longer than the text
        {"mars", "m*s", true},
        {"mars", "m**s", true},
        {"ms", "m*?s", false},
        // Letters are compared without regard to case, as users type the catalogue's names.
        {"Mars", "mars", true},
        {"Mars", "MARS", true},
        {"Sirius", "sirius", true},
        {"M31 Andromeda", "m31*", true},
        {"M31 Andromeda", "*andromeda*", true},
        {"Halley", "halley*", true},
        {"Eps Ari", "eps?ari", true},
        {"Eps Ari", "epsari", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(matchPattern(test.text, test.pattern), test.fits)
            << '"' << test.text << "\" against \"" << test.pattern << '"';
    }
}

}  // namespace
