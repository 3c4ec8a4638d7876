#include "platform/mouse.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "tests/support/scripted_pc.h"

namespace {

pc::MouseRegisters service(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
    pc::MouseRegisters registers{ax, 0, cx, dx};
    pc::mouseInterrupt(registers);
    return registers;
}

TEST(MouseDriverTest, MotionCountsFollowTheDeviceWhileThePositionKeepsToTheRanges) {
    testing_pc::powerOn("");
    service(0);  // reset: the device counts as standing at the centre, 320, 100
    service(7, 40, 584);
    service(8, 64, 112);
    service(11);

    pc::detail::mouseMoveTo(600, 300);
    pc::MouseRegisters place = service(3);
    EXPECT_EQ(place.cx, 584);
    EXPECT_EQ(place.dx, 112);
    pc::MouseRegisters motion = service(11);
    EXPECT_EQ(static_cast<int16_t>(motion.cx), 280);
    EXPECT_EQ(static_cast<int16_t>(motion.dx), 200);

    // Back by ten, still beyond the edge: the position stays, the count is the ten moved.
    pc::detail::mouseMoveTo(590, 300);
    EXPECT_EQ(service(3).cx, 584);
    motion = service(11);
    EXPECT_EQ(static_cast<int16_t>(motion.cx), -10);
    EXPECT_EQ(motion.dx, 0);

    // Inside the ranges the position is the device's again (on the text screen's 8 x 8 grid).
    pc::detail::mouseMoveBy(-94, -204);
    place = service(3);
    EXPECT_EQ(place.cx, 496);
    EXPECT_EQ(place.dx, 96);
    EXPECT_EQ(static_cast<int16_t>(service(11).cx), -94);
}

// A mode set gives the ranges the whole new screen, as the PC's drivers do: a graphics display
// after the main menu has its clicks where they were, not held to the menu's rectangle.
TEST(MouseDriverTest, AModeSetGivesTheRangesTheWholeNewScreen) {
    testing_pc::powerOn("");
    service(0);
    service(7, 40, 584);
    service(8, 64, 112);
    pc::registerLinkedDriver(pc::LinkedDriver::egaVga);
    int driver = pc::kVgaDriver;
    int mode = 2;  // 640 x 480
    pc::initGraphics(driver, mode, "");
    pc::detail::mouseMoveTo(630, 470);
    pc::MouseRegisters place = service(3);
    EXPECT_EQ(place.cx, 630);
    EXPECT_EQ(place.dx, 470);
    pc::detail::mouseMoveTo(700, 500);
    place = service(3);
    EXPECT_EQ(place.cx, 639);
    EXPECT_EQ(place.dx, 479);

    // Back in text mode the ranges are the text screen's grid until a program sets others.
    pc::closeGraphics();
    place = service(3);
    EXPECT_EQ(place.cx, 632);
    EXPECT_EQ(place.dx, 192);
}

}  // namespace
