// GlRenderer: the frame's order is in GlRenderer.h. What lives where, in order ([SECTION] marks):
//   Helpers           - row flips, colours
//   Start and end     - the programs linked (GlPrograms), the quad and areas arrays
//   A frame           - Render, RenderIfChanged (skips a frame whose FrameKey is the last drawn one), Gather, Draw
//   The world         - DrawWorld, its view on whole pixels and its depth range
//   The still patches - DrawStill: drawn, or copied (and scrolled by pans) from the KeptPicture
//   The edge filter   - FinishWorld, everywhere or only on the changed tiles
//   Patches           - the StaticBatch patches in view and the live runs merged each frame
//   Single meshes     - DrawItems one by one; what went unused is evicted
//   The interface     - the 2D draw list over the finished picture
//   Reading back      - ReadFrame, Screenshot, Finish
//   Model previews    - RenderPreview
// Beside it: the buffers drawn into (RenderTarget) and the kept picture (KeptPicture), framebuffer
// copies (GlPictures), the programs (GlPrograms) and their texts (GlShaders, shaders/*.glsl), the
// vertex arrays (GeometryBuffers), the sprites' and the texts' textures (SpriteTextures, TextTextures).
#include "platform/sdl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/render/InterfaceDrawSource.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/RenderMath.h"
#include "platform/sdl/GeometryBuffers.h"
#include "platform/sdl/GlPictures.h"
#include "platform/sdl/GlPrograms.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextTextures.h"

namespace platform {

// [SECTION] Helpers

namespace {

using gl_pictures::ColourPicture;
using gl_pictures::CopyOut;
using gl_pictures::CopyPicture;
using gl_pictures::DrawInto;

// GL hands rows back from the bottom up, while pictures here are stored from the top down. Row y
// changes places with row height - 1 - y: with five rows, 0 swaps with 4 and 1 with 3, and the
// middle one stays. rgba must hold width * height * 4 bytes.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[size_t(y) * row];
        uint8_t* b = &rgba[size_t(height - 1 - y) * row];
        std::copy(a, a + row, tmp.begin());
        std::copy(b, b + row, a);
        std::copy(tmp.begin(), tmp.end(), b);
    }
}

void SetColor(int location, engine::Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

}  // namespace

// [SECTION] Start and end

GlRenderer::GlRenderer(bool presentToWindow, AntiAliasing antiAliasing)
    : present_(presentToWindow), antiAliasing_(antiAliasing) {
    ok_ = Init();
    if (!ok_) return;
    texts_ = std::make_unique<TextTextures>();
    previewOwner_ = this;
    engine::ModelPreview::SetBackend([this](const engine::Template& t, engine::Color background, int size) {
        return RenderPreview(t, background, size);
    });
}

GlRenderer::~GlRenderer() {
    if (!ok_) return;
    if (previewOwner_ == this) {
        engine::ModelPreview::SetBackend(nullptr);
        previewOwner_ = nullptr;
    }
    geometry_.Free();
    textures_.Free();
    texts_->Free();
    frame_.Free();
    preview_.Free();
    kept_.Free();
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &areasVao_);
    glDeleteBuffers(1, &areasVbo_);
    programs_.Free();
}

bool GlRenderer::Init() {
    if (!programs_.Link(error_)) return false;

    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenVertexArrays(1, &areasVao_);
    glBindVertexArray(areasVao_);
    glGenBuffers(1, &areasVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, areasVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);

    textures_.Make();

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    maxSamples_ = int(maxSamples);
    if (glGetError() != GL_NO_ERROR) {
        error_ = "GL setup failed";
        return false;
    }
    return true;
}

// [SECTION] A frame: gathered, and drawn only when it changed (FrameKey)

void GlRenderer::Render(engine::Scene& scene) {
    if (!ok_) return;
    Gather(scene);
    Draw();
}

bool GlRenderer::RenderIfChanged(engine::Scene& scene) {
    if (!ok_) return false;
    Gather(scene);
    if (hasFrame_ && drawnKey_ == gatheredKey_ && !invalidated_) return false;
    Draw();
    return true;
}

void GlRenderer::Gather(engine::Scene& scene) {
    engine::FrameKey::View view;
    view.width = std::max(1, engine::Screen::Width());
    view.height = std::max(1, engine::Screen::Height());
    engine::Camera* camera = engine::Camera::Main();
    camera_ = camera;
    if (camera) {
        // Every draw is collected, in view or not, so that where the camera looks never changes
        // what is merged.
        halfWidth_ = camera->orthographicSize * camera->Aspect();
        halfHeight_ = camera->orthographicSize;
        list_.SetKeepOutOfView(true);
        list_.Collect(scene, camera->ViewMatrix(), camera->GetTransform().Rotation(), halfWidth_, halfHeight_);
        view.hasCamera = true;
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
        view.background = camera->background;
    }
    interface_.Clear();
    engine::InterfaceDrawSource::Fill(scene, interface_);
    gatheredKey_ = frameKey_.Take(view, list_, interface_);
}

void GlRenderer::Draw() {
    ++frame_count_;
    const int w = std::max(1, engine::Screen::Width()), h = std::max(1, engine::Screen::Height());
    frame_.Ensure(w, h, antiAliasing_, present_, maxSamples_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.sceneFbo);
    glViewport(0, 0, w, h);
    engine::Camera* camera = camera_;
    const engine::Color bg = camera ? camera->background : engine::Color{0.55f, 0.78f, 0.93f, 1};
    background_ = bg;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    // With a camera the still picture clears what the kept one does not cover (DrawStill).
    if (!camera) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lastDraws_ = 0;
    changes_ = WorldChanges{};
    if (camera) DrawWorld(camera->ViewMatrix(), camera->ProjectionMatrix(), halfWidth_, halfHeight_, true);
    FinishWorld(frame_, frame_.finalFbo, changes_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.finalFbo);
    DrawInterface(interface_, w, h);

    if (present_ && frame_.finalFbo != 0) CopyPicture(frame_.finalFbo, 0, w, h, GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    hasFrame_ = true;
    drawnKey_ = gatheredKey_;
    invalidated_ = false;
    ++drawnFrames_;
    if (frame_count_ % 60 == 0) Evict();
}

// [SECTION] The world: its view on whole pixels, in a depth range that keeps the kept picture

void GlRenderer::DrawWorld(const glm::mat4& cameraView, const glm::mat4& projection, float halfWidth,
                           float halfHeight, bool batched) {
    viewProj_ = projection * cameraView;
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // The camera looks along +z with x to the right, so outward faces turn clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (!batched) {
        DrawItems(list_.Opaque());
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawItems(list_.Blended());
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        return;
    }
    // The view's +z in world space.
    const engine::vec3 forward =
        glm::normalize(engine::vec3(cameraView[0][2], cameraView[1][2], cameraView[2][2]));
    batch_.Update(list_.Opaque(), list_.Blended(), forward, live_, liveBlended_);
    geometry_.SyncPatches(batch_);
    viewProj_ = DrawingViewProj(viewProj_);
    const glm::mat4 view = glm::inverse(projection) * viewProj_;
    const std::vector<const engine::StaticBatch::Patch*> opaque = VisiblePatches(false, view, halfWidth, halfHeight);
    std::vector<const engine::StaticBatch::Patch*> blended = VisiblePatches(true, view, halfWidth, halfHeight);
    DrawStill(opaque, blended);
    geometry_.RestartLive();
    DrawLive(live_, forward);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // A blended patch goes before the live draws of its own sort order and after the lower ones.
    const std::span<const engine::DrawItem> live(liveBlended_);
    size_t next = 0;
    for (const engine::StaticBatch::Patch* p : blended) {
        size_t end = next;
        while (end < live.size() && live[end].material->sortOrder < p->sortOrder) ++end;
        DrawLive(live.subspan(next, end - next), forward);
        next = end;
        DrawPatch(geometry_.Patch(p->id), p->texture);
    }
    DrawLive(live.subspan(next), forward);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

glm::mat4 GlRenderer::DrawingViewProj(const glm::mat4& cameraViewProj) const {
    using engine::StillPicture;
    // A kept picture can be scrolled only by whole pixels, so the view is first brought onto the
    // pixel grid.
    glm::mat4 m = StillPicture::WholePixels(cameraViewProj, frame_.width, frame_.height);
    // Where along the view depth starts changes nothing seen while whatever shows in the picture
    // stays between the near and far planes: a pan keeps the kept picture's, and a new picture
    // centres what it shows in the depth range, so that pans every way stay within it.
    const bool pin = keepStill_ && kept_.valid && StillPicture::SameShape(m, kept_.key.viewProj);
    // m[3][2] is the constant part of clip depth. The projection is orthographic, so changing it
    // moves every depth by the same amount and leaves x and y alone.
    const float shift = pin ? kept_.key.viewProj[3][2] - m[3][2] : 0;
    // Clip depth runs from -1 at the near plane to 1 at the far one.
    auto between = [](float lo, float hi) { return lo >= -1 && hi <= 1; };
    float lo = 0, hi = 0;
    if (!InPictureDepth(m, false, lo, hi)) return m;
    // Boxes are quick but a big ground's box reaches far past what shows of it.
    if (!between(lo, hi) || (pin && !between(lo + shift, hi + shift)))
        if (!InPictureDepth(m, true, lo, hi)) return m;
    // The camera clips something that shows: its own depth it is.
    if (!between(lo, hi)) return m;
    // With the kept picture's depth term, depths copied from it and depths drawn now can be
    // compared directly.
    if (pin && between(lo + shift, hi + shift)) {
        m[3][2] = kept_.key.viewProj[3][2];
        return m;
    }
    // In steps, so that a slime walking nearer does not move it (nor, with it, how coplanar faces
    // round against each other).
    m[3][2] -= std::round((lo + hi) * 32) / 64;
    return m;
}

// Finds the least and greatest clip depth of what shows in the picture; false means that nothing
// does. Not `exact` uses whole bounding boxes, which is quick but can give too wide a range.
bool GlRenderer::InPictureDepth(const glm::mat4& viewProj, bool exact, float& lo, float& hi) const {
    // Starting from the reversed extremes lets the first value replace both, and leaves lo above
    // hi when nothing is found.
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    // A box in clip space; false when it misses the picture (the projection is orthographic).
    auto box = [](const engine::Bounds& b, const glm::mat4& m, glm::vec3& min, glm::vec3& max) {
        const engine::Bounds clip = engine::RenderMath::TransformBounds(b, m);
        min = clip.Min();
        max = clip.Max();
        return max.x >= -1 && min.x <= 1 && max.y >= -1 && min.y <= 1;
    };
    glm::vec3 min, max;
    for (const auto* items : {&live_, &liveBlended_})
        for (const engine::DrawItem& item : *items)
            if (box(item.mesh->LocalBounds(), viewProj * item.model, min, max)) {
                lo = std::min(lo, min.z);
                hi = std::max(hi, max.z);
            }
    for (const auto& [key, patch] : batch_.Patches()) {
        if (!box(patch.bounds, viewProj, min, max)) continue;
        // When the box lies wholly inside the picture, or its depth already fits between the
        // planes, looking at single triangles would gain nothing.
        const bool inside = min.x >= -1 && max.x <= 1 && min.y >= -1 && max.y <= 1;
        if (!exact || inside || (min.z >= -1 && max.z <= 1)) {
            lo = std::min(lo, min.z);
            hi = std::max(hi, max.z);
            continue;
        }
        // A patch reaching past the picture's edge and a clip plane (a big ground): only its
        // triangles that meet the picture count.
        const std::vector<engine::BatchVertex>& v = patch.vertices;
        // Three indices make a triangle, and the bound t + 2 keeps an incomplete last group from
        // being read.
        for (size_t t = 0; t + 2 < patch.indices.size(); t += 3) {
            glm::vec3 tmin(std::numeric_limits<float>::max()), tmax(std::numeric_limits<float>::lowest());
            for (size_t k = 0; k < 3; ++k) {
                // An orthographic projection leaves w at 1, so no division is needed here.
                const glm::vec3 p(viewProj * glm::vec4(v[patch.indices[t + k]].position, 1));
                tmin = glm::min(tmin, p);
                tmax = glm::max(tmax, p);
            }
            // The triangle's box is tested, not the triangle. One that only comes near a corner
            // may be counted, which can widen the range but does not miss anything that shows.
            if (tmax.x < -1 || tmin.x > 1 || tmax.y < -1 || tmin.y > 1) continue;
            lo = std::min(lo, tmin.z);
            hi = std::max(hi, tmax.z);
        }
    }
    return lo <= hi;
}

// [SECTION] The still patches, from the kept picture when they can be (KeptPicture)

void GlRenderer::NoteDrawnOver(std::span<const engine::StaticBatch::Patch* const> blended) {
    const int w = frame_.width, h = frame_.height;
    for (const auto* items : {&live_, &liveBlended_})
        for (const engine::DrawItem& item : *items)
            changes_.drawnOver.push_back(engine::StillPicture::OnScreen(item.mesh->LocalBounds(), viewProj_ * item.model, w, h));
    for (const engine::StaticBatch::Patch* p : blended)
        changes_.drawnOver.push_back(engine::StillPicture::OnScreen(p->bounds, viewProj_, w, h));
}

void GlRenderer::DrawStill(const std::vector<const engine::StaticBatch::Patch*>& opaque,
                           std::vector<const engine::StaticBatch::Patch*>& blended) {
    const bool singleSample = frame_.mode == AntiAliasing::Off || frame_.mode == AntiAliasing::EdgeFilter;
    if (!keepStill_ || !singleSample) {
        NoteDrawnOver(blended);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const engine::StaticBatch::Patch* p : opaque) DrawPatch(geometry_.Patch(p->id), p->texture);
        return;
    }
    using engine::StillPicture;
    const int w = frame_.width, h = frame_.height;
    // Live blended draws of a lower sort order go under the blended patches, so the picture holds
    // the blended patches only up to the lowest live order; the rest are drawn every frame.
    StillPicture::Key key{viewProj_, w, h, background_, INT_MAX, {}};
    for (const engine::DrawItem& item : liveBlended_) key.blendedCut = std::min(key.blendedCut, item.material->sortOrder);
    size_t still = 0;
    while (still < blended.size() && blended[still]->sortOrder <= key.blendedCut) ++still;
    NoteDrawnOver(std::span(blended).subspan(still));
    std::vector<const engine::StaticBatch::Patch*> drawn(opaque);
    drawn.insert(drawn.end(), blended.begin(), blended.begin() + std::ptrdiff_t(still));
    key.patches.reserve(drawn.size());
    for (const engine::StaticBatch::Patch* p : drawn)
        key.patches.push_back({p->id, p->version, p->blended && p->texture ? p->texture->version : 0u,
                               StillPicture::OnScreen(p->bounds, viewProj_, w, h)});
    // Opaque patches first, then the blended ones over them in their order.
    auto draw = [&](const StillPicture::Rect* only) {
        bool blending = false;
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (only && !key.patches[i].rect.Meets(*only)) continue;
            if (drawn[i]->blended && !blending) {
                blending = true;
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            DrawPatch(geometry_.Patch(drawn[i]->id), drawn[i]->texture);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    };
    const GLbitfield both = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    const StillPicture::Plan plan = kept_.valid ? StillPicture::From(kept_.key, key) : StillPicture::Plan{};
    if (plan.fromKept) {
        changes_.fromKept = changes_.stillKept = true;
        changes_.dx = plan.dx;
        changes_.dy = plan.dy;
        changes_.strips = plan.strips;
        // A pan scrolls the kept picture in place: the strips it uncovers are drawn where they
        // land in it.
        kept_.at.Shift(plan.dx, plan.dy);
        if (!plan.strips.empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, kept_.Fbo());
            for (const StillPicture::Rect& strip : plan.strips)
                DrawInto(kept_.at, strip, false, w, h, [&](const engine::WrappedPicture::Piece& p) {
                    glClear(both);
                    draw(&p.screen);
                });
        }
        std::vector<StillPicture::Rect> reads{{0, 0, w, h}};
        if (FiltersPartly(frame_, changes_)) {
            // The edge filter reads the world picture only near what changed, and only there is
            // anything drawn over the kept one.
            MarkChanged(frame_, changes_);
            reads = changedTiles_.Runs();
            for (StillPicture::Rect& r : reads)
                r = {r.x0 - kFilterReach, r.y0 - kFilterReach, r.x1 + kFilterReach, r.y1 + kFilterReach};
        }
        kept_.CopyOut(frame_.sceneFbo, reads);
        glBindFramebuffer(GL_FRAMEBUFFER, frame_.sceneFbo);
        ++(plan.strips.empty() ? keptFrames_ : scrolledFrames_);
        kept_.key = key;
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw(nullptr);
        // Kept when the camera holds still for two frames or pans; a zoom, or a patch changing
        // every frame, pays no copy.
        const bool still = key == lastKey_;
        const bool panning = lastKey_.width == w && lastKey_.height == h &&
                             StillPicture::SameShape(key.viewProj, lastKey_.viewProj) && key.viewProj != lastKey_.viewProj;
        if (still || panning) {
            if (kept_.Width() != w || kept_.Height() != h) {
                kept_.Free();
                if (!kept_.Make(w, h)) {
                    engine::Log::Error("renderer: cannot keep the still picture; drawing it every frame");
                    kept_.Free();
                    keepStill_ = false;
                }
                glBindFramebuffer(GL_FRAMEBUFFER, frame_.sceneFbo);
            }
            if (keepStill_) {
                kept_.Take(frame_.sceneFbo, key);
                glBindFramebuffer(GL_FRAMEBUFFER, frame_.sceneFbo);
                changes_.stillKept = true;
            }
        }
    }
    blended.erase(blended.begin(), blended.begin() + std::ptrdiff_t(still));
    lastKey_ = std::move(key);
}

// [SECTION] The edge filter, everywhere or only where the world picture changed

bool GlRenderer::FiltersPartly(const RenderTarget& t, const WorldChanges& changes) {
    return t.mode == AntiAliasing::EdgeFilter && t.filteredValid && t.filteredStillKept && changes.fromKept;
}

void GlRenderer::MarkChanged(const RenderTarget& t, const WorldChanges& changes) {
    using Rect = engine::StillPicture::Rect;
    changedTiles_.Reset(t.width, t.height);
    for (const Rect& r : changes.strips) changedTiles_.Add(r, kFilterReach);
    for (const Rect& r : changes.drawnOver) changedTiles_.Add(r, kFilterReach);
    for (const Rect& r : t.filteredOver)
        changedTiles_.Add({r.x0 + changes.dx, r.y0 + changes.dy, r.x1 + changes.dx, r.y1 + changes.dy}, kFilterReach);
    if (changes.dx || changes.dy) changedTiles_.AddEdges(kFilterReach);
}

void GlRenderer::FinishWorld(RenderTarget& t, unsigned destination, const WorldChanges& changes) {
    if (t.mode == AntiAliasing::Off) return;
    using Rect = engine::StillPicture::Rect;
    const Rect whole{0, 0, t.width, t.height};
    if (t.mode != AntiAliasing::EdgeFilter) {
        CopyPicture(t.sceneFbo, destination, t.width, t.height, GL_COLOR_BUFFER_BIT);
        return;
    }
    std::vector<Rect> areas{whole};
    // Where the world picture is the last one shifted, so is its filtered picture, but near what
    // was drawn afresh or over it in either frame and, after a shift, near the screen's edges,
    // where the filter's reads were clamped.
    if (FiltersPartly(t, changes)) {
        MarkChanged(t, changes);
        t.filteredAt.Shift(changes.dx, changes.dy);
        areas = changedTiles_.Runs();
        ++partlyFilteredFrames_;
    } else {
        t.filteredAt.Reset(t.width, t.height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.filterFbo);
    if (!areas.empty()) {
        const GLsizei count = BindAreas(areas, t.width, t.height);
        GlPrograms::BeginEdgePasses(t.sceneColor);
        // Both passes on each piece of the picture, so the marks are where the filter looks.
        DrawInto(t.filteredAt, whole, true, t.width, t.height, [&](const engine::WrappedPicture::Piece& p) {
            programs_.DrawEdgeMark(t.width, t.height, p.dx, p.dy, count);
            programs_.DrawEdgeFilter(t.width, t.height, p.dx, p.dy, count);
        });
        GlPrograms::EndEdgePasses();
    }
    t.filteredValid = true;
    t.filteredStillKept = changes.stillKept;
    t.filteredOver = changes.drawnOver;
    if (destination != 0) {  // a picture of the same format: plain copies
        CopyOut(t.filterFbo, t.filteredAt, destination, {whole}, GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    DrawFiltered(t);
}

void GlRenderer::DrawFiltered(const RenderTarget& t) {
    const GLsizei count = BindAreas({{0, 0, t.width, t.height}}, t.width, t.height);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.filterTexture);
    glUseProgram(programs_.copy.program);
    glUniform2i(programs_.copy.at, t.filteredAt.OriginX(), t.filteredAt.OriginY());
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
}

// Returns the number of vertices to draw and leaves the areas' vertex array bound, so the caller
// can draw at once. Any bound array is replaced.
int GlRenderer::BindAreas(const std::vector<engine::StillPicture::Rect>& areas, int width, int height) {
    // Two triangles per area, in clip space.
    areaVertices_.clear();
    // Scales pixels to clip space, where the screen runs from -1 to 1: on a width of 200, column
    // 50 becomes 50 * 0.01 - 1 = -0.5.
    const float sx = 2.0f / float(width), sy = 2.0f / float(height);
    for (const engine::StillPicture::Rect& r : areas) {
        const float x0 = float(r.x0) * sx - 1, y0 = float(r.y0) * sy - 1, x1 = float(r.x1) * sx - 1,
                    y1 = float(r.y1) * sy - 1;
        areaVertices_.insert(areaVertices_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    glBindVertexArray(areasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, areasVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(areaVertices_.size() * sizeof(float)), areaVertices_.data(),
                 GL_STREAM_DRAW);
    // Two floats make a vertex, so each area counts as six.
    return int(areaVertices_.size() / 2);
}

// [SECTION] Patches: the merged still parts and the live runs merged each frame

std::vector<const engine::StaticBatch::Patch*> GlRenderer::VisiblePatches(bool blended, const glm::mat4& view,
                                                                          float halfWidth, float halfHeight) const {
    // nearDepth holds the depth of the box's centre and farDepth that of its farthest side. Both
    // grow with the distance, since the view looks along +z.
    struct Visible {
        float nearDepth, farDepth;
        const engine::StaticBatch::Patch* patch;
    };
    std::vector<Visible> visible;
    for (const auto& [key, patch] : batch_.Patches()) {
        if (patch.blended != blended) continue;
        const engine::Bounds b = engine::RenderMath::TransformBounds(patch.bounds, view);
        if (engine::RenderList::InView(b, halfWidth, halfHeight)) visible.push_back({b.center.z, b.Max().z, &patch});
    }
    if (blended) {
        // By sort order, then far to near.
        std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
            if (a.patch->sortOrder != b.patch->sortOrder) return a.patch->sortOrder < b.patch->sortOrder;
            return a.nearDepth > b.nearDepth;
        });
    } else {
        // Near to far, so the depth test spares what the nearer patches already cover.
        std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) { return a.farDepth < b.farDepth; });
    }
    std::vector<const engine::StaticBatch::Patch*> out;
    for (const Visible& v : visible) out.push_back(v.patch);
    return out;
}

void GlRenderer::DrawPatch(const GeometryBuffers::Buffers& g, const engine::SpriteRef& texture) {
    const GlPrograms::Patch& program = programs_.patch[texture ? 1 : 0];
    glUseProgram(program.program);
    glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, &viewProj_[0][0]);
    if (texture) glBindTexture(GL_TEXTURE_2D, textures_.Get(texture));
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    ++lastDraws_;
}

void GlRenderer::DrawLive(std::span<const engine::DrawItem> items, const engine::vec3& viewDirection) {
    if (!mergeMoving_) {
        DrawItems(items);
        return;
    }
    for (const engine::StaticBatch::Run& run : engine::StaticBatch::LiveRuns(items)) {
        const std::span<const engine::DrawItem> part = items.subspan(run.begin, run.end - run.begin);
        if (!run.merged) {
            DrawItems(part);
            continue;
        }
        liveMerged_.vertices.clear();
        liveMerged_.indices.clear();
        liveMerged_.members = 0;
        engine::SpriteRef texture;
        for (const engine::DrawItem& item : part) {
            if (!item.inView) continue;
            if (!texture) texture = item.texture;
            engine::StaticBatch::Append(item, light_, viewDirection, liveMerged_);
        }
        if (liveMerged_.indices.empty()) continue;
        DrawPatch(geometry_.NextLive(liveMerged_), texture);
    }
}

// [SECTION] Single meshes, and what is evicted

void GlRenderer::DrawItems(std::span<const engine::DrawItem> items) {
    const engine::Mesh* bound = nullptr;
    const GlPrograms::Mesh* program = nullptr;
    int indexCount = 0;
    bool culling = true;
    bool depthTest = true;
    for (const engine::DrawItem& item : items) {
        if (!item.inView) continue;
        const GlPrograms::Mesh* wanted = programs_.MeshFor(item.texture != nullptr, light_);
        if (!wanted) continue;
        if (program != wanted) {
            glUseProgram(wanted->program);
            program = wanted;
        }
        if (item.mesh != bound) {
            const GeometryBuffers::Buffers& g = geometry_.Mesh(*item.mesh, frame_count_);
            glBindVertexArray(g.vao);
            indexCount = g.indexCount;
            bound = item.mesh;
        }
        const engine::Material& m = *item.material;
        const bool wantCull = !m.doubleSided;
        if (wantCull != culling) {
            (wantCull ? glEnable : glDisable)(GL_CULL_FACE);
            culling = wantCull;
        }
        if (m.onTop == depthTest) {
            (m.onTop ? glDisable : glEnable)(GL_DEPTH_TEST);
            depthTest = !m.onTop;
        }
        const glm::mat4 mvp = viewProj_ * item.model;
        glUniformMatrix4fv(program->mvp, 1, GL_FALSE, &mvp[0][0]);
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(program->normalMat, 1, GL_FALSE, &normalMat[0][0]);
        SetColor(program->color, m.BaseColor());
        glUniform1i(program->lit, m.lit ? 1 : 0);
        if (item.texture) glBindTexture(GL_TEXTURE_2D, textures_.Get(item.texture));
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        ++lastDraws_;
    }
    if (!culling) glEnable(GL_CULL_FACE);
    if (!depthTest) glEnable(GL_DEPTH_TEST);
}

void GlRenderer::Evict() {
    geometry_.EvictMeshes(frame_count_);
    textures_.Evict();
    texts_->Evict(frame_count_);
}

// [SECTION] The interface over the finished picture

void GlRenderer::DrawRect2D(const engine::Rect& r, engine::Color color, float radius, unsigned texture, bool textured,
                            int width, int height) {
    glUniform4f(programs_.ui.rect, r.x, r.y, r.width, r.height);
    glUniform2f(programs_.ui.screen, float(width), float(height));
    SetColor(programs_.ui.color, color);
    glUniform1f(programs_.ui.radius, std::min({radius, r.width * 0.5f, r.height * 0.5f}));
    glUniform1i(programs_.ui.textured, textured ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlRenderer::DrawInterface(const engine::DrawList2D& list, int width, int height) {
    if (list.Commands().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(programs_.ui.program);
    glUniform1i(programs_.ui.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao_);
    for (const engine::DrawCommand2D& c : list.Commands()) {
        if (c.hasClip) {
            if (c.clip.width <= 0 || c.clip.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            const int x0 = int(std::floor(c.clip.x)), y0 = int(std::floor(c.clip.y));
            glScissor(x0, y0, int(std::ceil(c.clip.x + c.clip.width)) - x0, int(std::ceil(c.clip.y + c.clip.height)) - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        switch (c.kind) {
            case engine::DrawCommand2D::Kind::Rect:
                DrawRect2D(c.rect, c.color, c.cornerRadius, textures_.White(), false, width, height);
                break;
            case engine::DrawCommand2D::Kind::Image:
                DrawRect2D(c.rect, c.color, c.cornerRadius, textures_.Get(c.sprite), true, width, height);
                break;
            case engine::DrawCommand2D::Kind::Text: {
                const TextTextures::Entry* t = texts_->Get(c.text, c.fontSize, c.bold, c.align, frame_count_);
                if (!t) break;
                float x = c.rect.x;
                if (c.align == engine::TextAlign::Center) x = c.rect.x + (c.rect.width - float(t->width)) * 0.5f;
                else if (c.align == engine::TextAlign::Right) x = c.rect.x + c.rect.width - float(t->width);
                const float y = c.rect.y + (c.rect.height - float(t->height)) * 0.5f;
                DrawRect2D({std::round(x), std::round(y), float(t->width), float(t->height)}, c.color, 0, t->texture,
                           true, width, height);
                break;
            }
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// [SECTION] Reading the picture back: screenshots, benchmarks

bool GlRenderer::ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!ok_ || !hasFrame_) return false;
    width = frame_.width;
    height = frame_.height;
    rgba.resize(size_t(width) * size_t(height) * 4);
    // A frame filtered onto the screen is gone once swapped: it is put together again from the
    // filtered world picture and the interface, both still kept.
    unsigned fbo = frame_.finalFbo, rb = 0;
    if (fbo == 0) {
        // Leaves the new framebuffer bound, and the two draws below go into it.
        ColourPicture(width, height, rb, fbo, 0);
        glViewport(0, 0, width, height);
        DrawFiltered(frame_);
        DrawInterface(interface_, width, height);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // rb is set only for the picture put together here; otherwise fbo belongs to frame_ and must
    // stay.
    if (rb) {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &rb);
    }
    FlipRows(rgba, width, height);
    // Drawing also changes the alpha channel, so every fourth byte is set to opaque for the
    // reader.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool GlRenderer::Screenshot(const std::string& path, std::string& error) {
    if (!ok_) {
        error = "the renderer did not start: " + error_;
        return false;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // ok_ was tested above, so a false return can only mean that there is no frame yet.
    if (!ReadFrame(w, h, rgba)) {
        error = "nothing has been drawn yet";
        return false;
    }
    return PngFile::Write(path, w, h, rgba, error);
}

// Waits until the GPU has carried out all calls made so far.
void GlRenderer::Finish() { glFinish(); }

// [SECTION] Model previews for the interface

engine::SpriteRef GlRenderer::RenderPreview(const engine::Template& t, engine::Color background, int size) {
    if (!ok_ || size <= 0) return nullptr;
    GLint previousFbo = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_VIEWPORT, viewport);

    // Built under a switched-off parent: the template's behaviours never wake up in the picture.
    engine::Scene scene;
    engine::SceneObject* holder = scene.CreateObject("Preview");
    holder->SetActive(false);
    engine::SceneObject* root = scene.Instantiate(t, holder);
    const auto bounds = root ? engine::RenderList::TreeBounds(*root, false) : std::nullopt;
    if (!bounds) return nullptr;
    const engine::quat rotation = engine::FromEuler({35, 45, 0});
    const engine::vec3 forward = rotation * engine::axis::Forward;
    const glm::mat4 view = engine::RenderMath::ViewFromPose(bounds->center - forward * 200.0f, rotation);
    float half = 0.01f;
    const engine::vec3 centreInView = engine::vec3(view * engine::vec4(bounds->center, 1));
    for (int i = 0; i < 8; ++i) {
        const engine::vec3 corner = bounds->center + bounds->extents * engine::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const engine::vec3 v = engine::vec3(view * engine::vec4(corner, 1)) - centreInView;
        half = std::max({half, std::abs(v.x), std::abs(v.y)});
    }
    half *= 1.06f;
    const glm::mat4 projection = engine::RenderMath::Orthographic(half, half, 1, 500);

    preview_.Ensure(size, size, AntiAliasing::Multisample4, false, maxSamples_);
    glBindFramebuffer(GL_FRAMEBUFFER, preview_.sceneFbo);
    glViewport(0, 0, size, size);
    glClearColor(background.r, background.g, background.b, background.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    list_.SetKeepOutOfView(false);
    list_.CollectTree(*root, view, rotation, half, half);
    DrawWorld(view, projection, half, half, false);
    FinishWorld(preview_, preview_.finalFbo, WorldChanges{});

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "Preview_" + t.Name();
    sprite->width = sprite->height = size;
    sprite->rgba.resize(size_t(size) * size_t(size) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, preview_.finalFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, sprite->rgba.data());
    FlipRows(sprite->rgba, size, size);

    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return sprite;
}

}  // namespace platform
