// PNG files read back for tests: snapshots of the screen, and pictures of printed sheets.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_pc {

// A PNG file as 0xRRGGBB a pixel; width and height 0 when it cannot be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t at(int x, int y) const {
        const size_t index = (static_cast<size_t>(y) * width + x) * 3;
        return (uint32_t{rgb[index]} << 16) | (uint32_t{rgb[index + 1]} << 8) | rgb[index + 2];
    }
};

inline Picture readPicture(const std::filesystem::path& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        picture.width = picture.height = 0;
    }
    return picture;
}

}  // namespace testing_pc
