// One frame of a full farm at 1280 x 720, drawn offscreen (the software rasteriser on machines
// without a GPU). Argument: multisampling (0 or 4 samples per pixel).
#ifdef OATVALE_HAS_WINDOW
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/RenderList.h"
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

// 60 buildings (40 of them beds with a crop each), 36 slimes, the whole grid in view.
void BuildFarm(engine::Scene& scene) {
    oatvale::FarmScene::CreateCameraRig(scene, {15, 0, 15}, 14);
    Put(scene, m::Terrain, {15, 0, 15});

    const char* big[] = {m::MainHouse, m::ChickenFarm, m::CowFarm, m::FeedGenerator, m::Kitchen, m::DrinksFactory,
                         m::DairyFactory};
    for (int i = 0; i < 10; ++i) Put(scene, big[i % 7], {2.0f + 4.0f * float(i % 7), 0, 26.0f - 4.0f * float(i / 7)});
    const char* small[] = {m::AppleTree, m::PearTree, m::Turret};
    for (int i = 0; i < 10; ++i) Put(scene, small[i % 3], {1.0f + 3.0f * float(i), 0, 17});
    const char* crops[] = {m::CornRipe, m::PotatoStage3, m::WheatRipe, m::CarrotStage2};
    for (int i = 0; i < 40; ++i) {
        const engine::vec3 at{1.0f + 3.0f * float(i % 10), 0, 2.0f + 3.0f * float(i / 10)};
        Put(scene, m::Bed, at);
        Put(scene, crops[i % 4], at);
    }
    for (int i = 0; i < 36; ++i) Put(scene, m::Slime, {-1.5f - float(i % 3), 0, 1.0f + 0.8f * float(i)});
}

void BM_RenderFullFarm(benchmark::State& state) {
    oatvale::RegisterModels();
    platform::OffscreenRenderer renderer(int(state.range(0)));
    if (!renderer.Start()) {
        state.SkipWithError(("no EGL: " + renderer.Error()).c_str());
        return;
    }
    engine::Engine engine(engine::Engine::Config{1, 1280, 720});
    BuildFarm(engine.GetScene());
    engine.RunFrame(1.0f / 60);
    renderer.Render(engine.GetScene());  // uploads meshes once
    renderer.Gl()->Finish();
    engine::RenderList list;
    engine::Camera* camera = engine::Camera::Main();
    list.Collect(engine.GetScene(), camera->ViewMatrix(), camera->GetTransform().Rotation());
    double triangles = 0;
    for (const auto* pass : {&list.Opaque(), &list.Blended()})
        for (const engine::DrawItem& d : *pass) triangles += double(d.mesh->TriangleCount());
    state.counters["draws"] = double(list.Opaque().size() + list.Blended().size());
    state.counters["triangles"] = triangles;
    for (auto _ : state) {
        renderer.Render(engine.GetScene());
        renderer.Gl()->Finish();
    }
}
BENCHMARK(BM_RenderFullFarm)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
