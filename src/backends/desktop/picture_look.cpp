#include "backends/desktop/picture_look.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace hero_city {

namespace {

using Shape = PictureLook::Shape;

struct NamedLook {
    std::string_view name;
    PictureLook look;
};

constexpr Color kGold{1.0f, 0.8f, 0.15f, 1.0f};

const std::array kLooks{
    // The menus' own backgrounds stay clear: the sky and the turntable are the background.
    NamedLook{"Menu Background", {Shape::Clear, kWhite}},
    NamedLook{"Level Selection Background", {Shape::Clear, kWhite}},
    NamedLook{"Dialogue Background", {Shape::Backdrop, {0.0f, 0.0f, 0.05f, 0.62f}}},
    NamedLook{"Help Background", {Shape::Backdrop, {0.0f, 0.0f, 0.05f, 0.85f}}},
    // A level may end under its briefing: the end panel's deeper backdrop keeps the briefing's words
    // from reading through its own.
    NamedLook{"Outcome Background", {Shape::Backdrop, {0.0f, 0.0f, 0.05f, 0.8f}}},
    NamedLook{"Loading Background", {Shape::Filled, {0.1f, 0.17f, 0.45f, 1.0f}}},
    NamedLook{"Loading City Night", {Shape::Filled, {0.05f, 0.06f, 0.18f, 1.0f}}},
    NamedLook{"Loading City Day", {Shape::Filled, {0.16f, 0.3f, 0.5f, 1.0f}}},
    NamedLook{"Loading Harbour", {Shape::Filled, {0.05f, 0.25f, 0.3f, 1.0f}}},
    NamedLook{"Loading Dot", {Shape::Disc, kWhite}},
    NamedLook{"Ad Space", {Shape::Frame, {1.0f, 1.0f, 1.0f, 0.6f}}},
    NamedLook{"Padlock", {Shape::Padlock, kGold}},
    NamedLook{"Sound On", {Shape::SoundOn, kWhite}},
    NamedLook{"Sound Off", {Shape::SoundOff, kWhite}},
    NamedLook{"Statistic Bar", {Shape::Track, {0.3f, 0.85f, 0.35f, 1.0f}}},
    NamedLook{"Health Bar", {Shape::Track, {0.9f, 0.15f, 0.15f, 1.0f}}},
    NamedLook{"Countdown Ring", {Shape::Ring, {1.0f, 0.85f, 0.2f, 1.0f}}},
    NamedLook{"Crosshair", {Shape::Crosshair, kWhite}},
    NamedLook{"Coin", {Shape::Coin, kGold}},
    NamedLook{"Coin Burst", {Shape::CoinBurst, kGold}},
    // A button draws its own face; its frame picture only says it has one.
    NamedLook{"Button Frame", {Shape::Clear, kWhite}},
    NamedLook{"Mission Failed Icon", {Shape::Disc, {0.85f, 0.1f, 0.1f, 1.0f}}},
    NamedLook{"Hero City Logo", {Shape::Emblem, {0.85f, 0.2f, 0.15f, 1.0f}}},
};

/// The first number in `name` ("Level 7 Preview": 7); none: -1.
int number_in(const std::string& name) {
    const auto digit = std::find_if(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digit == name.end()) return -1;
    int n = 0;
    for (auto at = digit; at != name.end() && *at >= '0' && *at <= '9' && n < 100000; ++at)
        n = n * 10 + (*at - '0');
    return n;
}

/// A saturated colour picked by the name, so each level's preview has its own: numbered pictures
/// step round the colour wheel by the golden angle, so neighbours never look alike.
Color colour_of(const std::string& name) {
    constexpr int kGoldenAngleTenths = 1375;
    const int number = number_in(name);
    const std::size_t degrees = number >= 0 ? static_cast<std::size_t>(number) * kGoldenAngleTenths / 10
                                            : std::hash<std::string>{}(name);
    const float hue = static_cast<float>(degrees % 360) / 60.0f;
    const auto channel = [hue](float shift) {
        float h = hue + shift;
        while (h >= 6.0f)
            h -= 6.0f;
        // A hexagon round the colour wheel: full in one third, fading in and out beside it.
        if (h < 1.0f) return 0.25f + 0.65f * h;
        if (h < 3.0f) return 0.9f;
        if (h < 4.0f) return 0.25f + 0.65f * (4.0f - h);
        return 0.25f;
    };
    return {channel(0.0f), channel(4.0f), channel(2.0f), 1.0f};
}

}  // namespace

PictureLook PictureLook::of(const std::string& name) {
    for (const NamedLook& known : kLooks)
        if (known.name == name) return known.look;
    return {Shape::Filled, colour_of(name)};
}

}  // namespace hero_city
