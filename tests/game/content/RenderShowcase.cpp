/*
 * Builds the scene and the interface that the rendering tests draw, and measures the pictures that
 * come out. AllModelNames fixes both the set of models and their order, and BuildShowcase turns
 * that order into places on the ground. FillDemoInterface adds panels, text and clipped icons
 * independently of the scene. Measure reduces a picture to a few counts that tests can compare
 * with limits.
 */
#include "RenderShowcase.h"

#include <cstdlib>
#include <set>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "game/content/FarmScene.h"
#include "game/content/ModelNames.h"

namespace rendertest {
namespace m = oatvale::models;

// The order matters: BuildShowcase treats the first seven names as big buildings. The terrain is
// left out because BuildShowcase places it separately. The list is built on the first call, and
// the returned reference stays valid afterwards.
const std::vector<std::string>& AllModelNames() {
    static const std::vector<std::string> names = {
        m::MainHouse, m::ChickenFarm, m::CowFarm, m::FeedGenerator, m::Kitchen, m::DrinksFactory, m::DairyFactory,
        m::Bed, m::AppleTree, m::PearTree, m::Turret, m::DecorationRock, m::DecorationBush, m::DecorationFlower,
        m::DecorationFir,
        m::CornStage1, m::CornStage2, m::CornStage3, m::CornRipe, m::PotatoStage1, m::PotatoStage2, m::PotatoStage3,
        m::PotatoRipe, m::WheatStage1, m::WheatStage2, m::WheatStage3, m::WheatRipe, m::CarrotStage1, m::CarrotStage2,
        m::CarrotStage3, m::CarrotRipe, m::Apple, m::Pear, m::Chicken, m::ChickenSleeping, m::Cow, m::CowSleeping,
        m::Projectile, m::Slime, m::MuzzleFlash, m::Explosion, m::Smoke, m::PlacementMarker, m::RangeRing,
    };
    return names;
}

void BuildShowcase(engine::Scene& scene, float orthographicSize) {
    oatvale::FarmScene::CreateCameraRig(scene, {15, 0, 15}, orthographicSize);

    engine::SceneObject* terrain = scene.Instantiate(engine::TemplateLibrary::Get(m::Terrain));
    terrain->GetTransform().SetPosition({15, 0, 15});

    // Big buildings on a 4-cell pitch, the small things on a 2-cell pitch after them.
    int i = 0;
    for (const std::string& name : AllModelNames()) {
        const bool big = i < 7;
        // The seven buildings stand in one row at z = 24, from x = 4 to x = 4 + 4.5 * 6 = 31.
        engine::vec3 at = big ? engine::vec3(4 + 4.5f * float(i), 0, 24) : engine::vec3(0);
        if (!big) {
            const int k = i - 7;
            // Ten to a row, with rows stepping towards smaller z. k / 10 is a whole-number
            // division: k = 9 lands at x = 26.4, z = 19, and k = 10 starts the next row at x = 3,
            // z = 16.
            at = {3 + 2.6f * float(k % 10), 0, 19 - 3.0f * float(k / 10)};
        }
        engine::SceneObject* o = scene.Instantiate(engine::TemplateLibrary::Get(name), at, engine::Identity());
        if (name == m::PlacementMarker) o->GetTransform().SetLocalScale({2, 1, 2});
        // Makes the ring 2.4 wide, which still fits the 2.6 between neighbours.
        if (name == m::RangeRing) o->GetTransform().SetLocalScale({1.2f, 1, 1.2f});
        // Crops stand on beds, as in the game.
        if (name.find("_Stage") != std::string::npos || name.find("_Ripe") != std::string::npos)
            scene.Instantiate(engine::TemplateLibrary::Get(m::Bed), at, engine::Identity());
        ++i;
    }
}

void FillDemoInterface(engine::DrawList2D& out, int width, int height) {
    using engine::DrawCommand2D;
    // Rectangles are placed with y counted from the bottom edge, hence h - 72 for the panels at
    // the top. Each panel is added before the things that lie on it.
    auto rect = [&](engine::Rect r, engine::Color c, float radius) {
        DrawCommand2D d;
        d.kind = DrawCommand2D::Kind::Rect;
        d.rect = r;
        d.color = c;
        d.cornerRadius = radius;
        out.Add(d);
    };
    auto text = [&](engine::Rect r, const std::string& s, float size, bool bold, engine::TextAlign align) {
        DrawCommand2D d;
        d.kind = DrawCommand2D::Kind::Text;
        d.rect = r;
        d.text = s;
        d.fontSize = size;
        d.bold = bold;
        d.align = align;
        d.color = {1, 1, 1, 1};
        out.Add(d);
    };
    const float w = float(width), h = float(height);
    // The coins panel at the top-left, a title in two languages at the top-right.
    rect({16, h - 72, 230, 56}, {0.16f, 0.20f, 0.26f, 0.85f}, 18);
    // A corner radius of half the side turns the square into a round coin.
    rect({24, h - 64, 40, 40}, {1, 0.8f, 0.2f, 1}, 20);
    text({72, h - 72, 160, 56}, "1150", 30, true, engine::TextAlign::Left);
    rect({w - 420, h - 72, 404, 56}, {0.16f, 0.20f, 0.26f, 0.85f}, 18);
    text({w - 420, h - 72, 404, 56}, "Битва через 11:59 — Battle", 24, false, engine::TextAlign::Center);
    // A strip of item icons, clipped like a scrolling list, on a light card.
    const engine::Rect strip{w * 0.5f - 330, 20, 660, 110};
    rect(strip, {0.98f, 0.95f, 0.88f, 0.95f}, 24);
    // At a width of 1280 the strip spans x from 310 to 970 and the clip from 320 to 960.
    out.PushClip({strip.x + 10, strip.y, strip.width - 20, strip.height});
    // At that width the first icon starts at 314, so 6 units of it are cut away.
    float x = strip.x + 4;  // starts under the clip's left edge: the first icon is cut
    for (const auto& [name, sprite] : engine::SpriteLibrary::All()) {
        // Searching from position 0 only makes this a test for the prefix, so sprites that are not
        // icons are passed over.
        if (name.rfind(oatvale::models::IconPrefix, 0) != 0) continue;
        DrawCommand2D d;
        d.kind = DrawCommand2D::Kind::Image;
        d.rect = {x, strip.y + 18, 76, 76};
        d.sprite = sprite;
        d.cornerRadius = 12;
        out.Add(d);
        x += 80;
    }
    // Must come before the button, which lies to the right of the clip and would not show inside
    // it.
    out.PopClip();
    // A round green button with a label.
    rect({w - 140, 20, 120, 110}, {0.25f, 0.7f, 0.32f, 1}, 26);
    text({w - 140, 20, 120, 110}, "Строить", 22, true, engine::TextAlign::Center);
}

PictureStats Measure(const std::vector<uint8_t>& rgba, const uint8_t bg[3]) {
    PictureStats s;
    std::set<uint32_t> colors;
    // Stops before an incomplete last pixel, and an empty picture leaves all counts at zero.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        ++s.pixels;
        colors.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
        // The three channel differences are added up: 4 in each makes 12 and still passes as
        // background, 13 in a single channel does not.
        if (std::abs(int(rgba[i]) - bg[0]) + std::abs(int(rgba[i + 1]) - bg[1]) + std::abs(int(rgba[i + 2]) - bg[2]) > 12)
            ++s.changedPixels;
    }
    // The background's own colour is counted too wherever it appears.
    s.distinctColors = colors.size();
    return s;
}

}  // namespace rendertest
