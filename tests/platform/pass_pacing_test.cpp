// When a display's next pass starts in a window: on a clock the test drives, the front end's
// sleep moves the clock to its deadline or to the moment the user presses a key.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "tests/support/scripted_pc.h"

namespace {

using pc::NextPass;

// A window whose user presses a key at given moments (microseconds since power-on); its sleeps
// take no real time.
class DrivenWindow final : public pc::detail::Display {
  public:
    DrivenWindow(bool shown, std::vector<int64_t> keys)
        : shown_(shown), keys_(keys.begin(), keys.end()) {}
    void pump(pc::detail::Poll, bool) override {}
    void waitForInput(int64_t deadline, pc::detail::WakeOn) override {
        int64_t& clock = pc::detail::machine().virtualMicroseconds;
        ++sleeps;
        if (!keys_.empty() && keys_.front() <= deadline) {
            clock = std::max(clock, keys_.front());
            keys_.pop_front();
            pc::detail::pushKey(' ');
            pc::detail::inputArrived();
            return;
        }
        clock = deadline;
    }
    bool shown() const override { return shown_; }
    void setTitle(std::string_view) override {}
    void playSquareWave(int, int) override {}
    void close(bool) override {}
    int sleeps = 0;

  private:
    bool shown_;
    std::deque<int64_t> keys_;
};

// Nobody types into the PC but the window's user.
class NoScript final : public pc::detail::InputSource {
  public:
    void poll(pc::detail::Poll) override {}
};

class PassPacingTest : public ::testing::Test {
  protected:
    // A PC whose clock shows 1 January 1990 0:00:00 at power-on, in a window.
    DrivenWindow& openWindow(bool shown = true, std::vector<int64_t> keys = {}) {
        testing_pc::powerOn("");
        pc::detail::Machine& machine = pc::detail::machine();
        auto window = std::make_unique<DrivenWindow>(shown, std::move(keys));
        DrivenWindow& opened = *window;
        machine.display = std::move(window);
        machine.input = std::make_unique<NoScript>();
        machine.liveInput = true;
        return opened;
    }
    void TearDown() override { testing_pc::powerOn(""); }

    // Runs `count` passes of `length` microseconds each, the first starting `firstAt`; returns
    // when each pass after the first started.
    static std::vector<int64_t> passes(int count, int64_t length, NextPass next,
                                       int64_t firstAt = 0) {
        pc::detail::machine().virtualMicroseconds = firstAt;
        pc::detail::machine().passStartedAt = firstAt;
        std::vector<int64_t> starts;
        for (int pass = 0; pass < count; ++pass) {
            pc::detail::passTime(length);
            pc::endDisplayPass(next);
            starts.push_back(pc::detail::elapsedMicroseconds());
            while (pc::keyWaiting()) pc::readKey();
        }
        return starts;
    }
};

TEST_F(PassPacingTest, InRealTimeEachPassStartsWhenTheClocksSecondChanges) {
    openWindow();
    EXPECT_EQ(passes(3, 2'000, NextPass::nextSecond, 300'000),
              (std::vector<int64_t>{1'000'000, 2'000'000, 3'000'000}));
}

TEST_F(PassPacingTest, AKeyStartsTheNextPassAtOnceAndTheSecondAfterItStillCounts) {
    openWindow(true, {1'500'000});
    EXPECT_EQ(passes(3, 2'000, NextPass::nextSecond),
              (std::vector<int64_t>{1'000'000, 1'500'000, 2'000'000}));
}

TEST_F(PassPacingTest, SteppedPassesComeOneAFrameAndLongOnesBackToBack) {
    openWindow();
    EXPECT_EQ(passes(3, 2'000, NextPass::nextFrame),
              (std::vector<int64_t>{16'667, 33'334, 50'001}));
    EXPECT_EQ(passes(3, 30'000, NextPass::nextFrame),
              (std::vector<int64_t>{30'000, 60'000, 90'000}));
}

TEST_F(PassPacingTest, WhileTheWindowCannotBeSeenAPassComesOnceASecond) {
    openWindow(false);
    EXPECT_EQ(passes(2, 2'000, NextPass::nextFrame, 250'000),
              (std::vector<int64_t>{1'000'000, 2'000'000}));
}

TEST_F(PassPacingTest, APassAskedForAtOnceOrAfterInputDoesNotWait) {
    DrivenWindow& window = openWindow();
    EXPECT_EQ(passes(2, 2'000, NextPass::atOnce), (std::vector<int64_t>{2'000, 4'000}));
    pc::detail::passTime(2'000);
    pc::detail::inputArrived();  // a key taken at a key test during the pass
    pc::endDisplayPass(NextPass::nextSecond);
    EXPECT_EQ(pc::detail::elapsedMicroseconds(), 6'000);
    EXPECT_EQ(window.sleeps, 0);
}

TEST_F(PassPacingTest, UnderAScriptPassesNeverWait) {
    DrivenWindow& window = openWindow();
    pc::detail::machine().liveInput = false;
    EXPECT_EQ(passes(2, 2'000, NextPass::nextSecond), (std::vector<int64_t>{2'000, 4'000}));
    EXPECT_EQ(window.sleeps, 0);
}

}  // namespace
