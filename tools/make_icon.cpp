// make_icon: writes the game's icon as a PNG of the given size, or as SVG for "scalable", for the build
// to install.
#include <stb_image_write.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "icon/game_icon.h"

namespace {

// Exit status for a bad command line or a size that `draw` turns down; a file that cannot be
// written gives EXIT_FAILURE instead.
constexpr int kBadArguments = 2;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_icon SIZE FILE.png | make_icon scalable FILE.svg\n";
        return kBadArguments;
    }
    if (std::strcmp(argv[1], "scalable") == 0) {
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << hero_city::GameIcon::svg();
        // Closing flushes the buffered text, so the one test below catches a failed open, write or
        // flush.
        out.close();
        if (!out) {
            std::cerr << "make_icon: could not write " << argv[2] << "\n";
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    }
    const char* size_text = argv[1];
    const char* size_end = size_text + std::strlen(size_text);
    int size = 0;
    const auto [stop, error] = std::from_chars(size_text, size_end, size);
    // Parsing "64px" succeeds with 64 and stops at the "p", so only the comparison with the end
    // rejects it.
    if (error != std::errc{} || stop != size_end || stop == size_text) {
        std::cerr << "make_icon: size '" << size_text << "' is not a whole number of pixels\n";
        return kBadArguments;
    }
    // "0" and "-16" parse as whole numbers, so any limit on the size has to come from here.
    const auto pixels = hero_city::GameIcon::draw(size);
    if (!pixels.ok()) {
        std::cerr << "make_icon: " << pixels.error() << "\n";
        return kBadArguments;
    }
    // Rows are tightly packed at 4 bytes a pixel: size 64 gives a stride of 256. A result of 0
    // means failure.
    if (stbi_write_png(argv[2], size, size, 4, pixels.value().data(), size * 4) == 0) {
        std::cerr << "make_icon: could not write " << argv[2] << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
