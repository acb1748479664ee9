#pragma once
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "game/save/SaveData.h"

namespace oatvale {

// oatvale-save: a save file as JSON (dump) and JSON as a save file (pack), through the game's own
// encoder and loader. Exit codes: 0 done, 2 unreadable input or bad usage, 1 cannot write.
class SaveFileTool {
public:
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

    static int Dump(const std::string& file, std::ostream& out, std::ostream& err);
    // The reading half of Dump, for bytes already in memory.
    static int DumpBytes(std::span<const uint8_t> bytes, std::ostream& out, std::ostream& err);
    static int Pack(const std::string& jsonFile, const std::string& outFile, std::ostream& err);

    // The JSON text of a record tree, as dump prints it.
    static std::string ToText(const SaveData& data);
    // The record tree of a JSON text; throws SaveFormatError "<json path>: <reason>".
    static SaveData FromText(std::string_view json);
};

}  // namespace oatvale
