#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/render/ChangedTiles.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FrameKey.h"
#include "engine/render/RenderList.h"
#include "engine/render/SceneLight.h"
#include "engine/render/Sprite.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/StillPicture.h"
#include "engine/render/WrappedPicture.h"
#include "platform/sdl/AntiAliasing.h"
#include "platform/sdl/GeometryBuffers.h"
#include "platform/sdl/GlPrograms.h"
#include "platform/sdl/KeptPicture.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/SpriteTextures.h"

namespace engine {
class Camera;
class Scene;
class Template;
}  // namespace engine

namespace platform {

class TextTextures;

// The GLES3 renderer behind both the window and the offscreen runs (GLES 3.0 only, so it also runs
// on WebGL 2). A frame draws the scene through the main camera's own view and projection, moved
// onto whole pixels (so screen points line up with taps within half a pixel, and a pan can reuse
// the still picture): the still parts merged into lit patches (StaticBatch), the
// moving opaque ones merged afresh each frame, then blended ones far to near; then the edges are smoothed
// and the interface draw list is painted over the finished picture, so text stays sharp. The
// picture is kept for screenshots and, in a window, copied to the screen.
// Needs a current GL context for its whole life; installs the model preview backend.
class GlRenderer final : public engine::Renderer {
public:
    explicit GlRenderer(bool presentToWindow, AntiAliasing antiAliasing = AntiAliasing::EdgeFilter);
    ~GlRenderer() override;

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    void Render(engine::Scene& scene) override;
    // A live frame: drawn only when it would show something else than the last drawn one (or the
    // window's picture was lost, Invalidate); true when it drew.
    bool RenderIfChanged(engine::Scene& scene);
    // The window's picture is gone (resized, exposed): the next frame draws whatever it shows.
    void Invalidate() { invalidated_ = true; }
    // Frames drawn since the start.
    int64_t DrawnFrames() const { return drawnFrames_; }
    bool Screenshot(const std::string& path, std::string& error) override;
    bool CanDraw() override { return ok_; }

    // The last frame, rows from the top, opaque.
    bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba);
    engine::SpriteRef RenderPreview(const engine::Template& t, engine::Color background, int size);
    // Waits until the GPU has finished the frame (benchmarks).
    void Finish();
    const engine::StaticBatch& Batch() const { return batch_; }
    // Draws in the last frame: patches and single meshes.
    int LastDrawCount() const { return lastDraws_; }
    // Moving parts merged per frame (the default), or each drawn on its own (for comparison).
    void SetMergeMoving(bool merge) { mergeMoving_ = merge; }
    // The still patches' picture kept between frames and copied in (the default), or drawn every
    // frame (for comparison). Only for single-sample frames: multisampled ones cannot take a copy.
    void SetKeepStill(bool keep) { keepStill_ = keep; }
    // Frames whose still patches came from the kept picture, since the start: as it was, or
    // shifted by a pan with the uncovered strips drawn.
    int64_t KeptFrames() const { return keptFrames_; }
    int64_t ScrolledFrames() const { return scrolledFrames_; }
    // Frames whose edges were filtered only where the world picture changed.
    int64_t PartlyFilteredFrames() const { return partlyFilteredFrames_; }

private:
    // How a frame's world picture came about: its still part from the kept picture shifted by
    // (dx, dy) with `strips` drawn afresh (fromKept), whether the kept picture now holds that still
    // part, and the screen areas of what was drawn over it.
    struct WorldChanges {
        bool fromKept = false, stillKept = false;
        int dx = 0, dy = 0;
        std::vector<engine::StillPicture::Rect> strips, drawnOver;
    };

    bool Init();
    // Collects the frame's world and interface draws and their key; Draw paints them.
    void Gather(engine::Scene& scene);
    void Draw();
    // Resolves or filters the scene buffers into the finished picture (a framebuffer); the edge
    // filter runs again only where the world picture changed when `changes` tell it.
    void FinishWorld(RenderTarget& target, unsigned destination, const WorldChanges& changes);
    // Draws the filtered world picture, as the screen shows it, into the bound framebuffer.
    void DrawFiltered(const RenderTarget& target);
    // The scene's draws are already collected into list_; with batching its opaque draws go
    // through batch_ first.
    void DrawWorld(const glm::mat4& cameraView, const glm::mat4& projection, float halfWidth, float halfHeight,
                   bool batched);
    // The patches of one kind in view, in drawing order.
    std::vector<const engine::StaticBatch::Patch*> VisiblePatches(bool blended, const glm::mat4& view, float halfWidth,
                                                                  float halfHeight) const;
    void DrawPatch(const GeometryBuffers::Buffers& patch, const engine::SpriteRef& texture);
    void DrawItems(std::span<const engine::DrawItem> items);
    // The live draws, merged into runs (StaticBatch::LiveRuns) unless that is switched off.
    void DrawLive(std::span<const engine::DrawItem> items, const engine::vec3& viewDirection);
    // The still patches, from the kept picture when nothing they depend on changed; `blended`
    // loses the ones drawn here.
    void DrawStill(const std::vector<const engine::StaticBatch::Patch*>& opaque,
                   std::vector<const engine::StaticBatch::Patch*>& blended);
    // The screen areas of this frame's draws over the still picture: the live ones and `blended`.
    void NoteDrawnOver(std::span<const engine::StaticBatch::Patch* const> blended);
    // Whether this frame's world picture is the last one's shifted but where changes tell, so the
    // edge filter needs to run only there (MarkChanged puts those tiles in changedTiles_).
    static bool FiltersPartly(const RenderTarget& target, const WorldChanges& changes);
    void MarkChanged(const RenderTarget& target, const WorldChanges& changes);
    // Puts the areas (pixels of a width x height picture) into the areas' vertex array, bound;
    // returns how many vertices to draw.
    int BindAreas(const std::vector<engine::StillPicture::Rect>& areas, int width, int height);
    // How far from a pixel the edge filter reads (five pixels) and one more.
    static constexpr int kFilterReach = 6;
    // The camera's view and projection, drawn on whole pixels, with depth along the view measured
    // from where the kept picture was made while what shows stays between the near and far planes.
    glm::mat4 DrawingViewProj(const glm::mat4& cameraViewProj) const;
    // How far along the view, in clip space, what meets the picture reaches: boxes of the live
    // draws and patches, or with `exact` the triangles of patches past the picture's edge and a
    // clip plane. False when nothing meets it.
    bool InPictureDepth(const glm::mat4& viewProj, bool exact, float& lo, float& hi) const;
    void DrawInterface(const engine::DrawList2D& list, int width, int height);
    void DrawRect2D(const engine::Rect& rect, engine::Color color, float radius, unsigned texture, bool textured,
                    int width, int height);
    void Evict();

    static inline GlRenderer* previewOwner_ = nullptr;  // the renderer whose pictures the interface gets
    bool ok_ = false;
    std::string error_;
    bool present_;
    AntiAliasing antiAliasing_;
    int maxSamples_ = 0;
    RenderTarget frame_;
    RenderTarget preview_;
    GlPrograms programs_;
    engine::SceneLight light_;
    engine::StaticBatch batch_{light_};
    GeometryBuffers geometry_;
    std::vector<engine::DrawItem> live_, liveBlended_;
    bool mergeMoving_ = true;
    bool keepStill_ = true;
    KeptPicture kept_;
    engine::StillPicture::Key lastKey_;  // the previous frame's
    int64_t keptFrames_ = 0, scrolledFrames_ = 0, partlyFilteredFrames_ = 0;
    WorldChanges changes_;  // this frame's
    engine::ChangedTiles changedTiles_;
    std::vector<float> areaVertices_;
    engine::Color background_;  // this frame's
    engine::StaticBatch::Patch liveMerged_;  // this frame's run being drawn
    int lastDraws_ = 0;
    glm::mat4 viewProj_{1.0f};
    unsigned quadVao_ = 0, quadVbo_ = 0;
    unsigned areasVao_ = 0, areasVbo_ = 0;
    SpriteTextures textures_;
    std::unique_ptr<TextTextures> texts_;
    engine::RenderList list_;
    engine::DrawList2D interface_;
    int64_t frame_count_ = 0;
    engine::Camera* camera_ = nullptr;  // of the frame gathered
    float halfWidth_ = 0, halfHeight_ = 0;
    engine::FrameKey frameKey_;
    uint64_t gatheredKey_ = 0, drawnKey_ = 0;
    bool invalidated_ = false;
    int64_t drawnFrames_ = 0;
    bool hasFrame_ = false;
};

}  // namespace platform
