// Ranges by multiply-and-shift of a 64-bit draw: one draw per number, and a bias below 2^-32 for any
// span an int can have.
#include "backends/system/std_random_source.h"

namespace hero_city {

int StdRandomSource::range(int min, int max) {
    if (max <= min) return min;
    const auto span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    const auto draw = static_cast<unsigned __int128>(engine_());
    const auto offset = static_cast<std::uint64_t>((draw * span) >> 64);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float StdRandomSource::value() {
    // The top 24 bits fill a float's mantissa exactly, so the result is below 1 by construction.
    constexpr float kScale = 1.0f / 16777216.0f;
    return static_cast<float>(engine_() >> 40) * kScale;
}

}  // namespace hero_city
