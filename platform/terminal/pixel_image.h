// The graphics screen in a terminal's own pixels: as a sixel image in the mode's own palette, or
// as a kitty graphics protocol image compressed with zlib.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

namespace pc::detail {

enum class PixelProtocol { sixel, kitty };

// Encodes the graphics screen as an image of columns x rows cells of cellWidth x cellHeight
// pixels; the caller puts the cursor at its top left first.
// - sixel: the screen enlarged by the largest whole multiple that fits the cells (reduced to fit
//   where even the screen's own size does not), its palette sent as the colour registers.
// - kitty: the screen at its own size in RGB, compressed, which the terminal scales to the cells;
//   it replaces the image shown before in place.
class PixelImageEncoder {
  public:
    explicit PixelImageEncoder(PixelProtocol protocol) : protocol_(protocol) {}

    // Appends the image to `out`, unless it would be the same as the last one appended (then it
    // appends nothing and returns false).
    bool encode(const GraphicsScreen& screen, int columns, int rows, int cellWidth, int cellHeight,
                std::string& out);
    // The terminal lost the image (it was cleared): the next one is sent whatever it shows.
    void forget() { shownPixels_.clear(); }

  private:
    void encodeSixel(const GraphicsScreen& screen, int width, int height, std::string& out);
    void encodeKitty(const GraphicsScreen& screen, int columns, int rows, std::string& out);

    PixelProtocol protocol_;
    // What the last image showed.
    std::vector<uint8_t> shownPixels_;
    std::array<Rgb, 256> shownPalette_{};
    int shownColumns_ = 0;
    int shownRows_ = 0;
    int shownWidth_ = 0;
    std::vector<uint8_t> work_;
};

}  // namespace pc::detail
