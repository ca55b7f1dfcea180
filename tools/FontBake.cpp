// Bakes the UI font's signed-distance atlas into the file given on the command line (the built
// content's fonts/ui.sdf), so that starting the game reads it instead of baking it.
#include <cstdio>
#include <string>

#include "platform/render/Font.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fontbake OUT\n");
        return 2;
    }
    std::string error;
    auto font = cw::Font::LoadDefault(error);
    if (!font) {
        std::fprintf(stderr, "fontbake: %s\n", error.c_str());
        return 1;
    }
    if (auto err = font->WriteBaked(argv[1])) {
        std::fprintf(stderr, "fontbake: %s\n", err->c_str());
        return 1;
    }
    return 0;
}
