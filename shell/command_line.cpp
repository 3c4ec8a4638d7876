#include "shell/command_line.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "menus/field_editors.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen/screen_info.h"
#include "screen/waits_and_signal.h"
#include "shell/settings.h"
#include "shell/shell.h"

namespace {

constexpr const char* kSvgaModeLines =
    "\t\t1 - 640x400x256  Svga/VESA\n"
    "\t\t2 - 640x480x256  Svga/VESA\n"
    "\t\t3 - 800x600x256  Svga/VESA\n"
    "\t\t4 - 1024x768x256 Svga/VESA\n";

constexpr const char* kUsagePage1 =
    "\nZENTAR {-options}       where current options are:\n"
    "    n  -Do not correct for Daylight Savings Time.\n"
    "    d  -Use European Daylight Savings Time Dates.\n"
    "    A  -Use Australian Daylight Savings Time Dates.\n"
    "    l# -Limit Minimum Magnitude for stars to be loaded.\n"
    "    x# -Maximum Number of stars to be loaded.\n"
    "    V# -Force SVGA display mode where # is mode number.\n"
    "\tValid SuperVGA modes are:\n"
    "\t\t1 - 640x400x256  Svga/VESA\n"
    "\t\t2 - 640x480x256  Svga/VESA\n"
    "\t\t3 - 800x600x256  Svga/VESA\n"
    "\t\t4 - 1024x768x256 Svga/VESA\n"
    "    v  -Force VGA display mode.   (640x480, 16 colors)\n"
    "    e  -Force EGA display mode.   (640x350, 16 colors)\n"
    "    E  -Force EGA MONO display mode.   (640x350, 2 colors)\n"
    "    c  -Force CGA display mode.   (320x200, 4 colors, palette 1)\n"
    "    m  -Force Monochrome display mode.   (640x200, 2 colors)\n"
    "    h  -Force Hercules display mode.   (720x348, 2 colors)\n"
    "    C# -Menu Background (0-Black 1-Blue 2-Green 3-Cyan 4-Red 5-Violet 6-Brown)\n"
    "    M  -Menu Background/Foreground color is NOT reverse on sub-menus\n";

constexpr const char* kUsagePage2 =
    "\n\n\n\n"
    "    P# -Number of Multi-strike passes when printing ( 1 <= # <= 1000 )\n"
    "    X# -Where # is an 'e' or an 'x'\n"
    "            'e' turns off use of Expanded memory\n"
    "            'x' turns off use of Extended memory\n\n"
    "\n\nExamples:\n"
    "  zentar -n\t{ Would turn off DST correction }\n\n"
    "  zentar -Xe\t{ Would turn off the use of Expanded memory but\n"
    "                 would still allow the use of Extended memory\n"
    "                 if available}\n\n"
    "  zentar -n -v -l1.3\n"
    "   { Would turn off DST correction  AND  force the\n"
    "       program to override the detected graphics mode\n"
    "       with the VGA graphics display mode  AND\n"
    "       limit the magnitude of stars loaded from the\n"
    "       Starfile to those with magnitudes dimmer than 1.3 }\n\n"
    // The last line ends too, so that the shell's prompt starts a line of its own.
    "*** NOTE ***:  OPTIONS ARE CASE SENSITIVE.\n";

// Conflict flags of the one pass over the arguments.
struct Conflicts {
    bool graphicsForced = false;
    bool daylightGiven = false;
};

[[noreturn]] void refuse(const char* message) {
    pc::writeErrorOutput(message);
    exitProgram(-1);
}

void daylightOption(Conflicts& conflicts) {
    if (conflicts.daylightGiven || menuSettings.dstEuropean != 0 ||
        menuSettings.dstAustralian != 0) {
        refuse("'n'  'd' and 'A' options can not be set together\n");
    }
    conflicts.daylightGiven = true;
}

void forceMode(Conflicts& conflicts, ForcedGraphicsMode mode) {
    if (conflicts.graphicsForced) refuse("Only ONE graphics mode can be forced at a time\n");
    conflicts.graphicsForced = true;
    screenInfo.forcedMode = mode;
}

// Decimal conversions: they stop at the first character that does not fit, and read decimal
// text only (no hexadecimal, "inf" or "nan"). An integer is read whole, to 64 bits, so that one
// too large for its 16-bit field is refused by the option's check rather than cut to fit.
int64_t integerValue(const char* text) {
    return decimalLong(text);
}
double realValue(const char* text) {
    return decimalReal(text);
}

void actOn(int option, const char* value, Conflicts& conflicts) {
    switch (option) {
        case 'n':
            daylightOption(conflicts);
            menuSettings.dstCorrection = 0;
            break;
        case 'd':
            daylightOption(conflicts);
            menuSettings.dstEuropean = 1;
            break;
        case 'A':
            daylightOption(conflicts);
            menuSettings.dstAustralian = 1;
            break;
        case 'l': {
            const double limit = realValue(value);
            if (limit < -1.0) refuse("Invalid magnitude limit ( must be >= -1.0 )\n");
            if (limit > 50.0) refuse("Invalid magnitude limit ( must be <= 50.0 )\n");
            menuSettings.starMagnitudeLimit = limit;
            break;
        }
        case 'x': {
            const int64_t count = integerValue(value);
            if (count < 0 || count > std::numeric_limits<int16_t>::max()) {
                refuse("Invalid star count limit ( must be >= 0 )\n");
            }
            menuSettings.starCountLimit = static_cast<int16_t>(count);
            break;
        }
        case 'V': {
            if (conflicts.graphicsForced)
                refuse("Only ONE graphics mode can be forced at a time\n");
            conflicts.graphicsForced = true;
            const int64_t mode = integerValue(value);
            if (mode < 1 || mode > 4) {
                pc::writeErrorOutput("\tInvalid SVGA mode selected.  Valid SuperVGA modes are:\n");
                refuse(kSvgaModeLines);
            }
            screenInfo.svgaMode = static_cast<int16_t>(mode);
            break;
        }
        case 'v':
            forceMode(conflicts, ForcedGraphicsMode::vga);
            break;
        case 'e':
            forceMode(conflicts, ForcedGraphicsMode::ega);
            break;
        case 'E':
            forceMode(conflicts, ForcedGraphicsMode::egaMono);
            break;
        case 'c':
            forceMode(conflicts, ForcedGraphicsMode::cga);
            break;
        case 'm':
            forceMode(conflicts, ForcedGraphicsMode::cgaMono);
            break;
        case 'h':
            forceMode(conflicts, ForcedGraphicsMode::hercules);
            break;
        case 'i':
            forceMode(conflicts, ForcedGraphicsMode::ibm8514Low);
            break;
        case 'I':
            forceMode(conflicts, ForcedGraphicsMode::ibm8514High);
            break;
        case 'C': {
            const int64_t colour = integerValue(value);
            if (colour < 0 || colour > 6) {
                refuse(" \nMenu Background Color must be between 0 and 6\n\n");
            }
            menuSettings.menuBackground = static_cast<int16_t>(colour);
            break;
        }
        case 'M':
            menuSettings.reverseSubMenus = 0;
            break;
        case 'P': {
            const int64_t passes = integerValue(value);
            if (passes < 1) refuse("Invalid Printer Pass Count ( must be >= 1 )\n");
            if (passes > 1000) refuse("Invalid Printer Pass Count ( must be <= 1000 )\n");
            menuSettings.printerPasses = static_cast<int16_t>(passes);
            break;
        }
        case 'X':
            if (value[0] == 'e') {
                menuSettings.useExpandedMemory = -1;
            } else if (value[0] == 'x') {
                menuSettings.useExtendedMemory = -1;
            } else {
                refuse("Only 'e' or 'x' valid with -X#\n");
            }
            break;
        case 's':
            menuSettings.skipStartupPauses = 1;
            break;
        default:
            break;
    }
}

// The usage text on the error output, in two pages with a key wait between them.
void showUsage() {
    pc::writeErrorOutput(kUsagePage1);
    pc::writeErrorOutput("\nPress any key to continue ");
    pc::readKey();
    pc::writeErrorOutput(kUsagePage2);
}

}  // namespace

int getOption(OptionParser& parser, int argc, const char* const* argv, const char* options) {
    parser.value = nullptr;
    if (parser.index >= argc) return -1;
    const char* argument = argv[parser.index];
    if (parser.position == 0) {
        if (argument == nullptr || argument[0] != '-') return -1;
        parser.position = 1;
        if (argument[1] == '-') {
            ++parser.index;
            parser.position = 0;
            return -1;
        }
    }
    const char letter = argument[parser.position];
    if (letter == '\0') {
        ++parser.index;
        parser.position = 0;
        return -1;
    }
    ++parser.position;
    const char* found = letter == ':' ? nullptr : std::strchr(options, letter);
    auto invalid = [&] {
        if (parser.report != 0)
            pc::printErr("Command line option (%c): Invalid argument\n", letter);
        return '?';
    };
    if (found == nullptr) {
        if (argument[parser.position] == '\0') {
            ++parser.index;
            parser.position = 0;
        }
        return invalid();
    }
    if (found[1] == ':') {
        ++parser.index;
        const char* rest = argument + parser.position;
        parser.position = 0;
        if (rest[0] != '\0') {
            parser.value = rest;
        } else if (parser.index < argc) {
            parser.value = argv[parser.index++];
        } else {
            return invalid();
        }
        return letter;
    }
    if (argument[parser.position] == '\0') {
        ++parser.index;
        parser.position = 0;
    }
    return letter;
}

void parseCommandLine(int argc, const char* const* argv) {
    OptionParser parser;
    Conflicts conflicts;
    int count = 0;
    bool bad = false;
    for (int option = getOption(parser, argc, argv, kOptionString); option != -1;
         option = getOption(parser, argc, argv, kOptionString)) {
        if (option == '?') {
            bad = true;
            continue;
        }
        ++count;
        actOn(option, parser.value, conflicts);
    }
    if (!bad && argc - count == 1) return;
    beep(5);
    showUsage();
    exitProgram(0);
}
