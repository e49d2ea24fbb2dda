// Playing a level: the panels first, then the nearest target, the rescue points, the objective's
// marker, and a walk round the streets when nothing is shown.
#include "app/level_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app/bot_aim.h"
#include "kits/character/melee.h"
#include "kits/soldier/nav_graph.h"
#include "level/game_controller.h"
#include "platform/core/scene_object.h"
#include "platform/kits/character_motion.h"
#include "platform/kits/flight_control.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"

namespace hero_city {

namespace {

/// World units above the feet that a hero's shots leave from when his kit does not say.
constexpr float kChestHeight = 1.4f;
/// Of the targets nearest the hero, how many are looked at for a clear shot each frame.
constexpr std::size_t kSightChecks = 4;
/// World units within which the shown marker counts as visited.
constexpr float kMarkerReach = 2.0f;
/// How hard the stick leans into an enemy while the hero strikes him: enough to face him.
constexpr float kLeanIn = 0.3f;
/// World units from the point ahead within which a web shot at the street counts as on it.
constexpr float kSwingSlack = 4.0f;
/// Frames from a web shot to its pull, with a few to spare, and the pull's speed in world units a second.
constexpr int kWebPullStartFrames = 36;
constexpr float kWebPullSpeed = 40.0f;
/// World units behind and above a flier that the view sits, roughly, as the camera rig follows him.
constexpr float kViewBehind = 4.0f;
constexpr float kViewAbove = 2.0f;
/// Frames at a vantage without a clear shot before the next is tried.
constexpr int kVantageFrames = 45;
/// World units a target may move before the vantage found for it is looked for again.
constexpr float kVantageDrift = 6.0f;
/// How far off a target and how far above it a flier looks for a clear shot, in the order tried.
constexpr std::array<float, 3> kVantageDistances = {25.0f, 15.0f, 35.0f};
constexpr std::array<float, 3> kVantageRises = {12.0f, 6.0f, 20.0f};
/// World units from a target beyond which a flier goes to the crossing nearest it rather than the
/// target itself.
constexpr float kCrossingBeside = 60.0f;

/// Buttons that end the level, in the order tried: after a win the next level, after a loss again.
constexpr std::array<std::string_view, 2> kLeaveWords = {"Next", "Retry"};
/// Buttons that close a dialog or the tutorial and let play go on.
constexpr std::array<std::string_view, 4> kCloseWords = {"Skip", "Close", "Continue", "OK"};

float across(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

void hold(FrameInput& out, Action action) { out.held[static_cast<std::size_t>(action)] = true; }

float pitch_to(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    return std::atan2(d.y, std::hypot(d.x, d.z)) * 57.2957795f;
}

}  // namespace

void LevelPlan::forget() { *this = LevelPlan{}; }

void LevelPlan::act(const BotSenses& senses, FrameInput& out, std::mt19937_64& random) {
    if (leave_or_close(senses, out)) return;
    if (!scene_seen_) {
        scene_seen_ = true;
        controller_ = WeakRef<GameController>(senses.controller());
        senses.rescue_points(rescue_points_);
    }
    Hero hero;
    if (!see_hero(senses, hero)) return;
    if (frames_to_web_ > 0) --frames_to_web_;

    if (const BotTarget* target = choose_target(senses, hero)) {
        roaming_ = false;
        engage(senses, hero, *target, out, random);
        return;
    }
    if (const SceneObject* point = shown_rescue_point()) {
        roaming_ = false;
        approach(senses, hero, point->position(), kPlaceReach, out, random);
        return;
    }
    SceneObject* marker = controller_ ? BotSenses::objective_marker(*controller_) : nullptr;
    if (marker != nullptr && visited_marker_.get() != marker) {
        if (across(hero.feet, marker->position()) > kMarkerReach) {
            roaming_ = false;
            approach(senses, hero, marker->position(), kMarkerReach, out, random);
            return;
        }
        visited_marker_ = WeakRef<SceneObject>(marker);
    }
    roam(senses, hero, out, random);
}

bool LevelPlan::see_hero(const BotSenses& senses, Hero& hero) {
    SceneObject* seen = hero_.get();
    if (--frames_to_hero_ <= 0 || seen == nullptr || !seen->active_in_hierarchy() || !view_) {
        frames_to_hero_ = kHeroLookFrames;
        seen = senses.hero();
        hero_ = WeakRef<SceneObject>(seen);
        view_ = WeakRef<Camera>(senses.view());
        kit_ = seen != nullptr ? senses.kit_of(*seen) : HeroKit{};
    }
    if (seen == nullptr || !view_) return false;
    hero.object = seen;
    hero.view = view_.get();
    hero.kit = kit_;
    hero.feet = seen->position();
    return true;
}

SceneObject* LevelPlan::shown_rescue_point() const {
    for (const WeakRef<SceneObject>& point : rescue_points_)
        if (point && point->active_in_hierarchy()) return point.get();
    return nullptr;
}

bool LevelPlan::leave_or_close(const BotSenses& senses, FrameInput& out) {
    if (--frames_to_buttons_ > 0) return false;
    frames_to_buttons_ = kButtonLookFrames;
    const std::vector<const Button*> buttons = senses.pressable_buttons();
    for (std::string_view word : kLeaveWords)
        if (const Button* b = BotSenses::named(buttons, word)) {
            out.clicks.push_back(BotSenses::path_of(b->object()));
            return true;
        }
    for (std::string_view word : kCloseWords)
        if (const Button* b = BotSenses::named(buttons, word)) {
            out.clicks.push_back(BotSenses::path_of(b->object()));
            break;
        }
    return false;
}

const BotTarget* LevelPlan::choose_target(const BotSenses& senses, const Hero& hero) {
    if (--frames_to_targets_ <= 0) {
        frames_to_targets_ = kTargetLookFrames;
        senses.targets(hero.kit, targets_);
    }
    std::erase_if(targets_, [](const BotTarget& t) { return !BotSenses::standing(t); });
    if (targets_.empty()) return nullptr;
    const auto nearer = [&](const BotTarget& a, const BotTarget& b) {
        return distance(hero.feet, a.struck->position()) < distance(hero.feet, b.struck->position());
    };
    std::sort(targets_.begin(), targets_.end(), nearer);
    const float range = std::min(hero.kit.shot_range(), kShootWithin);
    if (range > 0.0f) {
        const Vec3 origin = hero.kit.shot_origin(hero.feet + Vec3{0.0f, kChestHeight, 0.0f});
        const std::size_t checks = std::min(kSightChecks, targets_.size());
        for (std::size_t i = 0; i < checks; ++i)
            if (senses.in_sight(origin, targets_[i], range, hero.object)) return &targets_[i];
    }
    return &targets_.front();
}

void LevelPlan::engage(const BotSenses& senses, const Hero& hero, const BotTarget& target, FrameInput& out,
                       std::mt19937_64& random) {
    const Sight sight = shoot(senses, hero, target, out);
    if (sight == Sight::Clear) return;
    const Vec3 at = BotSenses::aim_point(*target.struck);
    Vec3 above;
    if (hero.kit.flight != nullptr && vantage(senses, hero, target, above)) {
        // Come to it and still no clear shot (the view sits behind him): the next one.
        if (pilot_.hover_at(*hero.kit.flight, *hero.view, hero.feet, above, cruise(senses), out) &&
            ++frames_at_vantage_ > kVantageFrames) {
            ++vantages_passed_;
            frames_at_vantage_ = 0;
            vantage_of_.reset();
        }
        return;
    }
    if (sight == Sight::Steep) {
        // Too steep for the view to come down or up to: he stands off across the ground.
        out.move = BotAim::stick_along(*hero.view, hero.feet - at);
        if (out.move == ActionAxes{}) out.move = ActionAxes{0.0f, -1.0f};  // right over or under it
        return;
    }
    if (hero.kit.melee != nullptr && hero.kit.shot_range() <= 0.0f &&
        distance(hero.feet + Vec3{0.0f, hero.kit.melee->strike_height, 0.0f}, at) <
            hero.kit.melee->reach + 0.5f) {
        // Up close: lean in so the hero faces him, and strike at every other frame.
        const ActionAxes lean = BotAim::stick_along(*hero.view, at - hero.feet);
        out.move = ActionAxes{lean.x * kLeanIn, lean.y * kLeanIn};
        strike_held_ = !strike_held_;
        if (strike_held_) hold(out, Action::Melee);
        return;
    }
    Vec3 place = at;
    if (hero.kit.flight != nullptr && across(hero.feet, at) > kCrossingBeside)
        if (NavGraph* streets = senses.streets()) {
            // From the air the way down is the crossing nearest him: open sky, a street each way.
            const int crossing = streets->nearest_point(at);
            if (crossing >= 0) place = streets->Points[static_cast<std::size_t>(crossing)];
        }
    const float near = hero.kit.shot_range() > 0.0f ? 3.0f : hero.kit.melee != nullptr ? 0.8f : 3.0f;
    approach(senses, hero, place, near, out, random);
}

LevelPlan::Sight LevelPlan::shoot(const BotSenses& senses, const Hero& hero, const BotTarget& target,
                                  FrameInput& out) {
    const float range = std::min(hero.kit.shot_range(), kShootWithin);
    if (range <= 0.0f) return Sight::Hidden;
    const Vec3 origin = hero.kit.shot_origin(hero.feet + Vec3{0.0f, kChestHeight, 0.0f});
    const Vec3 point = BotSenses::aim_point(*target.struck);
    if (!senses.in_sight(origin, target, range, hero.object)) return Sight::Hidden;
    out.turn = BotAim::turn_towards(*hero.view, origin, point);
    const float pitch = pitch_to(origin, point);
    if (pitch < kLowestAim || pitch > kHighestAim) return Sight::Steep;
    // Shots stop at the first thing they meet, the hero's own body too: when it stands between the
    // view and the target, he backs off until the line passes him.
    const SceneObject* first = senses.first_struck(origin, point - origin, range, nullptr);
    if (first != nullptr && (first == hero.object || first->is_descendant_of(*hero.object))) {
        out.move = ActionAxes{0.0f, -1.0f};
        return Sight::Clear;
    }
    // The weapon strikes along the view as it stands now: fire only while that is the target.
    const SceneObject* struck = senses.first_struck(origin, hero.view->forward(), range, nullptr);
    const bool on_target = BotSenses::is_part_of(struck, target) && !BotSenses::civilian_car(*struck);
    if (!on_target) return Sight::Clear;
    if (hero.kit.beam != nullptr) {
        hold(out, Action::Beam);
    } else if (hero.kit.web != nullptr) {
        if (frames_to_web_ <= 0) {
            hold(out, Action::Web);
            frames_to_web_ = kWebPressFrames;
        }
    } else {
        strike_held_ = !strike_held_;
        if (strike_held_) hold(out, Action::Fire);
    }
    return Sight::Clear;
}

bool LevelPlan::vantage(const BotSenses& senses, const Hero& hero, const BotTarget& target, Vec3& point) {
    const Vec3 at = BotSenses::aim_point(*target.struck);
    if (vantage_of_.get() == target.unit.get() && distance(at, vantage_target_at_) < kVantageDrift) {
        point = vantage_;
        return true;
    }
    if (vantage_of_.get() != target.unit.get()) vantages_passed_ = 0;
    frames_at_vantage_ = 0;
    int passed = 0;
    // The ways out from the target: towards the hero, then the four ways of the street grid, those
    // nearer his side first.
    const Vec3 towards_hero = normalized(Vec3{hero.feet.x - at.x, 0.0f, hero.feet.z - at.z});
    std::array<Vec3, 5> ways = {towards_hero, Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}};
    std::sort(ways.begin() + 1, ways.end(),
              [&](Vec3 a, Vec3 b) { return dot(a, towards_hero) > dot(b, towards_hero); });
    for (Vec3 way : ways) {
        if (way == Vec3{}) continue;
        for (float off : kVantageDistances)
            for (float rise : kVantageRises) {
                const Vec3 candidate = at + way * off + Vec3{0.0f, rise, 0.0f};
                // Sight runs both ways: a clear line from the target out past the point, to where the
                // view sits behind him, is a clear shot back.
                const Vec3 view_end = at + way * (off + kViewBehind) + Vec3{0.0f, rise + kViewAbove, 0.0f};
                const SceneObject* first =
                    senses.first_struck(at, view_end - at, distance(at, view_end), nullptr);
                if (first != nullptr && !BotSenses::is_part_of(first, target) && first != hero.object &&
                    !first->is_descendant_of(*hero.object))
                    continue;
                if (passed++ < vantages_passed_) continue;
                vantage_of_ = target.unit;
                vantage_target_at_ = at;
                vantage_ = candidate;
                point = candidate;
                return true;
            }
    }
    return false;
}

void LevelPlan::approach(const BotSenses& senses, const Hero& hero, Vec3 place, float near, FrameInput& out,
                         std::mt19937_64& random) {
    if (const FlightControl* flight = hero.kit.flight) {
        if (flight->flying() || across(hero.feet, place) > kFlyBeyond) {
            pilot_.fly_to(*flight, *hero.view, hero.feet, place, cruise(senses), true, out);
            return;
        }
    }
    if (!walker_.walk(senses, *hero.view, hero.feet, place, near, out, random) && hero.kit.web != nullptr)
        swing_ahead(senses, hero, out);
}

void LevelPlan::swing_ahead(const BotSenses& senses, const Hero& hero, FrameInput& out) {
    if (!walker_.walking() || frames_to_web_ > 0) return;
    const Vec3 leg = capsule_move::flat(walker_.next_stop() - hero.feet);
    const float length_left = length(leg);
    if (length_left <= kSwingBeyond) return;
    const Vec3 origin = hero.kit.shot_origin(hero.feet + Vec3{0.0f, kChestHeight, 0.0f});
    const Vec3 ahead = hero.feet + normalized(leg) * std::min(length_left - kPlaceReach, kSwingReach);
    out.turn = BotAim::turn_towards(*hero.view, origin, ahead);
    // The web pulls him to where it strikes: shoot once the view strikes the street near that point.
    Vec3 struck;
    if (!senses.strike_point(origin, hero.view->forward(), kSwingReach + kSwingBeyond, struck) ||
        distance(struck, ahead) > kSwingSlack)
        return;
    hold(out, Action::Web);
    frames_to_web_ = kWebPullStartFrames +
                     static_cast<int>(std::ceil(distance(hero.feet, struck) / kWebPullSpeed * 60.0f));
}

void LevelPlan::roam(const BotSenses& senses, const Hero& hero, FrameInput& out, std::mt19937_64& random) {
    NavGraph* streets = senses.streets();
    if (streets == nullptr || streets->Points.empty()) return;
    if (!roaming_ || across(hero.feet, roam_goal_) <= kMarkerReach) {
        std::uniform_int_distribution<std::size_t> pick(0, streets->Points.size() - 1);
        roam_goal_ = streets->Points[pick(random)];
        roaming_ = true;
    }
    approach(senses, hero, roam_goal_, kMarkerReach, out, random);
}

float LevelPlan::cruise(const BotSenses& senses) {
    if (cruise_ < 0.0f) cruise_ = senses.tallest_roof() + kRoofClearance;
    return cruise_;
}

}  // namespace hero_city
