// A colour with alpha, each channel 0..1, as widgets and labels use it.
#pragma once

namespace hero_city {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    template <class V>
    void visit_fields(V& v) {
        v(r, "r");
        v(g, "g");
        v(b, "b");
        v(a, "a");
    }
};

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kOpaqueRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace hero_city
