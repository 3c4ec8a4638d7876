// The fixture of the tests that run program code: each test starts on a freshly powered-on
// headless PC (a blank text screen, the clock at 1 January 1990 0 h, no script input) with every
// program record at its start-of-run value, whatever the tests before it left behind.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/scripted_pc.h"

namespace testing_pc {

// The settings, the shell state, the screen information and what the displays keep from one
// run of a display to the next, as they are when the program starts.
void resetProgramRecords();

}  // namespace testing_pc

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_pc::powerOn("");
        testing_pc::resetProgramRecords();
    }
};
