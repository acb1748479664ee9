// oatvale-save pack's JSON reader on any text: it either refuses with a path and a reason or
// gives records that print and read back unchanged.
#include <cstdint>
#include <string_view>

#include "game/save/SaveFormatError.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tools/SaveFileTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    oatvale::SaveData records;
    try {
        records = oatvale::SaveFileTool::FromText(text);
    } catch (const oatvale::SaveFormatError& e) {
        FUZZ_CHECK(e.Path().rfind("$", 0) == 0);
        FUZZ_CHECK(!e.Reason().empty());
        return 0;
    }
    FUZZ_CHECK(oatvale::SaveFileTool::FromText(oatvale::SaveFileTool::ToText(records)) == records);
    return 0;
}
