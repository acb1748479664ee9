// Any bytes given to the save file loader: it must never crash, read out of bounds or throw, and
// whatever it accepts must encode and load back to the same records.
#include <cstdint>
#include <span>

#include "game/save/SerialisationManager.h"
#include "tests/fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<oatvale::SaveData> loaded = oatvale::SerialisationManager::Decode(std::span(data, size));
    if (!loaded) return 0;
    const std::vector<uint8_t> again = oatvale::SerialisationManager::Encode(*loaded);
    const std::optional<oatvale::SaveData> reloaded = oatvale::SerialisationManager::Decode(again);
    FUZZ_CHECK(reloaded);
    FUZZ_CHECK(*reloaded == *loaded);
    return 0;
}
