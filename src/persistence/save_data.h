// The player's progress record: the highest unlocked level and a coin count, with their digest.
#pragma once
#include <string>

#include "platform/core/process_static.h"

namespace hero_city {

/// Exactly what the save file holds, members in field order. Replaced as a whole (progress
/// initialisation, the main menu's reset, the tamper reset), never edited in place except that the
/// level controller raises `Level`.
class SaveData {
public:
    /// The process's current progress record; none until progress initialisation sets it.
    static inline ProcessStatic<SaveData> Instance;

    int Level = 1;  ///< highest unlocked level, numbered from 1
    int Coins = 0;  ///< covered by the digest; the live coin balance is the "Coins" preference
    std::string
        hashOfSaveData;  ///< SHA-256 of the other fields' JSON, 64 lower-case hex digits; empty = none

    SaveData() = default;
    /// A copy of the values without a digest.
    SaveData(int levels, int coins);

    template <class V>
    void visit_fields(V& v) {
        v(Level, "Level");
        v(Coins, "Coins");
        v(hashOfSaveData, "hashOfSaveData");
    }
};

}  // namespace hero_city
