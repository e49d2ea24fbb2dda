// The game's seeded random numbers over the standard 64-bit Mersenne Twister.
#pragma once
#include <cstdint>
#include <random>

#include "platform/services/random_source.h"

namespace hero_city {

/// The same seed gives the same sequence on every compiler: the mapping from raw draws to ranges is
/// our own, not a standard distribution's, whose algorithm each library chooses.
class StdRandomSource final : public RandomSource {
public:
    explicit StdRandomSource(std::uint64_t seed_value = 1) : engine_(seed_value) {}

    void seed(std::uint64_t seed_value) override { engine_.seed(seed_value); }
    int range(int min, int max) override;
    float value() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace hero_city
