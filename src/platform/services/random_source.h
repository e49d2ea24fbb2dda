// The one seeded source of random numbers; the runner sets the seed so runs can be repeated.
#pragma once
#include <cstdint>

namespace hero_city {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint64_t seed) = 0;
    /// An integer with min <= i < max; min when max <= min.
    virtual int range(int min, int max) = 0;
    /// A float in [0, 1).
    virtual float value() = 0;
};

}  // namespace hero_city
