#include "platform/terminal/text_cells.h"

#include "platform/cp437.h"

namespace pc::detail {
namespace {

uint32_t standardColour(int index) {
    const Rgb& colour = kStandardColours[static_cast<size_t>(index & 15)];
    return (uint32_t{colour.red} << 16) | (uint32_t{colour.green} << 8) | colour.blue;
}

}  // namespace

void drawTextScreen(const TextScreen& text, const PictureArea& area, bool blinkHidden,
                    int mouseColumn, int mouseRow, CellFrame& frame) {
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const TextCell cell = text.at(column, row);
            uint8_t attribute = cellAttribute(cell);
            if (column == mouseColumn && row == mouseRow) attribute ^= 0x77;
            const int background = (attribute >> 4) & 7;
            const bool hidden = blinkHidden && (attribute & 0x80) != 0;
            const int foreground = hidden ? background : attribute & 15;
            frame.at(area.left + column - 2, area.top + row - 2) = {
                kCp437ToUnicode[cellCharacter(cell)], standardColour(foreground),
                standardColour(background)};
        }
    }
}

}  // namespace pc::detail
