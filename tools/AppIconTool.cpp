// Writes the web build's icons, painted by the game: oatvale-icons FOLDER
//   icon-192.png icon-512.png (rounded tiles), icon-maskable-512.png, apple-touch-icon.png (180, full square)
#include <cstdio>
#include <string>

#include "game/content/AppIcon.h"
#include "platform/sdl/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: oatvale-icons FOLDER\n");
        return 2;
    }
    struct Icon {
        const char* file;
        int size;
        bool maskable;
    };
    // iOS rounds the touch icon itself and shows a transparent corner black: it gets the full square.
    const Icon icons[] = {{"icon-192.png", 192, false}, {"icon-512.png", 512, false},
                          {"icon-maskable-512.png", 512, true}, {"apple-touch-icon.png", 180, true}};
    for (const Icon& icon : icons) {
        const engine::SpriteRef sprite = oatvale::AppIcon::Paint(icon.size, icon.maskable);
        std::string error;
        if (!platform::PngFile::Write(std::string(argv[1]) + "/" + icon.file, sprite->width, sprite->height,
                                      sprite->rgba, error)) {
            std::fprintf(stderr, "oatvale-icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
