// One frame of a full farm at 1280 x 720 on the software rasteriser of machines without a GPU,
// drawn offscreen through EGL and, when there is a display (Xvfb), in a window: 60 buildings (40
// of them beds with a crop each) and 36 slimes, the whole grid in view. The slimes move every
// frame, as in a battle, so they stay live draws (merged afresh each frame) while the farm settles
// into merged patches.
// Argument: how edges are smoothed (0 off, 1 edge filter, 2 and 3 multisampling 2x and 4x).
// Goal: under 8 ms with smoothed edges.
// With OATVALE_BENCH_PICTURES=DIR each case writes its last frame to DIR/<case>.png, so the look
// of what was timed can be compared between smoothings and changes.
#ifdef OATVALE_HAS_WINDOW
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/StaticBatch.h"
#include "bench/LargestFarm.h"
#include "game/combat/CombatManager.h"
#include "game/content/FarmScene.h"
#include "game/content/ModelNames.h"
#include "game/content/Models.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace {
namespace m = oatvale::models;

engine::SceneObject* Put(engine::Scene& scene, const std::string& name, engine::vec3 at) {
    return scene.Instantiate(engine::TemplateLibrary::Get(name), at, engine::Identity());
}

struct Farm {
    std::vector<engine::SceneObject*> slimes;
    std::vector<engine::SceneObject*> buildings;
};

// 60 buildings (40 of them beds with a crop each), 36 slimes, the whole grid in view.
Farm BuildFarm(engine::Scene& scene) {
    Farm farm;
    oatvale::FarmScene::CreateCameraRig(scene, {15, 0, 15}, 14);
    Put(scene, m::Terrain, {15, 0, 15});

    const char* big[] = {m::MainHouse, m::ChickenFarm, m::CowFarm, m::FeedGenerator, m::Kitchen, m::DrinksFactory,
                         m::DairyFactory};
    for (int i = 0; i < 10; ++i)
        farm.buildings.push_back(Put(scene, big[i % 7], {2.0f + 4.0f * float(i % 7), 0, 26.0f - 4.0f * float(i / 7)}));
    const char* small[] = {m::AppleTree, m::PearTree, m::Turret};
    for (int i = 0; i < 10; ++i) farm.buildings.push_back(Put(scene, small[i % 3], {1.0f + 3.0f * float(i), 0, 17}));
    const char* crops[] = {m::CornRipe, m::PotatoStage3, m::WheatRipe, m::CarrotStage2};
    for (int i = 0; i < 40; ++i) {
        const engine::vec3 at{1.0f + 3.0f * float(i % 10), 0, 2.0f + 3.0f * float(i / 10)};
        farm.buildings.push_back(Put(scene, m::Bed, at));
        Put(scene, crops[i % 4], at);
    }
    for (int i = 0; i < 36; ++i) farm.slimes.push_back(Put(scene, m::Slime, {-1.5f - float(i % 3), 0, 1.0f + 0.8f * float(i)}));
    return farm;
}

// A step of the battle: every slime shuffles a little.
void MoveSlimes(Farm& farm, int frame) {
    const float step = frame % 2 ? 0.02f : -0.02f;
    for (engine::SceneObject* s : farm.slimes) {
        engine::Transform& t = s->GetTransform();
        t.SetPosition(t.Position() + engine::vec3(step, 0, 0));
    }
}

void Count(benchmark::State& state, const engine::Scene& scene, const platform::GlRenderer& gl) {
    engine::RenderList list;
    engine::Camera* camera = engine::Camera::Main();
    list.Collect(scene, camera->ViewMatrix(), camera->GetTransform().Rotation());
    double triangles = 0;
    for (const auto* pass : {&list.Opaque(), &list.Blended()})
        for (const engine::DrawItem& d : *pass) triangles += double(d.mesh->TriangleCount());
    state.counters["parts"] = double(list.Opaque().size() + list.Blended().size());
    state.counters["draws"] = gl.LastDrawCount();
    double merged = 0;
    for (const auto& [key, patch] : gl.Batch().Patches()) merged += double(patch.indices.size() / 3);
    state.counters["patches"] = double(gl.Batch().Patches().size());
    state.counters["mergedTriangles"] = merged;
    state.counters["rebuilds"] = double(gl.Batch().Rebuilds());
    state.counters["triangles"] = triangles;
    state.counters["keptTotal"] = double(gl.KeptFrames());
    state.counters["partlyFilteredTotal"] = double(gl.PartlyFilteredFrames());
}

// The measured frame as a picture, when asked for.
void Picture(const benchmark::State& state, const std::string& name, engine::Renderer& renderer) {
    const char* dir = std::getenv("OATVALE_BENCH_PICTURES");
    if (!dir || !*dir) return;
    const std::string path = std::string(dir) + "/" + name + "-aa" + std::to_string(state.range(0)) + ".png";
    std::string error;
    if (!renderer.Screenshot(path, error)) engine::Log::Error("bench picture: " + error);
}

// The same frame drawn again without the kept still picture: how many pixels differ and by how
// much at worst (blended still parts in front of moving opaque ones are the only expected ones).
void KeptAgainstFull(benchmark::State& state, engine::Scene& scene, platform::OffscreenRenderer& renderer) {
    int w = 0, h = 0;
    std::vector<uint8_t> kept, full;
    renderer.Render(scene);
    renderer.Gl()->ReadFrame(w, h, kept);
    renderer.Gl()->SetKeepStill(false);
    renderer.Render(scene);
    renderer.Gl()->ReadFrame(w, h, full);
    renderer.Gl()->SetKeepStill(true);
    int worst = 0, differing = 0;
    for (size_t i = 0; i + 3 < full.size() && full.size() == kept.size(); i += 4) {
        int pixel = 0;
        for (size_t c = 0; c < 3; ++c) pixel = std::max(pixel, std::abs(int(full[i + c]) - int(kept[i + c])));
        worst = std::max(worst, pixel);
        differing += pixel > 1;
    }
    state.counters["keptDiffPixels"] = differing;
    state.counters["keptDiffWorst"] = worst;
}

struct Bench {
    platform::OffscreenRenderer renderer;
    engine::Engine engine{engine::Engine::Config{1, 1280, 720}};
    Farm farm;
    int frame = 0;

    explicit Bench(platform::AntiAliasing aa) : renderer(aa) {}
    bool Start(benchmark::State& state) {
        if (!renderer.Start()) {
            state.SkipWithError(("no EGL: " + renderer.Error()).c_str());
            return false;
        }
        farm = BuildFarm(engine.GetScene());
        engine.RunFrame(1.0f / 60);
        // Uploads, and lets the still parts settle into patches.
        for (int i = 0; i <= engine::StaticBatch::kSettleFrames + 1; ++i) Frame();
        return true;
    }
    void Frame() {
        MoveSlimes(farm, ++frame);
        renderer.Render(engine.GetScene());
        renderer.Gl()->Finish();
    }
};

void BM_RenderFullFarm(benchmark::State& state) {
    oatvale::RegisterModels();
    Bench b(platform::AntiAliasing(state.range(0)));
    if (!b.Start(state)) return;
    for (auto _ : state) b.Frame();
    Count(state, b.engine.GetScene(), *b.renderer.Gl());
    Picture(state, "FullFarm", b.renderer);
    KeptAgainstFull(state, b.engine.GetScene(), b.renderer);
}
// Off, the edge filter and 4x multisampling, in milliseconds of wall time.
void Smoothings(benchmark::internal::Benchmark* b) {
    b->ArgName("aa");
    for (platform::AntiAliasing aa :
         {platform::AntiAliasing::Off, platform::AntiAliasing::EdgeFilter, platform::AntiAliasing::Multisample4})
        b->Arg(int(aa));
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// 2x multisampling as well: Mesa's CPU rasteriser offers only 4 and takes 2 as 4.
BENCHMARK(BM_RenderFullFarm)->Apply(Smoothings)->Arg(int(platform::AntiAliasing::Multisample2));

// The same farm with the camera panning steadily, as under a dragging finger, back and forth
// along the ground (so the depth along the view changes too). The world is drawn on whole pixels,
// so the kept picture of the still patches is shifted and only the strips a pan uncovers are
// drawn; a pan of many pixels a frame uncovers wider strips. Arguments: smoothing as above, the
// pan in pixels a frame, and 0 to draw every frame whole (no kept picture) for comparison.
void BM_RenderFullFarmPanning(benchmark::State& state) {
    oatvale::RegisterModels();
    Bench b(platform::AntiAliasing(state.range(0)));
    if (!b.Start(state)) return;
    engine::Camera* main = engine::Camera::Main();
    engine::Transform& camera = main->GetTransform();
    // World units a pixel, across the screen's height; along world x a pan is a diagonal on it.
    const float perPixel = 2 * main->orthographicSize / float(engine::Screen::Height());
    const float step = perPixel * float(state.range(1));
    b.renderer.Gl()->SetKeepStill(state.range(2) != 0);
    const int64_t keptBefore = b.renderer.Gl()->KeptFrames(), scrolledBefore = b.renderer.Gl()->ScrolledFrames();
    // About 240 pixels each way, so the farm stays in view.
    const int leg = std::max(1, 240 / int(state.range(1)));
    int frame = 0;
    for (auto _ : state) {
        camera.SetPosition(camera.Position() + engine::vec3(frame++ / leg % 2 ? -step : step, 0, 0));
        b.Frame();
    }
    Count(state, b.engine.GetScene(), *b.renderer.Gl());
    state.counters["keptFrames"] = double(b.renderer.Gl()->KeptFrames() - keptBefore);
    state.counters["scrolledFrames"] = double(b.renderer.Gl()->ScrolledFrames() - scrolledBefore);
    Picture(state, "FullFarmPanning", b.renderer);
    b.renderer.Gl()->SetKeepStill(true);
    KeptAgainstFull(state, b.engine.GetScene(), b.renderer);
}
BENCHMARK(BM_RenderFullFarmPanning)
    ->ArgNames({"aa", "px", "kept"})
    ->ArgsProduct({{int(platform::AntiAliasing::Off), int(platform::AntiAliasing::EdgeFilter)}, {1, 8, 32}, {1}})
    ->ArgsProduct({{int(platform::AntiAliasing::EdgeFilter)}, {1, 8, 32}, {0}})
    ->Args({int(platform::AntiAliasing::Multisample4), 8, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The worst case for the merged patches: every frame a different building changes colour (a hit
// flash), so one patch is built again each frame.
void BM_RenderFullFarmRebuildingAPatch(benchmark::State& state) {
    oatvale::RegisterModels();
    Bench b(platform::AntiAliasing::EdgeFilter);
    if (!b.Start(state)) return;
    const int64_t before = b.renderer.Gl()->Batch().Rebuilds();
    size_t next = 0;
    for (auto _ : state) {
        engine::SceneObject* building = b.farm.buildings[next++ % b.farm.buildings.size()];
        if (auto* r = building->GetComponent<engine::MeshRenderer>()) {
            const engine::Color c = r->GetMaterial().BaseColor();
            r->GetMaterial().SetColor(engine::Material::kColor, {c.r, c.g, c.b == 1 ? 0.98f : 1.0f, 1});
        }
        b.Frame();
    }
    state.counters["rebuildsPerFrame"] =
        double(b.renderer.Gl()->Batch().Rebuilds() - before) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_RenderFullFarmRebuildingAPatch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest farm as the game has it (58 buildings loaded from a save through the real start-up,
// every one busy, animals walking) in a battle of 36 slimes, seen whole at the widest zoom: the
// game's own frame runs untimed between the measured draws. Argument: edge smoothing as above.
void BM_RenderLargestFarmInBattle(benchmark::State& state) {
    platform::OffscreenRenderer renderer(platform::AntiAliasing(state.range(0)));
    if (!renderer.Start()) {
        state.SkipWithError(("no EGL: " + renderer.Error()).c_str());
        return;
    }
    bench::LoadedFarm farm(bench::kLargestFarm, 0.5f);
    for (engine::Camera* c : farm.Scene().FindComponentsOfType<engine::Camera>()) c->orthographicSize = 13;
    auto* combat = farm.Scene().FindComponentOfType<oatvale::CombatManager>();
    auto step = [&] {
        farm.Immortal();
        farm.Frame();
        renderer.Render(farm.Scene());
        renderer.Gl()->Finish();
    };
    // The wave spawns and walks in; the still parts settle into patches.
    for (int i = 0; i < 120; ++i) step();
    for (auto _ : state) {
        state.PauseTiming();
        farm.Immortal();
        farm.Frame();
        state.ResumeTiming();
        renderer.Render(farm.Scene());
        renderer.Gl()->Finish();
    }
    state.counters["buildings"] = double(farm.Buildings());
    state.counters["slimes"] = double(combat ? combat->SpawnedEnemies().size() : 0);
    Count(state, farm.Scene(), *renderer.Gl());
    Picture(state, "LargestFarmInBattle", renderer);
    KeptAgainstFull(state, farm.Scene(), renderer);
}
BENCHMARK(BM_RenderLargestFarmInBattle)->Apply(Smoothings);

// The same frame in a window, copied to the screen and swapped, as the game shows it.
void BM_RenderFullFarmInWindow(benchmark::State& state) {
    if (!SDL_getenv("DISPLAY")) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    SDL_GL_SetSwapInterval(0);
    oatvale::RegisterModels();
    {
        engine::Engine engine(engine::Engine::Config{1, 1280, 720});
        platform::GlRenderer renderer(true, platform::AntiAliasing(state.range(0)));
        Farm farm = BuildFarm(engine.GetScene());
        engine.RunFrame(1.0f / 60);
        int frame = 0;
        auto draw = [&] {
            MoveSlimes(farm, ++frame);
            renderer.Render(engine.GetScene());
            SDL_GL_SwapWindow(window);
            glFinish();
        };
        for (int i = 0; i <= engine::StaticBatch::kSettleFrames + 1; ++i) draw();
        for (auto _ : state) draw();
        Count(state, engine.GetScene(), renderer);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_RenderFullFarmInWindow)->Apply(Smoothings);

}  // namespace
#endif
