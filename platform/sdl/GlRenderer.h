#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderList.h"
#include "engine/render/Sprite.h"

namespace engine {
class Scene;
class Template;
}  // namespace engine

namespace platform {

class TextRasterizer;

// The GLES3 renderer behind both the window and the offscreen runs. A frame draws the scene
// through the main camera's own view and projection (so screen points line up with taps) into a
// multisampled target: opaque meshes, then blended ones far to near, then the interface draw
// list. The resolved picture is kept for screenshots and, in a window, copied to the screen.
// Needs a current GL context for its whole life; installs the model preview backend.
class GlRenderer final : public engine::Renderer {
public:
    explicit GlRenderer(bool presentToWindow, int samples = 4);
    ~GlRenderer() override;

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    void Render(engine::Scene& scene) override;
    bool Screenshot(const std::string& path, std::string& error) override;

    // The last frame, rows from the top, opaque.
    bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba);
    engine::SpriteRef RenderPreview(const engine::Template& t, engine::Color background, int size);
    // Waits until the GPU has finished the frame (benchmarks).
    void Finish();

private:
    struct Target {
        unsigned msaaFbo = 0, colorRb = 0, depthRb = 0;
        unsigned resolveFbo = 0, resolveRb = 0;
        int width = 0, height = 0;
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        uint64_t id = 0;
        uint32_t version = 0;
        int indexCount = 0;
        int64_t lastUsed = 0;
    };
    struct GpuTexture {
        unsigned texture = 0;
        std::weak_ptr<engine::Sprite> sprite;
        uint32_t version = 0;
        int64_t lastUsed = 0;
    };
    struct TextTexture {
        unsigned texture = 0;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
    };

    bool Init();
    void EnsureTarget(Target& target, int width, int height, int samples);
    void FreeTarget(Target& target);
    // The scene's draws are already collected into list_.
    void DrawWorld(const glm::mat4& view, const glm::mat4& projection);
    void DrawItems(const std::vector<engine::DrawItem>& items);
    void DrawInterface(const engine::DrawList2D& list, int width, int height);
    void DrawRect2D(const engine::Rect& rect, engine::Color color, float radius, unsigned texture, bool textured,
                    int width, int height);
    const GpuMesh& Upload(const engine::Mesh& mesh);
    unsigned Texture(const engine::SpriteRef& sprite);
    const TextTexture* Text(const std::string& text, float size, bool bold, engine::TextAlign align);
    void Evict();

    static inline GlRenderer* previewOwner_ = nullptr;  // the renderer whose pictures the interface gets
    bool ok_ = false;
    std::string error_;
    bool present_;
    int samples_;
    Target frame_;
    Target preview_;
    struct MeshProgram {
        unsigned program = 0;
        int mvp = -1, normalMat = -1, color = -1, tex = -1, lit = -1, lightDir = -1, lightColor = -1, sky = -1,
            ground = -1;
    };
    MeshProgram meshPrograms_[2];  // plain, textured
    glm::mat4 viewProj_{1.0f};
    unsigned uiProgram_ = 0, quadVao_ = 0, quadVbo_ = 0, whiteTexture_ = 0;
    struct {
        int rect, screen, color, radius, tex, textured;
    } uu_{};
    std::map<const engine::Mesh*, GpuMesh> meshes_;
    std::map<const engine::Sprite*, GpuTexture> textures_;
    std::map<std::string, TextTexture> texts_;
    std::unique_ptr<TextRasterizer> fonts_;
    engine::RenderList list_;
    engine::DrawList2D interface_;
    int64_t frame_count_ = 0;
    bool hasFrame_ = false;
};

}  // namespace platform
