// oatvale-spoil CORPUS OUT: for each input of a salvage fuzzer corpus, the save file its choices
// spoil, packed as the game packs one, as OUT/<input name>.oatvale. Such a file can be loaded in
// the real game (copy it to a data folder's saves/oatvaleSave.oatvale) or read with oatvale-save.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "tests/fuzz/SpoiledFarm.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: oatvale-spoil CORPUS_FOLDER OUT_FOLDER\n";
        return 2;
    }
    const fs::path corpus = argv[1], out = argv[2];
    std::error_code error;
    fs::create_directories(out, error);
    int written = 0;
    for (const auto& entry : fs::directory_iterator(corpus, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> choices{std::istreambuf_iterator<char>(in), {}};
        const std::vector<uint8_t> save = oatvale::SpoiledFarm::Pack(oatvale::SpoiledFarm::Make(choices));
        std::ofstream file(out / (entry.path().filename().string() + ".oatvale"), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
        if (!file) {
            std::cerr << "cannot write into " << out << "\n";
            return 1;
        }
        ++written;
    }
    if (error) {
        std::cerr << "cannot read " << corpus << ": " << error.message() << "\n";
        return 1;
    }
    std::cout << written << " spoiled saves in " << out.string() << "\n";
    return 0;
}
