// A fixture for the engine's tests: maths errors are counted instead of shown, and a test that ran
// into one fails, unless it says it expects them.
#pragma once

#include <gtest/gtest.h>

#include "platform/checked_math.h"

class MathErrorCountingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mathErrors() = 0;
        pc::setMathErrorHook(count);
    }
    void TearDown() override {
        pc::setMathErrorHook(nullptr);
        if (expectNoMathErrors_) {
            EXPECT_EQ(mathErrors(), 0);
        }
    }
    // The maths errors the test has run into so far.
    static int& mathErrors() {
        static int errors = 0;
        return errors;
    }
    bool expectNoMathErrors_ = true;

  private:
    static int count(pc::MathErrorReport&) {
        ++mathErrors();
        return 1;
    }
};
