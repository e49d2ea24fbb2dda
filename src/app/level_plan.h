// How the autoplay bot plays a level of "GamePlay": take out what the mission counts, go where the
// objective, the pick-up and the drop point are shown, close the dialogs, and leave through the
// panel that ends the level (next after a win, retry after a loss).
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "app/bot_senses.h"
#include "app/flight_pilot.h"
#include "app/frame_input.h"
#include "app/street_walker.h"

namespace hero_city {

/// One level at a time; `forget` when a new scene comes. Main thread only.
class LevelPlan {
public:
    /// Frames between two looks for buttons and for targets: a player glances, he does not scan.
    static constexpr int kButtonLookFrames = 20;
    static constexpr int kTargetLookFrames = 10;
    static constexpr int kHeroLookFrames = 30;
    /// World units the hero walks to within of a place he must enter.
    static constexpr float kPlaceReach = 0.6f;
    /// World units beyond which a hero who flies takes to the air rather than walk.
    static constexpr float kFlyBeyond = 30.0f;
    /// World units the roofs are cleared by in flight.
    static constexpr float kRoofClearance = 6.0f;
    /// Farthest a shot is tried at, world units, whatever the weapon reaches: farther targets are
    /// approached first.
    static constexpr float kShootWithin = 150.0f;
    /// Steepest the view looks down and up to aim, degrees (inside the camera rig's own limits).
    static constexpr float kLowestAim = -55.0f;
    static constexpr float kHighestAim = 65.0f;
    /// Frames between two presses of the web: a shot, then the pull it starts.
    static constexpr int kWebPressFrames = 45;
    /// World units of a leg beyond which a web hero pulls himself along it, and the farthest point
    /// of it he shoots at.
    static constexpr float kSwingBeyond = 20.0f;
    static constexpr float kSwingReach = 70.0f;

    /// Sets this frame's input in `out` (cleared by the caller).
    void act(const BotSenses& senses, FrameInput& out, std::mt19937_64& random);
    void forget();

private:
    struct Hero {
        SceneObject* object = nullptr;
        const Camera* view = nullptr;
        HeroKit kit;
        Vec3 feet;
    };

    bool leave_or_close(const BotSenses& senses, FrameInput& out);
    /// The hero in play as the screen shows him, looked for afresh now and then or when he is gone.
    bool see_hero(const BotSenses& senses, Hero& hero);
    /// The rescue point shown now; nullptr when none is.
    SceneObject* shown_rescue_point() const;
    const BotTarget* choose_target(const BotSenses& senses, const Hero& hero);
    void engage(const BotSenses& senses, const Hero& hero, const BotTarget& target, FrameInput& out,
                std::mt19937_64& random);
    /// How a target stands to the hero's weapon.
    enum class Sight { Hidden, Steep, Clear };
    /// Aims, and fires when the weapon would strike `target` now, while it is in clear sight.
    Sight shoot(const BotSenses& senses, const Hero& hero, const BotTarget& target, FrameInput& out);
    /// A point in the air from which a flier has `target` in clear sight, not too steep: off along
    /// an open way from it, towards the hero first. False when none is found.
    bool vantage(const BotSenses& senses, const Hero& hero, const BotTarget& target, Vec3& point);
    /// Walks, or flies when far, to within `near` of `place`.
    void approach(const BotSenses& senses, const Hero& hero, Vec3 place, float near, FrameInput& out,
                  std::mt19937_64& random);
    /// While a web hero walks a long leg of the way, a web shot at the street ahead that pulls him
    /// along it.
    void swing_ahead(const BotSenses& senses, const Hero& hero, FrameInput& out);
    void roam(const BotSenses& senses, const Hero& hero, FrameInput& out, std::mt19937_64& random);
    float cruise(const BotSenses& senses);

    // What the scene holds, found once in it and only checked afterwards.
    bool scene_seen_ = false;
    WeakRef<GameController> controller_;
    std::vector<WeakRef<SceneObject>> rescue_points_;
    WeakRef<SceneObject> hero_;
    WeakRef<Camera> view_;
    HeroKit kit_;
    int frames_to_hero_ = 0;

    StreetWalker walker_;
    FlightPilot pilot_;
    std::vector<BotTarget> targets_;
    int frames_to_targets_ = 0;
    int frames_to_buttons_ = 0;
    int frames_to_web_ = 0;
    bool strike_held_ = false;
    float cruise_ = -1.0f;
    Vec3 roam_goal_;
    bool roaming_ = false;
    WeakRef<SceneObject> visited_marker_;
    // The last vantage found, for which target and where it stood then.
    WeakRef<SceneObject> vantage_of_;
    Vec3 vantage_target_at_;
    Vec3 vantage_;
    int vantages_passed_ = 0;  // vantages of this target come to without a clear shot
    int frames_at_vantage_ = 0;
};

}  // namespace hero_city
