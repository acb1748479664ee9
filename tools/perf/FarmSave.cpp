// oatvale-farm-save BUILDINGS DATA_DIR: writes the benchmarks' busy farm of BUILDINGS buildings
// (58 is the largest a player can have) as DATA_DIR/saves/oatvaleSave.oatvale, saved at the
// benchmarks' start time, so a whole game process can be timed and weighed on it.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bench/LargestFarm.h"
#include "engine/io/FileStore.h"
#include "platform/PosixFileStore.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: oatvale-farm-save BUILDINGS DATA_DIR\n");
        return 2;
    }
    const int buildings = std::atoi(argv[1]);
    if (buildings < 1 || buildings > bench::kLargestFarm) {
        std::fprintf(stderr, "usage: BUILDINGS is 1 to %d (the game refuses more)\n", bench::kLargestFarm);
        return 2;
    }
    engine::FileStore::Install(std::make_unique<platform::PosixFileStore>());
    try {
        oatvale::SerialisationManager::SetFolderPath(std::string(argv[2]) + "/saves");
        oatvale::SerialisationManager::Save("oatvaleSave",
                                            bench::WorkingFarm(buildings, 40000, bench::LoadedFarm::kStart));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
