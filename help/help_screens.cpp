#include "help/help_screens.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"

namespace {

constexpr int kHeadingColour = 11;     // light cyan
constexpr int kDescriptionColour = 3;  // cyan
constexpr int kKeyColour = 12;         // light red
constexpr int kChordColour = 10;       // light green
constexpr int kPromptColour = 7;       // grey

constexpr int kEsc = 27;
constexpr int kLeftAndRight = 3;  // the chord of both buttons
constexpr int kKeyNameWidth = 19;

// One line of a key table: the key's name, what it does (from ": " on; a key without a chord
// ends it with the line end) and the mouse chord that does the same, if any.
struct KeyLine {
    std::string_view key;
    std::string_view description;
    std::string_view chord;
};

// The keys the sky displays share.
constexpr KeyLine kPause{"p",
                         ": Pause the Updating of the Display\n\r"
                         "                      and Enter Pick mode.",
                         "( L )"};
constexpr KeyLine kSelect{"Enter", ": Select Object at Cursor (In Pick Mode)", "( L )"};
constexpr KeyLine kOutlines{"o", ": Toggle Outlines of the Constellations (Pick Mode)", "( C )"};
constexpr KeyLine kTrails{"t", ": Toggles whether objects leave a trail as they move\n\r", ""};
constexpr KeyLine kFind{"f", ": Find an object by name and point to it\n\r", ""};
constexpr KeyLine kSidereal{"s", ": Toggles between Sidereal time and Local time\n\r", ""};
constexpr KeyLine kPrint{"l", ": Print Current Display to Print Device\n\r", ""};

// The keys the two orbit displays share.
constexpr KeyLine kPlanetTrails{"t", ": Toggles whether planets leave a trail as they move",
                                "( C )"};
constexpr KeyLine kZoomIn{"+", ": Zooms in on the Sun", "( L-C )"};
constexpr KeyLine kZoomOut{"-", ": Zooms out from the Sun", "( C-R )"};
constexpr KeyLine kZoomOutTenfold{"*", ": Zooms out from the Sun (x10)\n\r", ""};
constexpr KeyLine kDefaultZoom{"r", ": Return to Default Zoom Factor", "( L-C-R )"};

void say(int colour, std::string_view text) {
    pc::textColour(colour);
    pc::consoleWrite(text);
}

void say(int colour, std::initializer_list<std::string_view> lines) {
    pc::textColour(colour);
    for (std::string_view line : lines) pc::consoleWrite(line);
}

void keyTable(std::initializer_list<KeyLine> keys) {
    say(kHeadingColour, "                CONTROL KEYS for this display are:\n\r");
    for (const KeyLine& line : keys) {
        const size_t padding = kKeyNameWidth - std::min<size_t>(line.key.size(), kKeyNameWidth);
        say(kKeyColour, std::string(padding, ' ') + std::string(line.key));
        say(kDescriptionColour, line.description);
        if (!line.chord.empty()) say(kChordColour, {"  ", line.chord, "\n\r"});
    }
}

void mouseNotationScreen() {
    say(kChordColour,
        {
            "\n\n\r                          Mouse Button Notation\n\r",
            "\n\n  The display descriptions which will follow, show the Mouse Buttons used\n\r",
            "  to activate features on each display type.  The following notation is used\n\r",
            "  to describe which button or combination of buttons must be pressed.\n\r",
            "\n  On color displays, Mouse Buttons are shown in light green and are\n\r",
            "  enclosed in parentheses.  The single letters L,R and C stand for Left\n\r",
            "  Right and Center buttons respectively.  Combination button presses are\n\r",
            "  shown by the individual button letters separated by a dash. \n\r",
            "\n  eg. (L-R) means the Left AND Right button should be pressed at the\n\r",
            "      SAME time.\n\r",
            "\n  On the MAIN MENU screen, the mouse can be used to select a display from\n\r",
            "  the top half of the screen by moving the mouse to the desired selection and\n\r",
            "  pressing the Left button.  To access the Setup SubMenus, pressing the Right\n\r",
            "  button has the same effect as pressing the TAB key.  Pressing the (L-R)\n\r",
            "  button combination has the same effect as pressing the RETRN key.\n\r",
        });
    say(kPromptColour, "\n\r");
}

void horizonScreen() {
    say(kHeadingColour, "                             Horizon Display\n\r");
    say(kDescriptionColour,
        {
            "\n\r      This display represents the quarter sphere you would see by looking at\n\r",
            "        the horizon.  The top of the arc would be over your head, the sides\n\r",
            "        of the arc would be over your shoulders.\n\n\r",
        });
    keyTable({kPause,
              kSelect,
              kOutlines,
              kTrails,
              kFind,
              kSidereal,
              kPrint,
              {"Left / Right Arrows", ": Scroll View Direction left/right", "( L-C ) ( C-R )"},
              {"ESC", ": Exit  Pick Mode / Horizon Display", "( L-R )"}});
    say(kPromptColour, "\n\n\n\n\n\n\r");
}

void zenithScreen() {
    say(kHeadingColour, "                             Zenith  Display\n\r");
    say(kDescriptionColour,
        {
            "\n\r      This display is used to view objects that are over head.  The Zenith\n\r",
            "        View Angle uses a reference of 0-HORIZON and 90-ZENITH.  If Zero is\n\r",
            "        entered all objects with an altitude greater than zero(horizon) are\n\r",
            "        included in the display.  In contrast, if 89 is entered as the view\n\r",
            "        angle, then only objects within One degree of Zenith will be displayed.\n\r",
            "        45 is typical value to use.\n\n\r",
        });
    say(kHeadingColour, "                      The Orientation of the Display is:\n\r");
    say(kDescriptionColour,
        "             North - UP   South - DOWN  East - LEFT  West - RIGHT\n\n\r");
    keyTable({kPause,
              kSelect,
              kOutlines,
              kTrails,
              kFind,
              kSidereal,
              kPrint,
              {"ESC", ": Exit  Pick Mode / Zenith Display", "( L-R )"}});
    say(kPromptColour, "\n\r");
}

void skyMapScreen() {
    say(kHeadingColour, "                             Sky Map Display\n\r");
    say(kDescriptionColour,
        {
            "\n\r      This display creates a Sky Map located at a given Right Ascension and \n\r",
            "        Declination.  All objects within the boundary of the map are displayed.\n\r",
            "        This display is useful for 'zooming' in on a region of the sky.\n\n\r",
        });
    keyTable({{"Left / Right Arrows", ": Pan Display Window Left / Right", "( L-C ) ( C-R )"},
              {"Up / Down Arrows", ": Pan Display Window Up / Down   ", "( L-C ) ( C-R )"},
              {"+", ": Zooms in on the Center of the Window", "( C )"},
              {"-", ": Zooms out from Center of the Window", "( R )"},
              {"m", ": Toggle Between Current View and Full-Map View\n\r", ""},
              kSidereal,
              kFind,
              kPause,
              kSelect,
              kOutlines,
              kTrails,
              kPrint,
              {"ESC", ": Exit  Pick Mode / Sky Map Display", "( L-R )"}});
    say(kChordColour,
        "\n ( L-C-R ): Changes ( L-C ) ( C-R ) buttons between left/right and up/down\n\r");
    say(kPromptColour, "\r");
}

void topOrbitScreen() {
    say(kHeadingColour, "\n\n\r                             Orbital (zenith) Display\n\r");
    say(kDescriptionColour,
        "\n\r      This display represents the view of the solar system as seen from above.\n\n\r");
    keyTable({kPause,
              kSelect,
              kPlanetTrails,
              kZoomIn,
              kZoomOut,
              kZoomOutTenfold,
              kDefaultZoom,
              kPrint,
              {"ESC", ": Exit the Orbit Display", "( L-R )"}});
    say(kPromptColour, "\n\n\n\n\n\n\r");
}

void edgeOnOrbitScreen() {
    say(kHeadingColour, "\n\n\r                        Orbital (ecliptic) Display\n\r");
    say(kDescriptionColour,
        {
            "\n\r      This display represents the view of the solar system as seen edge on.",
            "\n\r       The edge on view is from the bottom direction of the ORBIT display.\n\n\r",
        });
    keyTable({{"p", ": Pause the Updating of the Display\n\r", ""},
              kPlanetTrails,
              kZoomIn,
              kZoomOut,
              kZoomOutTenfold,
              kDefaultZoom,
              kPrint,
              {"ESC", ": Exit the Ecliptic Orbit Display", "( L-R )"}});
    say(kPromptColour, "\n\n\n\n\n\r");
}

void sizeScreen() {
    say(kHeadingColour, "\n\n\r                               Size Display\n\r");
    say(kDescriptionColour,
        {
            "\n\r      This display shows the relative size between two Planets,\n\r",
            "      Moons or Stars.  Each Body is labeled with its name at the\n\r",
            "      bottom of the screen. Above each body is it diameter in Miles.\n\r",
            "      Between the two bodies is the ratio of their diameters.\n\n\n\n\r",
            "       Io, Europa, Ganymede, Callisto  are moons of Jupiter.\n\r",
            "       Titan, Rhea, Phoebe, Iapetus    are moons of Saturn.\n\r",
            "       Miranda, Oberon, Ariel, 1986 U8 are moons of Uranus.\n\r",
            "       Tritan, Nereid, 1989 N1         are moons of Neptune.\n\r",
            "       Charon                          is a moon of Pluto.\n\n\r",
            "       (1986 U8  and  1989 N1  were discovered by Voyager Space Craft)\n\n\n\r",
            "       NOTE: A Size Ratio written in Red indicates that the screen\n\r",
            "             resolution limits would not allow true scaling.\n\r",
        });
    say(kPromptColour, "\n\r");
}

constexpr std::array<void (*)(), 7> kHelpScreens{
    mouseNotationScreen, horizonScreen,     zenithScreen, skyMapScreen,
    topOrbitScreen,      edgeOnOrbitScreen, sizeScreen,
};

void continuationPrompt() {
    say(kPromptColour, "\n\r   Any key ");
    say(kChordColour, "( L )");
    say(kPromptColour, " Continues or ESC ");
    say(kChordColour, "( L-R )");
    say(kPromptColour, " to Exit ...");
}

}  // namespace

void showHelpDisplays() {
    for (void (*writeScreen)() : kHelpScreens) {
        textClear();
        writeScreen();
        continuationPrompt();
        const int answer = waitKeyOrButton();
        if (answer == kEsc || answer == kLeftAndRight) return;
    }
}
