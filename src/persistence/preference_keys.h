// Every preference-store key of the game with the default its reads pass; names are case-sensitive.
#pragma once
#include <string_view>

namespace hero_city {

/// A key of the preference store and the value a read returns when it is absent.
struct PreferenceKey {
    std::string_view name;
    int default_value = 0;
};

namespace preference_keys {

/// The player's coin total; never deleted, so it accumulates across levels and runs.
inline constexpr PreferenceKey Coins{"Coins", 0};
/// Main mission counter of the level being played; deleted when gameplay starts.
inline constexpr PreferenceKey Counts{"Counts", 0};
/// Level-6 target cars destroyed, or the steps of a rescue; deleted when gameplay starts.
inline constexpr PreferenceKey CountsL6{"CountsL6", 0};
/// Level 6: target cars that got away; deleted when gameplay starts.
inline constexpr PreferenceKey CountsL6Enemies{"CountsL6Enemies", 0};
/// Level 6 cars-left figure ("Countss"): read with 10 where it is counted down...
inline constexpr PreferenceKey CountssWhenDecremented{"Countss", 10};
/// ...and with 0 where it is displayed. Set to 10 when gameplay starts, so it is never absent in play.
inline constexpr PreferenceKey CountssWhenDisplayed{"Countss", 0};
/// Current page (0 to 3) of the level selection cards; deleted when that scene starts.
inline constexpr PreferenceKey countsss{"countsss", 0};
/// 0: sound on; any other value: muted.
inline constexpr PreferenceKey Muted{"Muted", 0};
/// 1: the player consented to personalised ads; any other value: not. Consent is assumed until asked.
inline constexpr PreferenceKey GDPR{"GDPR", 1};

}  // namespace preference_keys
}  // namespace hero_city
