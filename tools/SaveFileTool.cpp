/*
 * Turns a save file into indented JSON and JSON back into a save file, with the command line
 * choosing the direction. Both ways go through a SaveData: dump loads one and prints its text
 * form, pack parses the text form and encodes it. Failures become a message on the error stream
 * and an exit code.
 */
#include "tools/SaveFileTool.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "game/save/BoundedTreeReader.h"
#include "game/save/SaveFormatError.h"
#include "game/save/SerialisationManager.h"

namespace oatvale {

namespace {

constexpr const char* kUsage = "usage: oatvale-save dump FILE | oatvale-save pack JSON OUT";

// Shared by ToText and FromText, so both treat vectors and quaternions alike and dumped text can
// be packed again.
SaveSerializer Serializer() { return SaveSerializer(Vector3SerialisationSurrogate{}, QuaternionSerialisationSurrogate{}); }

int Print(const SaveData& data, std::ostream& out) {
    out << SaveFileTool::ToText(data) << '\n';
    return out ? 0 : 1;
}

}  // namespace

std::string SaveFileTool::ToText(const SaveData& data) {
    return Serializer().ToTree(data, SaveSerializer::Form::Text).dump(2);
}

SaveData SaveFileTool::FromText(std::string_view json) {
    return Serializer().FromTree(BoundedTreeReader::ReadJson(json), SaveSerializer::Form::Text);
}

int SaveFileTool::Dump(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string whyNot;
    std::optional<SaveData> data;
    try {
        // Loading can fail by an empty result with whyNot filled in or by an exception; both end
        // in the same message and code 2.
        data = SerialisationManager::LoadFile(file, &whyNot);
    } catch (const std::exception& e) {
        whyNot = e.what();
    }
    if (!data) {
        err << "cannot read save: " << whyNot << '\n';
        return 2;
    }
    return Print(*data, out);
}

int SaveFileTool::DumpBytes(std::span<const uint8_t> bytes, std::ostream& out, std::ostream& err) {
    std::string whyNot;
    const std::optional<SaveData> data = SerialisationManager::Decode(bytes, &whyNot);
    if (!data) {
        err << "cannot read save: " << whyNot << '\n';
        return 2;
    }
    return Print(*data, out);
}

int SaveFileTool::Pack(const std::string& jsonFile, const std::string& outFile, std::ostream& err) {
    std::ifstream in(jsonFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // An empty file passes this check, as copying nothing marks text as failed, not in; FromText
    // then gets an empty string.
    if (!in) {
        err << jsonFile << ": cannot read the JSON file\n";
        return 2;
    }
    SaveData data;
    try {
        data = FromText(text.str());
    } catch (const SaveFormatError& e) {
        err << e.what() << '\n';
        return 2;
    }
    try {
        // Parsing and encoding are finished before the write begins, so bad JSON leaves outFile
        // untouched.
        SerialisationManager::WriteFileReplacing(outFile, SerialisationManager::Encode(data));
    } catch (const std::exception& e) {
        err << "cannot write " << outFile << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

int SaveFileTool::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // argc counts the program name, hence 3 for dump FILE and 4 for pack JSON OUT.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump" && argc == 3) return Dump(argv[2], out, err);
    if (command == "pack" && argc == 4) return Pack(argv[2], argv[3], err);
    err << kUsage << '\n';
    return 2;
}

}  // namespace oatvale
