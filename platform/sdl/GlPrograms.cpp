/*
 * Compiles and links the renderer's shader programs, looks up their uniforms and runs the two edge
 * passes. Link stops at the first failure, and Free deletes whatever was linked until then. The
 * edge passes go in the order BeginEdgePasses, DrawEdgeMark, DrawEdgeFilter, EndEdgePasses:
 * marking writes depth that the filter's depth test then compares against, so both draws need the
 * same depth buffer. The caller's vertex array has to stay bound through both.
 */
#include "platform/sdl/GlPrograms.h"

#include <GLES3/gl3.h>

#include "engine/Log.h"
#include "platform/sdl/GlShaders.h"

namespace platform {
namespace {

// Returns 0 when compilation fails, with the driver's log in error, cut to the 1023 characters
// that fit the buffer.
unsigned Compile(GLenum type, const std::string& text, std::string& error) {
    const GLuint s = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned LinkProgram(const std::string& vertex, const std::string& fragment, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    // A failed vertex shader skips the fragment one, so its message in error is not overwritten.
    const unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes with the program, so nothing
    // else has to keep track of the two names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("program: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

bool GlPrograms::Link(std::string& error, unsigned only) {
    // The sets combine as bits: only = 5 links the patch, copy and interface programs and skips
    // the edge filter's two.
    if (only & kPatches)
        for (int textured = 0; textured < 2; ++textured) {
            Patch& p = patch[textured];
            p.program = LinkProgram(GlShaders::PatchVertex(), GlShaders::PatchFragment(textured), error);
            if (!p.program) return false;
            p.viewProj = glGetUniformLocation(p.program, "uViewProj");
            // glUniform calls act on the program in use, so it has to be made current before its
            // sampler is set.
            glUseProgram(p.program);
            glUniform1i(glGetUniformLocation(p.program, "uTex"), 0);
        }
    if (only & kEdgeFilter) {
        filter.program = LinkProgram(GlShaders::AreasVertex(), GlShaders::EdgeFilterFragment(), error);
        if (!filter.program) return false;
        filter.texel = glGetUniformLocation(filter.program, "uTexel");
        filter.last = glGetUniformLocation(filter.program, "uLast");
        filter.at = glGetUniformLocation(filter.program, "uAt");
        glUseProgram(filter.program);
        glUniform1i(glGetUniformLocation(filter.program, "uScene"), 0);
        mark.program = LinkProgram(GlShaders::AreasVertex(), GlShaders::EdgeMarkFragment(), error);
        if (!mark.program) return false;
        mark.last = glGetUniformLocation(mark.program, "uLast");
        mark.at = glGetUniformLocation(mark.program, "uAt");
        glUseProgram(mark.program);
        glUniform1i(glGetUniformLocation(mark.program, "uScene"), 0);
    }
    if (only & kCopyAndInterface) {
        copy.program = LinkProgram(GlShaders::AreasVertex(), GlShaders::CopyFragment(), error);
        if (!copy.program) return false;
        glUseProgram(copy.program);
        glUniform1i(glGetUniformLocation(copy.program, "uPicture"), 0);
        copy.at = glGetUniformLocation(copy.program, "uAt");
        ui.program = LinkProgram(GlShaders::UiVertex(), GlShaders::UiFragment(), error);
        if (!ui.program) return false;
        auto uu = [&](const char* n) { return glGetUniformLocation(ui.program, n); };
        ui.rect = uu("uRect");
        ui.screen = uu("uScreen");
        ui.color = uu("uColor");
        ui.radius = uu("uRadius");
        ui.tex = uu("uTex");
        ui.textured = uu("uTextured");
    }
    glUseProgram(0);
    return true;
}

// Linked on first use: most draws go through the patch programs, so a run may need one of these
// or neither, and each linked program holds about a megabyte in a CPU driver.
const GlPrograms::Mesh* GlPrograms::MeshFor(bool textured, const engine::SceneLight& light) {
    Mesh& p = mesh_[textured ? 1 : 0];
    if (p.program) return &p;
    // Remembering the failure avoids compiling and logging again at every draw that asks for this
    // program.
    if (p.failed) return nullptr;
    std::string error;
    p.program = LinkProgram(GlShaders::MeshVertex(), GlShaders::MeshFragment(textured), error);
    if (!p.program) {
        p.failed = true;
        engine::Log::Error("renderer: " + error);
        return nullptr;
    }
    auto u = [&](const char* n) { return glGetUniformLocation(p.program, n); };
    p.mvp = u("uMvp");
    p.normalMat = u("uNormalMat");
    p.color = u("uColor");
    p.tex = u("uTex");
    p.lit = u("uLit");
    // The light never changes: set once.
    glUseProgram(p.program);
    // Reads three floats from the address of x, so the vector's y and z must follow it directly in
    // memory.
    glUniform3fv(u("uLightDir"), 1, &light.sunDirection.x);
    glUniform3fv(u("uLightColor"), 1, &light.sunColor.x);
    glUniform3fv(u("uSky"), 1, &light.sky.x);
    glUniform3fv(u("uGround"), 1, &light.ground.x);
    glUniform1i(p.tex, 0);
    return &p;
}

void GlPrograms::Free() {
    for (const Mesh& p : mesh_)
        if (p.program) glDeleteProgram(p.program);
    // Programs that were never linked are 0, which glDeleteProgram ignores.
    for (const Patch& p : patch) glDeleteProgram(p.program);
    glDeleteProgram(filter.program);
    glDeleteProgram(mark.program);
    glDeleteProgram(copy.program);
    glDeleteProgram(ui.program);
    // Clearing the entries lets a later MeshFor link again, even after a failure.
    mesh_[0] = mesh_[1] = Mesh{};
    patch[0] = patch[1] = Patch{};
    filter = EdgeFilter{};
    mark = EdgeMark{};
    copy = Copy{};
    ui = Interface{};
}

void GlPrograms::BeginEdgePasses(unsigned sceneColor) {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // With the depth test off GL writes no depth either, so the marking pass needs it on although
    // its GL_ALWAYS turns no fragment away.
    glEnable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
}

void GlPrograms::DrawEdgeMark(int width, int height, int dx, int dy, int count) const {
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    glUseProgram(mark.program);
    // The highest pixel indices: 639 and 479 for a 640 x 480 picture.
    glUniform2i(mark.last, width - 1, height - 1);
    glUniform2i(mark.at, dx, dy);
    glDrawArrays(GL_TRIANGLES, 0, count);
}

void GlPrograms::DrawEdgeFilter(int width, int height, int dx, int dy, int count) const {
    // The marks are compared against but not changed; a fragment is drawn only where its depth is
    // greater than the one stored.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_GREATER);
    glUseProgram(filter.program);
    glUniform2f(filter.texel, 1.0f / float(width), 1.0f / float(height));
    glUniform2i(filter.last, width - 1, height - 1);
    glUniform2i(filter.at, dx, dy);
    glDrawArrays(GL_TRIANGLES, 0, count);
}

void GlPrograms::EndEdgePasses() {
    glBindVertexArray(0);
    // glClear obeys the depth mask, so leaving it off would keep a later depth clear from working.
    // Blending and culling stay off for the caller to set.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace platform
