// The character kit's plain gun: the fire key shoots once per press.
#pragma once
#include <cstdint>

#include "platform/core/input.h"
#include "platform/kits/character_gun.h"

namespace hero_city {

/// Shoots when `fire_key` goes down while its character is alive (no `CharacterHealth` on the gun's
/// object or above it that reads dead), and whenever a script calls `fire`.
class ShooterGun final : public CharacterGun {
public:
    Key fire_key = Key::Mouse0;  ///< authored: the key (or touch button reported as a key) that shoots

    /// Shots the kit has handled since the gun was made.
    std::uint64_t shots_handled() const { return shots_handled_; }

    template <class V>
    void visit_fields(V& v) {
        v(fire_key, "fire_key");
    }

protected:
    void update() override;
    void handle_shot() override;

private:
    std::uint64_t shots_handled_ = 0;
};

}  // namespace hero_city
