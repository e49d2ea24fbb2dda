// Reads what the window's renderer shows of the game's own scripts each frame: the day clock's hour
// and hero 1's beam while its key is held.
#pragma once
#include <cstdint>

#include "backends/desktop/scene/scene_cues.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

class IronManAttack;
class Weather_changer;
class World;

/// Finds the scripts again only when the world's objects changed, so a steady frame looks at two
/// components and allocates nothing.
class SceneCuesReader {
public:
    /// World units above the hero's feet his eyes are, where the drawn beam leaves from.
    static constexpr float kEyeHeight = 1.65f;

    const SceneCues& read(World& world);

private:
    const World* world_ = nullptr;
    std::uint64_t version_ = 0;
    WeakRef<Weather_changer> clock_;
    WeakRef<IronManAttack> beam_;
    SceneCues cues_;
};

}  // namespace hero_city
