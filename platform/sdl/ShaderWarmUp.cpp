#include "platform/sdl/ShaderWarmUp.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/StaticBatch.h"
#include "platform/sdl/EglOffscreenContext.h"
#include "platform/sdl/GeometryBuffers.h"
#include "platform/sdl/GlPrograms.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/SpriteTextures.h"

namespace platform {
namespace {

// The states below repeat GlRenderer's for these draws (DrawWorld, DrawStill, FinishWorld): where
// one of them drifts, its first draw in the window just generates its code itself again.
enum class Warmed { PlainPatch, BlendedPatch, EdgeMark, EdgeFilter };
constexpr Warmed kWarmed[] = {Warmed::PlainPatch, Warmed::BlendedPatch, Warmed::EdgeMark, Warmed::EdgeFilter};

// A small side that is a power of two exactly when the window's is.
int SideLike(int side) { return side > 0 && (side & (side - 1)) == 0 ? 64 : 48; }

void DrawPatch(const GlPrograms& programs, GeometryBuffers& geometry, SpriteTextures& textures, bool blended) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Like the soft shadows' picture: 64 x 64 with its smaller levels.
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->width = sprite->height = 64;
        sprite->rgba.assign(64 * 64 * 4, 128);
        glBindTexture(GL_TEXTURE_2D, textures.Get(sprite));
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    engine::StaticBatch::Patch patch;
    patch.vertices = {{{-1, -1, 0}, 0xffffffffu, {0, 0}}, {{-1, 1, 0}, 0xffffffffu, {0, 1}}, {{1, -1, 0}, 0xffffffffu, {1, 0}}};
    patch.indices = {0, 1, 2};
    const GlPrograms::Patch& program = programs.patch[blended ? 1 : 0];
    glUseProgram(program.program);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, identity);
    const GeometryBuffers::Buffers& g = geometry.NextLive(patch);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
}

void DrawEdgePass(const GlPrograms& programs, const RenderTarget& target, bool marking) {
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    unsigned vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, target.filterFbo);
    GlPrograms::BeginEdgePasses(target.sceneColor);
    if (marking)
        programs.DrawEdgeMark(target.width, target.height, 0, 0, 6);
    else
        programs.DrawEdgeFilter(target.width, target.height, 0, 0, 6);
    GlPrograms::EndEdgePasses();
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
}

// Returns whether the draw found its code in the disk cache (quick: a start before filled it).
bool WarmInContext(Warmed what, int width, int height) {
    EglOffscreenContext context;
    if (!context.Ok()) return false;
    bool found = false;
    GlPrograms programs;
    std::string error;
    const bool patches = what == Warmed::PlainPatch || what == Warmed::BlendedPatch;
    if (programs.Link(error, patches ? GlPrograms::kPatches : GlPrograms::kEdgeFilter)) {
        RenderTarget target;
        target.Ensure(width, height, AntiAliasing::EdgeFilter, true, 0);
        GeometryBuffers geometry;
        SpriteTextures textures;
        textures.Make();
        glBindFramebuffer(GL_FRAMEBUFFER, target.sceneFbo);
        glViewport(0, 0, width, height);
        glFinish();
        const auto began = std::chrono::steady_clock::now();
        if (patches)
            DrawPatch(programs, geometry, textures, what == Warmed::BlendedPatch);
        else
            DrawEdgePass(programs, target, what == Warmed::EdgeMark);
        glFinish();
        // Generating the code takes 30-50 ms; taking it from the cache a few.
        found = std::chrono::steady_clock::now() - began < std::chrono::milliseconds(10);
        geometry.Free();
        textures.Free();
        target.Free();
    }
    programs.Free();
    return found;
}

}  // namespace

ShaderWarmUp::ShaderWarmUp(int width, int height) {
    const int w = SideLike(width), h = SideLike(height);
    left_ = int(std::size(kWarmed));
    for (Warmed what : kWarmed)
        workers_.emplace_back([this, what, w, h] {
            if (WarmInContext(what, w, h)) found_ = true;
            EglOffscreenContext::ReleaseThread();
            --left_;
        });
}

bool ShaderWarmUp::Wait(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (left_ > 0 && !found_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return left_ == 0;
}

ShaderWarmUp::~ShaderWarmUp() {
    for (std::thread& worker : workers_) worker.join();
    // The workers' driver (a second llvmpipe screen with its own rasteriser threads) and what
    // their threads' heaps held go back to the system.
    EglOffscreenContext::ReleaseDisplays();
    malloc_trim(0);
}

}  // namespace platform
