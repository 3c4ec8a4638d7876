// Snapshots are indexed PNG files in the mode's own palette that read back as the screen shows.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/snapshot.h"
#include "platform/video.h"
#include "tests/support/png_picture.h"
#include "tests/support/scripted_pc.h"

namespace {

int svgaMode() {
    return 1;
}

// The number of palette entries of an indexed PNG, or 0 when it is not one.
int paletteEntries(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return 0;
    const bool indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    const int entries = static_cast<int>(image.colormap_entries);
    png_image_free(&image);
    return indexed ? entries : 0;
}

TEST(SnapshotTest, EachModeIsSavedInItsOwnPaletteAndReadsBackAsShown) {
    struct Case {
        int driver;  // 0: the text screen
        int mode;
        int entries;
        const char* why;
    };
    testing_pc::powerOn("");
    pc::registerLinkedDriver(pc::LinkedDriver::egaVga);
    pc::registerLinkedDriver(pc::LinkedDriver::cga);
    const int svga = pc::installUserDriver("SVGA256", svgaMode);
    const Case cases[] = {
        {0, 0, 16, "the text screen"},
        {pc::kVgaDriver, 2, 16, "640 x 480 VGA"},
        {pc::kCgaDriver, 1, 4, "CGA in four colours"},
        {pc::kCgaDriver, 4, 2, "CGA in two"},
        {svga, 1, 256, "SuperVGA 640 x 480"},
    };
    for (const Case& c : cases) {
        if (c.driver == 0) {
            pc::setTextMode();
            pc::textColour(14);
            pc::textBackground(1);
            pc::consoleWrite("Snapshot");
        } else {
            int driver = c.driver;
            int mode = c.mode;
            pc::initGraphics(driver, mode, "");
            ASSERT_EQ(pc::graphicsResult(), pc::kGraphicsOk) << c.why;
            for (int colour = 0; colour <= pc::getMaxColour(); ++colour) {
                pc::setColour(colour);
                pc::line(colour, 0, colour, 50);
            }
        }
        const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                           ("snapshot-" + std::to_string(c.entries) + ".png");
        ASSERT_TRUE(pc::writeScreenPng(path.string())) << c.why;
        EXPECT_EQ(paletteEntries(path), c.entries) << c.why;
        pc::ScreenImage shown;
        pc::renderScreen(pc::video(), false, shown);
        const testing_pc::Picture picture = testing_pc::readPicture(path);
        ASSERT_EQ(picture.width, shown.width) << c.why;
        ASSERT_EQ(picture.height, shown.height) << c.why;
        int differing = 0;
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                differing +=
                    picture.at(x, y) != shown.pixels[static_cast<size_t>(y * shown.width + x)];
            }
        }
        EXPECT_EQ(differing, 0) << c.why;
        pc::closeGraphics();
    }
}

}  // namespace
