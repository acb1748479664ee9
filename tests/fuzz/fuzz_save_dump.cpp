// oatvale-save dump's reading path on any bytes: it must never crash, and what it prints must
// pack back into the same records.
#include <cstdint>
#include <span>
#include <sstream>

#include "game/save/SerialisationManager.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tools/SaveFileTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ostringstream out, err;
    const int code = oatvale::SaveFileTool::DumpBytes(std::span(data, size), out, err);
    if (code != 0) {
        FUZZ_CHECK(code == 2);
        FUZZ_CHECK(err.str().rfind("cannot read save: ", 0) == 0);
        FUZZ_CHECK(out.str().empty());
        return 0;
    }
    const oatvale::SaveData packed = oatvale::SaveFileTool::FromText(out.str());
    FUZZ_CHECK(packed == *oatvale::SerialisationManager::Decode(std::span(data, size)));
    return 0;
}
