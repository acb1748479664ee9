#include "game/content/AppIcon.h"

#include <gtest/gtest.h>

namespace oatvale {
namespace {

uint8_t Alpha(const engine::Sprite& s, int x, int y) { return s.rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4 + 3]; }

TEST(AppIconTest, FillsWhatEachKindPromises) {
    struct Case {
        int size;
        bool maskable;
    };
    for (const Case c : {Case{180, true}, Case{192, false}, Case{512, false}, Case{512, true}}) {
        SCOPED_TRACE(std::to_string(c.size) + (c.maskable ? " maskable" : ""));
        const engine::SpriteRef icon = AppIcon::Paint(c.size, c.maskable);
        ASSERT_EQ(icon->width, c.size);
        ASSERT_EQ(icon->height, c.size);
        ASSERT_EQ(icon->rgba.size(), size_t(c.size) * size_t(c.size) * 4);
        const int last = c.size - 1;
        // A launcher crops a maskable icon anywhere outside its safe circle: no clear pixel may show.
        for (int corner : {0, last})
            for (int other : {0, last}) EXPECT_EQ(Alpha(*icon, corner, other), c.maskable ? 255 : 0);
        EXPECT_EQ(Alpha(*icon, c.size / 2, c.size / 2), 255);
        // The house's roof is red, near the top of the middle.
        const size_t roof = (size_t(c.size * 38 / 128) * size_t(c.size) + size_t(c.size / 2)) * 4;
        EXPECT_GT(icon->rgba[roof], icon->rgba[roof + 2] + 60);
    }
}

}  // namespace
}  // namespace oatvale
