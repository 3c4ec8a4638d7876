// Turns a PNG picture into a C++ table of its pixels, so that the program carries the picture
// without reading a file at run time.
//
//   png_to_cpp PICTURE.png HEADER NAME OUTPUT.cpp
//
// The output includes HEADER and defines NAME, a std::array<uint8_t, width x height x 4> of the
// pixels in rows from the top, four bytes a pixel: red, green, blue and alpha (not
// premultiplied). HEADER declares NAME with the size the program expects, so a picture of
// another size fails to compile.

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PICTURE.png HEADER NAME OUTPUT.cpp\n", argv[0]);
        return 1;
    }
    const char* inputPath = argv[1];
    const char* header = argv[2];
    const char* name = argv[3];
    const char* outputPath = argv[4];

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, inputPath) == 0) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], inputPath, image.message);
        return 1;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], inputPath, image.message);
        png_image_free(&image);
        return 1;
    }

    std::FILE* output = std::fopen(outputPath, "w");
    if (output == nullptr) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], outputPath);
        return 1;
    }
    std::fprintf(output, "// Made by png_to_cpp from %s (%u x %u pixels).\n", inputPath,
                 image.width, image.height);
    std::fprintf(output, "#include \"%s\"\n\n", header);
    std::fprintf(output, "const std::array<uint8_t, %zu> %s = {{", pixels.size(), name);
    for (size_t index = 0; index < pixels.size(); ++index) {
        std::fprintf(output, "%s%u,", index % 16 == 0 ? "\n    " : " ",
                     static_cast<unsigned>(pixels[index]));
    }
    std::fprintf(output, "\n}};\n");
    const bool written = std::ferror(output) == 0;
    if (std::fclose(output) != 0 || !written) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], outputPath);
        std::remove(outputPath);
        return 1;
    }
    return 0;
}
