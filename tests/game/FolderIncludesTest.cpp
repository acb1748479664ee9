#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Which game/ folders each folder includes, read from the sources.
std::map<std::string, std::set<std::string>> FolderIncludes() {
    const fs::path game = fs::path(OATVALE_CONTENT_DIR).parent_path();
    const std::regex include(R"re(#include\s+"game/([a-z]+)/)re");
    std::map<std::string, std::set<std::string>> out;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string folder = fs::relative(entry.path(), game).begin()->string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), include), end; m != end; ++m)
            if ((*m)[1] != folder) out[folder].insert((*m)[1]);
    }
    return out;
}

// Folders include each other one way, but for the pairs below. A new pair is a dependency to turn
// round (an event, a base in game/core, a value the scene sets) rather than a line to add here.
TEST(FolderIncludesTest, NoTwoFoldersIncludeEachOtherBeyondTheKnownPairs) {
    const std::set<std::pair<std::string, std::string>> known = {};
    const auto includes = FolderIncludes();
    ASSERT_TRUE(includes.count("session")) << "the sources were not found";
    const auto uses = [&](const std::string& a, const std::string& b) { return includes.count(a) && includes.at(a).count(b); };
    for (const auto& [folder, used] : includes)
        for (const std::string& other : used)
            if (folder < other && uses(other, folder))
                EXPECT_TRUE(known.count({folder, other})) << folder << " and " << other << " include each other";
    for (const auto& [a, b] : known) EXPECT_TRUE(uses(a, b) && uses(b, a)) << a << " and " << b << " are apart now: drop the pair";
    EXPECT_FALSE(includes.count("core")) << "game/core is the bottom: it includes no other folder";
}

}  // namespace
