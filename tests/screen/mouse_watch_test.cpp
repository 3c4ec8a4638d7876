#include <gtest/gtest.h>

#include "platform/mouse.h"
#include "screen/mouse.h"
#include "tests/support/scripted_pc.h"

namespace {

// The watch reads the driver at its first look and after each change, and gives the chord the
// driver's reads give; between changes it reports no chord without reading.
TEST(MouseWatchTest, ReadsTheButtonsOnlyAfterTheMouseChanged) {
    testing_pc::powerOn("");
    ASSERT_TRUE(mouseReset());
    MouseWatch watch;
    EXPECT_EQ(watch.chord(), 0);

    // A click given and taken back between two looks is the chord of its button.
    pc::detail::mouseButtons(1);
    pc::detail::mouseButtons(0);
    EXPECT_EQ(watch.chord(), 1);
    EXPECT_EQ(watch.chord(), 0);

    // Left and right pressed together and let go: the chord 3; a move alone gives none.
    pc::detail::mouseButtons(1 | 2);
    pc::detail::mouseButtons(0);
    pc::detail::mouseMoveBy(4, 4);
    EXPECT_EQ(watch.chord(), 3);
    pc::detail::mouseMoveBy(4, 4);
    EXPECT_EQ(watch.chord(), 0);
}

// Without an event the watch leaves the driver alone: a press that reaches the driver while its
// event handler is removed is still there to read afterwards.
TEST(MouseWatchTest, WithoutAnEventTheDriverIsNotRead) {
    testing_pc::powerOn("");
    ASSERT_TRUE(mouseReset());
    MouseWatch watch;
    EXPECT_EQ(watch.chord(), 0);
    pc::setMouseEventHandler(0, nullptr);
    pc::detail::mouseButtons(4);
    pc::detail::mouseButtons(0);
    EXPECT_EQ(watch.chord(), 0);
    EXPECT_EQ(mousePressInfo(2), 0);
    EXPECT_EQ(mousePresses.count[2], 1);  // the press was still there to read
}

}  // namespace
