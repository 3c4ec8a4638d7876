#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/snapshot.h"
#include "screen/screen_info.h"
#include "shell/command_line.h"
#include "shell/settings.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

using CommandLineTest = ProgramTest;

struct Outcome {
    std::optional<int> status;  // the exit status; nothing when parsing returned
    std::string screen;         // what the program wrote on the screen
};

// Parses `words` (after the program name) with a script that presses a key for the usage text.
Outcome parse(const std::vector<std::string>& words) {
    testing_pc::resetProgramRecords();
    std::vector<const char*> argv{"zentar"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    const std::optional<int> status = testing_pc::run(
        "key Enter\n", [&] { parseCommandLine(static_cast<int>(argv.size()), argv.data()); });
    return {status, pc::textDump()};
}

bool shows(const Outcome& outcome, const std::string& text) {
    return outcome.screen.find(text) != std::string::npos;
}

TEST_F(CommandLineTest, ValidOptionsSetTheirSettings) {
    EXPECT_FALSE(parse({}).status);

    EXPECT_FALSE(parse({"-n", "-v", "-l1.3"}).status);
    EXPECT_EQ(menuSettings.dstCorrection, 0);
    EXPECT_EQ(screenInfo.forcedMode, ForcedGraphicsMode::vga);
    EXPECT_DOUBLE_EQ(menuSettings.starMagnitudeLimit, 1.3);

    struct Case {
        std::string option;
        bool (*check)();
    };
    const Case cases[] = {
        {"-d", [] { return menuSettings.dstEuropean == 1; }},
        {"-A", [] { return menuSettings.dstAustralian == 1; }},
        {"-l-1", [] { return menuSettings.starMagnitudeLimit == -1.0; }},
        {"-l50", [] { return menuSettings.starMagnitudeLimit == 50.0; }},
        {"-x0", [] { return menuSettings.starCountLimit == 0; }},
        {"-V2", [] { return screenInfo.svgaMode == 2; }},
        {"-e", [] { return screenInfo.forcedMode == ForcedGraphicsMode::ega; }},
        {"-E", [] { return screenInfo.forcedMode == ForcedGraphicsMode::egaMono; }},
        {"-c", [] { return screenInfo.forcedMode == ForcedGraphicsMode::cga; }},
        {"-m", [] { return screenInfo.forcedMode == ForcedGraphicsMode::cgaMono; }},
        {"-h", [] { return screenInfo.forcedMode == ForcedGraphicsMode::hercules; }},
        {"-i", [] { return screenInfo.forcedMode == ForcedGraphicsMode::ibm8514Low; }},
        {"-I", [] { return screenInfo.forcedMode == ForcedGraphicsMode::ibm8514High; }},
        {"-C0", [] { return menuSettings.menuBackground == 0; }},
        {"-M", [] { return menuSettings.reverseSubMenus == 0; }},
        {"-P1000", [] { return menuSettings.printerPasses == 1000; }},
        {"-Xe", [] { return menuSettings.useExpandedMemory == -1; }},
        {"-Xexpanded", [] { return menuSettings.useExpandedMemory == -1; }},
        {"-Xx", [] { return menuSettings.useExtendedMemory == -1; }},
        {"-s", [] { return menuSettings.skipStartupPauses == 1; }},
    };
    for (const Case& test : cases) {
        EXPECT_FALSE(parse({test.option}).status) << test.option;
        EXPECT_TRUE(test.check()) << test.option;
    }
}

TEST_F(CommandLineTest, BadValuesAndConflictsEndWithTheirMessage) {
    struct Case {
        std::vector<std::string> words;
        std::string message;
    };
    const Case cases[] = {
        {{"-n", "-d"}, "'n'  'd' and 'A' options can not be set together"},
        {{"-n", "-n"}, "'n'  'd' and 'A' options can not be set together"},
        {{"-A", "-d"}, "'n'  'd' and 'A' options can not be set together"},
        {{"-v", "-e"}, "Only ONE graphics mode can be forced at a time"},
        {{"-V2", "-v"}, "Only ONE graphics mode can be forced at a time"},
        {{"-v", "-V2"}, "Only ONE graphics mode can be forced at a time"},
        {{"-V5"}, "Invalid SVGA mode selected.  Valid SuperVGA modes are:"},
        {{"-l-1.5"}, "Invalid magnitude limit ( must be >= -1.0 )"},
        {{"-l50.5"}, "Invalid magnitude limit ( must be <= 50.0 )"},
        {{"-x-1"}, "Invalid star count limit ( must be >= 0 )"},
        {{"-C7"}, "Menu Background Color must be between 0 and 6"},
        {{"-C-1"}, "Menu Background Color must be between 0 and 6"},
        {{"-P0"}, "Invalid Printer Pass Count ( must be >= 1 )"},
        {{"-P1001"}, "Invalid Printer Pass Count ( must be <= 1000 )"},
        {{"-Xq"}, "Only 'e' or 'x' valid with -X#"},
        // Values too large for their 16-bit fields are refused, not cut to fit.
        {{"-x65536"}, "Invalid star count limit ( must be >= 0 )"},
        {{"-x70000"}, "Invalid star count limit ( must be >= 0 )"},
        {{"-x-99999999999999999999"}, "Invalid star count limit ( must be >= 0 )"},
        {{"-C65540"}, "Menu Background Color must be between 0 and 6"},
        {{"-P66536"}, "Invalid Printer Pass Count ( must be <= 1000 )"},
        {{"-P-65535"}, "Invalid Printer Pass Count ( must be >= 1 )"},
        {{"-V65537"}, "Invalid SVGA mode selected.  Valid SuperVGA modes are:"},
        {{"-l1e999"}, "Invalid magnitude limit ( must be <= 50.0 )"},
        {{"-l-1e999"}, "Invalid magnitude limit ( must be >= -1.0 )"},
    };
    for (const Case& test : cases) {
        const Outcome outcome = parse(test.words);
        EXPECT_EQ(outcome.status, -1) << test.words.front();
        EXPECT_TRUE(shows(outcome, test.message)) << test.message << "\n" << outcome.screen;
    }
    // The invalid SVGA mode lists the four valid ones.
    EXPECT_TRUE(shows(parse({"-V5"}), "4 - 1024x768x256 Svga/VESA"));
}

// Values are read as decimal text up to the first character that does not fit: hexadecimal,
// "nan" and "inf" are no numbers of it.
TEST_F(CommandLineTest, ValuesAreDecimalTextOnly) {
    const struct {
        const char* option;
        bool (*check)();
    } cases[] = {
        {"-l0x20", [] { return menuSettings.starMagnitudeLimit == 0.0; }},
        {"-lnan", [] { return menuSettings.starMagnitudeLimit == 0.0; }},
        {"-linf", [] { return menuSettings.starMagnitudeLimit == 0.0; }},
        {"-l 2.5", [] { return menuSettings.starMagnitudeLimit == 2.5; }},
        {"-x0x20", [] { return menuSettings.starCountLimit == 0; }},
        {"-x32767", [] { return menuSettings.starCountLimit == 32767; }},
        {"-x+12abc", [] { return menuSettings.starCountLimit == 12; }},
        {"-C6", [] { return menuSettings.menuBackground == 6; }},
    };
    for (const auto& test : cases) {
        EXPECT_FALSE(parse({test.option}).status) << test.option;
        EXPECT_TRUE(test.check()) << test.option;
    }
}

TEST_F(CommandLineTest, WrongWordsShowTheUsageTextAndEndWithStatusZero) {
    const std::vector<std::vector<std::string>> cases = {
        {"-q"}, {"-nv"}, {"-l", "1.3"}, {"sky"}, {"-n", "sky"}, {"-l"}, {"-:"},
    };
    for (const auto& words : cases) {
        const Outcome outcome = parse(words);
        EXPECT_EQ(outcome.status, 0) << words.front();
        // The second page follows the key wait.
        EXPECT_TRUE(shows(outcome, "*** NOTE ***:  OPTIONS ARE CASE SENSITIVE.")) << words.front();
    }
}

TEST_F(CommandLineTest, GetOptionReturnsLettersValuesAndTheEnd) {
    const char* argv[] = {"zentar", "-nv", "-lx", "-P", "7", "--", "-s"};
    OptionParser parser;
    std::string seen;
    for (int option = getOption(parser, 7, argv, kOptionString); option != -1;
         option = getOption(parser, 7, argv, kOptionString)) {
        seen += static_cast<char>(option);
        if (parser.value != nullptr) seen += std::string("=") + parser.value + ";";
    }
    EXPECT_EQ(seen, "nvl=x;P=7;");
    EXPECT_EQ(parser.index, 6);  // "--" ends the options; "-s" is left
}

}  // namespace
