// The renderer's shader texts as compiled: the files under platform/sdl/shaders, embedded.
#ifdef OATVALE_HAS_WINDOW
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/GlShaders.h"

using platform::GlShaders;
namespace fs = std::filesystem;

namespace {

// The path is built from __FILE__, so the source tree must still stand at run time where the build
// saw it. Binary mode keeps the line endings as stored, since the text is compared byte for byte.
// A file that does not open is reported by name and the test goes on.
std::string ShaderFile(const std::string& name) {
    const fs::path dir = fs::path(__FILE__).parent_path() / "../../../platform/sdl/shaders";
    std::ifstream in(dir / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The size check comes first because the sizes are unsigned: with a text shorter than the ending,
// the subtraction would wrap round.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// GLSL ES takes the version only as the first line, so no file or header may put anything above it.
TEST(GlShaders, EveryProgramTextOpensWithItsVersionAndHoldsItsFileAsItStands) {
    const struct {
        std::string text, file;
    } cases[] = {
        {GlShaders::MeshVertex(), "mesh.vert.glsl"},
        {GlShaders::MeshFragment(false), "mesh.frag.glsl"},
        {GlShaders::MeshFragment(true), "mesh.frag.glsl"},
        {GlShaders::PatchVertex(), "patch.vert.glsl"},
        {GlShaders::PatchFragment(false), "patch.frag.glsl"},
        {GlShaders::PatchFragment(true), "patch.frag.glsl"},
        {GlShaders::AreasVertex(), "areas.vert.glsl"},
        {GlShaders::EdgeMarkFragment(), "edge-mark.frag.glsl"},
        {GlShaders::EdgeFilterFragment(), "edge-filter.frag.glsl"},
        {GlShaders::CopyFragment(), "copy.frag.glsl"},
        {GlShaders::UiVertex(), "ui.vert.glsl"},
        {GlShaders::UiFragment(), "ui.frag.glsl"},
    };
    for (const auto& c : cases) {
        // Searching backwards from position 0 can match only at the very start, so 0 means the
        // text opens with the version line.
        EXPECT_EQ(c.text.rfind("#version 300 es\n", 0), 0u) << c.file;
        EXPECT_TRUE(EndsWith(c.text, ShaderFile(c.file))) << c.file;
    }
    // Equality, not just the ending: nothing is put before this one, so ui.frag.glsl carries its
    // own version line.
    EXPECT_EQ(GlShaders::UiFragment(), ShaderFile("ui.frag.glsl"));
    const std::string edge = ShaderFile("edge.glsl");
    EXPECT_NE(GlShaders::EdgeMarkFragment().find(edge), std::string::npos);
    EXPECT_NE(GlShaders::EdgeFilterFragment().find(edge), std::string::npos);
}

TEST(GlShaders, OnlyTheTexturedVariantDefinesTextured) {
    for (bool textured : {false, true}) {
        // Comparing the find result with the flag checks both ways: present when true, absent when
        // false.
        EXPECT_EQ(GlShaders::MeshFragment(textured).find("#define TEXTURED 1\n") != std::string::npos, textured);
        EXPECT_EQ(GlShaders::PatchFragment(textured).find("#define TEXTURED 1\n") != std::string::npos, textured);
    }
}

}  // namespace
#endif
