// The game's icon drawn in code: a gold-rimmed blue shield with a white star on a clear square, the
// same picture at every size, with smoothed edges, and sizes no desktop uses refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "icon/game_icon.h"

namespace hero_city {
namespace {

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

/// The pixel under the point (`u`, `v`), fractions of the side from the top-left corner.
Rgba pixel_at(const std::vector<std::uint8_t>& pixels, int size, float u, float v) {
    const int x = static_cast<int>(u * static_cast<float>(size));
    const int y = static_cast<int>(v * static_cast<float>(size));
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
    return Rgba{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

/// A colour the icon is painted with, by name and by what tells it apart.
struct Paint {
    const char* name;
    bool (*looks)(Rgba);
};

constexpr Paint kClear{"clear", [](Rgba c) { return c.a == 0; }};
constexpr Paint kGold{"gold", [](Rgba c) { return c.a == 255 && c.r > 200 && c.g > 150 && c.b < 100; }};
constexpr Paint kBlue{"blue", [](Rgba c) { return c.a == 255 && c.b > c.r + 60 && c.b > c.g + 40; }};
constexpr Paint kWhite{"white", [](Rgba c) { return c.a == 255 && c.r > 230 && c.g > 230 && c.b > 230; }};

TEST(GameIcon, EverySizeShowsAGoldRimmedBlueShieldWithAWhiteStarOnAClearSquare) {
    const struct {
        float u;
        float v;
        Paint paint;
        const char* why;
    } places[] = {
        {0.02f, 0.02f, kClear, "top-left corner"},
        {0.97f, 0.97f, kClear, "bottom-right corner"},
        {0.15f, 0.90f, kClear, "beside the shield's point"},
        {0.50f, 0.98f, kClear, "below the point"},
        {0.50f, 0.075f, kGold, "the rim along the top"},
        {0.14f, 0.30f, kGold, "the rim down the left side"},
        {0.86f, 0.30f, kGold, "the rim down the right side"},
        {0.50f, 0.47f, kWhite, "the star's middle"},
        {0.50f, 0.30f, kWhite, "the star's top arm"},
        {0.25f, 0.20f, kBlue, "the field left of the star's top point"},
        {0.50f, 0.80f, kBlue, "the field below the star"},
        {0.30f, 0.55f, kBlue, "between the star's lower points and the rim"},
    };
    for (int size : {GameIcon::kMinSize, 64, 256, GameIcon::kMaxSize}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const auto drawn = GameIcon::draw(size);
        ASSERT_TRUE(drawn.ok()) << drawn.error();
        ASSERT_EQ(drawn.value().size(), static_cast<std::size_t>(size) * size * 4);
        if (size < 64) continue;  // the smallest icon is too coarse for these places
        for (const auto& place : places) {
            SCOPED_TRACE(place.why);
            const Rgba c = pixel_at(drawn.value(), size, place.u, place.v);
            EXPECT_TRUE(place.paint.looks(c)) << "expected " << place.paint.name << ", got " << c.r << ","
                                              << c.g << "," << c.b << " alpha " << c.a;
        }
    }
}

TEST(GameIcon, TheShieldIsTheSameOnBothSidesAndItsEdgesAreSmoothed) {
    constexpr int kSize = 64;
    const auto drawn = GameIcon::draw(kSize);
    ASSERT_TRUE(drawn.ok()) << drawn.error();
    const std::vector<std::uint8_t>& p = drawn.value();
    int partly_covered = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::size_t left = (static_cast<std::size_t>(y) * kSize + x) * 4;
            const std::size_t right = (static_cast<std::size_t>(y) * kSize + (kSize - 1 - x)) * 4;
            // A pixel and its mirror image cover the same share of the shield.
            ASSERT_NEAR(p[left + 3], p[right + 3], 1) << "row " << y << " column " << x;
            if (p[left + 3] > 0 && p[left + 3] < 255) ++partly_covered;
        }
    }
    EXPECT_GT(partly_covered, kSize) << "an outline of hard steps, not a smoothed one";
}

/// The pixel at column `x`, row `y`.
Rgba pixel(const std::vector<std::uint8_t>& pixels, int size, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
    return Rgba{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

TEST(GameIcon, AtEveryLauncherSizeTheEdgesAreCrispAndTheRimAndStarStaySolid) {
    // A picture merely scaled down loses its rim into the field at list sizes: a sub-pixel rim on a
    // half-covered edge comes out as a brown smear, not a gold line.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const auto drawn = GameIcon::draw(size);
        ASSERT_TRUE(drawn.ok()) << drawn.error();
        const std::vector<std::uint8_t>& p = drawn.value();
        const auto first_painted = [&](int x, int y, int dx, int dy) {
            while (pixel(p, size, x, y).a == 0) {
                x += dx;
                y += dy;
            }
            return pixel(p, size, x, y);
        };
        const struct {
            const char* edge;
            Rgba first;
        } edges[] = {
            {"left side, a third down", first_painted(0, size / 3, 1, 0)},
            {"right side, a third down", first_painted(size - 1, size / 3, -1, 0)},
            {"top, in the middle", first_painted(size / 2, 0, 0, 1)},
        };
        for (const auto& edge : edges) {
            SCOPED_TRACE(edge.edge);
            const Rgba c = edge.first;
            EXPECT_TRUE(kGold.looks(c)) << "got " << c.r << "," << c.g << "," << c.b << " alpha " << c.a;
        }
        const Rgba middle = pixel_at(p, size, 0.5f, 0.47f);
        EXPECT_TRUE(kWhite.looks(middle)) << "the star's middle: " << middle.r << "," << middle.g << ","
                                          << middle.b << " alpha " << middle.a;
        // The shield fills the square: a small icon has no pixels to spare on margins.
        int widest = 0;
        for (int x = 0; x < size; ++x)
            if (pixel(p, size, x, size / 3).a == 255) ++widest;
        EXPECT_GE(widest, size * 3 / 4);
    }
}

TEST(GameIcon, SizesNoDesktopUsesAreRefusedWithTheRangeNamed) {
    for (int size : {-1, 0, GameIcon::kMinSize - 1, GameIcon::kMaxSize + 1}) {
        SCOPED_TRACE(size);
        const auto drawn = GameIcon::draw(size);
        ASSERT_FALSE(drawn.ok());
        EXPECT_EQ(drawn.error(), "icon size " + std::to_string(size) + " is not between 16 and 1024 pixels");
    }
}

}  // namespace
}  // namespace hero_city
