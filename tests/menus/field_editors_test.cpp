#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "menus/field_editors.h"
#include "platform/console.h"
#include "platform/video.h"
#include "screen/screen_info.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

using FieldEditorsTest = ProgramTest;

constexpr int kFieldColumn = 10;
constexpr int kFieldRow = 5;

// What the field's cells show, `width` of them from its first column.
std::string fieldShows(int width) {
    std::string shown;
    for (int column = kFieldColumn; column < kFieldColumn + width; ++column) {
        shown += static_cast<char>(pc::cellCharacter(pc::video().text.at(column, kFieldRow)));
    }
    return shown;
}

// Shows `oldValue` in the field, puts the cursor on its first column and runs `edit` on the
// script with a mouse present. Returns the key the editor ended with (-1 when it did not end).
int runEditor(const std::string& script, const std::string& oldValue,
              const std::function<int()>& edit) {
    screenInfo.mousePresent = 1;
    int key = -1;
    testing_pc::run(script, [&] {
        pc::gotoXY(kFieldColumn, kFieldRow);
        pc::consoleWrite(oldValue);
        pc::gotoXY(kFieldColumn, kFieldRow);
        key = edit();
    });
    return key;
}

struct IntegerCase {
    std::string script;
    int16_t value;  // the target afterwards, from 5
    int key;
    std::string shown;  // the field's two cells
};

TEST_F(FieldEditorsTest, IntegerFieldTypesOverTheOldValue) {
    const IntegerCase cases[] = {
        {"type \"7\"\nkey Enter\n", 7, kKeyReturn, "7 "},
        {"type \"7\"\nkey Esc\n", 7, kKeyEsc, "7 "},  // Esc commits too
        {"key Enter\n", 5, kKeyReturn, "05"},         // nothing typed: unchanged
        {"key Esc\n", 5, kKeyEsc, "05"},
        {"key Tab\n", 5, kKeyTab, "05"},
        {"type \"7\"\nkey Tab\nkey Enter\n", 7, kKeyReturn, "7 "},  // Tab after typing is ignored
        {"type \"7\"\nkey Backspace\nkey Tab\n", 5, kKeyTab, "  "},
        {"type \"-\"\nkey Backspace\ntype \"+3\"\nkey Enter\n", 3, kKeyReturn, "+3"},
        {"type \"-\"\nkey Enter\n", 0, kKeyReturn, "- "},  // a lone sign is 0
        {"type \"-7\"\nkey Enter\n", -7, kKeyReturn, "-7"},
        {"type \"1-2\"\nkey Enter\n", 12, kKeyReturn, "12"},  // a sign only comes first
        {"type \"a.8\"\nkey Enter\n", 8, kKeyReturn, "8 "},
        {"type \"123\"\nkey Enter\n", 12, kKeyReturn, "12"},  // no further than the width
        {"click R\n", 5, kKeyReturn, "05"},                   // right button: Return
        {"click L\n", 5, kKeyTab, "05"},                      // left button: Tab
        {"click LR\n", 5, kKeyEsc, "05"},                     // both: Esc
        {"type \"7\"\nclick L\nclick R\n", 7, kKeyReturn, "7 "},
        {"type \"7\"\nclick LR\n", 7, kKeyEsc, "7 "},
        {"key 1\n", 5, kKeyTab, "05"},  // key codes 1, 2, 3 act as the buttons
        {"type \"4\"\nkey 2\n", 4, kKeyReturn, "4 "},
        {"type \"4\"\nkey 3\n", 4, kKeyEsc, "4 "},
    };
    for (const IntegerCase& test : cases) {
        int16_t value = 5;
        EXPECT_EQ(runEditor(test.script, "05", [&] { return editInteger(value, 2); }), test.key)
            << test.script;
        EXPECT_EQ(value, test.value) << test.script;
        EXPECT_EQ(fieldShows(2), test.shown) << test.script;
    }
}

TEST_F(FieldEditorsTest, RealFieldTakesOnePoint) {
    struct Case {
        std::string script;
        double value;  // from 1.5
        std::string shown;
    };
    const Case cases[] = {
        {"type \"-2.25\"\nkey Enter\n", -2.25, "-2.25 "},
        {"type \"1..5\"\nkey Enter\n", 1.5, "1.5   "},  // a second point is ignored
        {"type \"1.5\"\nkey Backspace\nkey Backspace\ntype \"2\"\nkey Enter\n", 12.0, "12    "},
        {"type \"1.5\"\nkey Backspace\nkey Backspace\ntype \".7\"\nkey Enter\n", 1.7, "1.7   "},
        {"type \".\"\nkey Enter\n", 0.0, ".     "},
        {"type \"+\"\nkey Esc\n", 0.0, "+     "},
        {"key Enter\n", 1.5, " +1.50"},
        {"type \"1234567\"\nkey Enter\n", 123456.0, "123456"},
    };
    for (const Case& test : cases) {
        double value = 1.5;
        runEditor(test.script, " +1.50", [&] { return editReal(value, 6); });
        EXPECT_DOUBLE_EQ(value, test.value) << test.script;
        EXPECT_EQ(fieldShows(6), test.shown) << test.script;
    }
}

TEST_F(FieldEditorsTest, FileNameAndTextFieldsAreEmptiedByAPlainReturn) {
    struct Case {
        std::string script;
        std::string fileName;  // editFileName from "zentar", width 8
        std::string text;      // editText from "old", width 40
        int key;
    };
    const Case cases[] = {
        {"key Enter\n", "", "", kKeyReturn},
        {"key Esc\n", "zentar", "old", kKeyEsc},
        {"key Tab\n", "zentar", "old", kKeyTab},
        {"type \"sky 2\"\nkey Esc\n", "sky2", "sky 2", kKeyEsc},
        {"type \"a.b/c~{\"\nkey Enter\n", "abc", "a.b/c", kKeyReturn},
        {"type \"123456789\"\nkey Enter\n", "12345678", "123456789", kKeyReturn},
        // An extended key types the letter of its scan code: Up is 0 then 72, 'H'.
        {"key Up\nkey Enter\n", "H", "H", kKeyReturn},
        {"type \"ab\"\nkey Backspace\nkey Enter\n", "a", "a", kKeyReturn},
    };
    for (const Case& test : cases) {
        std::string fileName = "zentar";
        EXPECT_EQ(runEditor(test.script, "zentar  ", [&] { return editFileName(fileName, 8); }),
                  test.key)
            << test.script;
        EXPECT_EQ(fileName, test.fileName) << test.script;
        std::string text = "old";
        EXPECT_EQ(runEditor(test.script, "old", [&] { return editText(text, 40); }), test.key)
            << test.script;
        EXPECT_EQ(text, test.text) << test.script;
    }
    // The old name disappears at the first character.
    std::string fileName = "zentar";
    runEditor("type \"ab\"\nkey Enter\n", "zentar  ", [&] { return editFileName(fileName, 8); });
    EXPECT_EQ(fieldShows(8), "ab      ");
}

TEST_F(FieldEditorsTest, YesNoAndSignTakeOneAnswer) {
    struct YesNoCase {
        std::string script;
        int16_t value;  // from 0
        int key;
        std::string shown;
    };
    const YesNoCase yesNo[] = {
        {"type \"y\"\nkey Enter\n", 1, kKeyReturn, "Yes"},
        {"type \"Yn\"\nkey Tab\n", 1, kKeyTab, "Yes"},  // the second answer needs a Backspace
        {"type \"y\"\nkey Backspace\ntype \"N\"\nkey Esc\n", 0, kKeyEsc, "No "},
        {"type \"y\"\nkey Backspace\nkey Enter\n", 0, kKeyReturn, "   "},
        {"type \"x\"\nkey Enter\n", 0, kKeyReturn, "No "},
        {"type \"y\"\nclick R\n", 1, kKeyReturn, "Yes"},
    };
    for (const YesNoCase& test : yesNo) {
        int16_t value = 0;
        EXPECT_EQ(runEditor(test.script, "No ", [&] { return editYesNo(value); }), test.key)
            << test.script;
        EXPECT_EQ(value, test.value) << test.script;
        EXPECT_EQ(fieldShows(3), test.shown) << test.script;
    }
    int16_t flag = 1;
    runEditor("type \"n\"\nkey Enter\n", "Yes", [&] { return editYesNo(flag); });
    EXPECT_EQ(flag, 0);

    struct SignCase {
        std::string script;
        char sign;  // from '+'
    };
    const SignCase signs[] = {
        {"type \"-\"\nkey Enter\n", '-'},
        {"type \"-+\"\nkey Enter\n", '-'},
        {"type \"-\"\nkey Backspace\ntype \"+\"\nkey Tab\n", '+'},
        {"type \"-\"\nkey Backspace\nkey Enter\n", '+'},
        {"type \"x\"\nclick LR\n", '+'},
    };
    for (const SignCase& test : signs) {
        char sign = '+';
        runEditor(test.script, "+", [&] { return editSign(sign); });
        EXPECT_EQ(sign, test.sign) << test.script;
    }
}

TEST_F(FieldEditorsTest, NumbersAreReadUpToTheFirstCharacterThatDoesNotFit) {
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* text;
        int16_t integer;
        int64_t wide;
        double real;
    };
    const Case cases[] = {
        {"", 0, 0, 0.0},
        {"  42", 42, 42, 42.0},
        {"-7.5xyz", -7, -7, -7.5},
        {"+3", 3, 3, 3.0},
        {"abc", 0, 0, 0.0},
        {"1.25e2", 1, 1, 125.0},
        {"2e", 2, 2, 2.0},
        {"0x1A", 0, 0, 0.0},  // decimal only
        {"inf", 0, 0, 0.0},
        {"nan", 0, 0, 0.0},
        {"99999", 32767, 99999, 99999.0},  // integers stop at the end of the 16-bit range
        {"-99999", -32768, -99999, -99999.0},
        {"9223372036854775807", 32767, kMost, 9223372036854775807.0},
        {"9223372036854775808", 32767, kMost, 9223372036854775808.0},  // and of the 64-bit one
        {"-9223372036854775808", -32768, kLeast, -9223372036854775808.0},
        {"-99999999999999999999", -32768, kLeast, -99999999999999999999.0},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(decimalInteger(test.text), test.integer) << test.text;
        EXPECT_EQ(decimalLong(test.text), test.wide) << test.text;
        EXPECT_DOUBLE_EQ(decimalReal(test.text), test.real) << test.text;
    }
    EXPECT_TRUE(std::isinf(decimalReal("1e999")));
}

}  // namespace
