// A whole gameplay frame of a busy level-7 city: hero 1 walking its beat round the streets with its
// beam held and its gun firing on a soldier that keeps up with it, 100 soldier-AI units chasing it along the
// streets' waypoints and firing at it, 20 enemies of the character kit hunting it on foot (half of them with
// guns), 50 cars driving round the blocks, 20 alien craft flying their patrols, 1,000 static
// buildings, 20 crates resting on the ground and 20 walkers crossing trigger volumes: about 1,370
// colliders. Prints the steady frame as a share of a 60 Hz frame (goal: at most 1%) and its
// allocations (goal: none). Exits non-zero when a steady frame allocates (operator new or Bullet's
// allocator), or the city did not play as built.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "backends/bullet/bullet_physics_world.h"
#include "kits/character/character_controller.h"
#include "kits/character/enemy_brain.h"
#include "kits/character/gun.h"
#include "kits/input/action_map.h"
#include "kits/soldier/nav_graph.h"
#include "kits/soldier/soldier_aim_turn.h"
#include "kits/soldier/soldier_hit_box.h"
#include "kits/soldier/soldier_lookout.h"
#include "kits/soldier/soldier_pursuit.h"
#include "kits/soldier/soldier_rifle.h"
#include "kits/soldier/soldier_tactics.h"
#include "kits/vehicles/route_follower.h"
#include "missions/health_script.h"
#include "missions/iron_man_attack.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/physics/collider.h"

#include "allocation_counter.h"
#include "bench_run.h"
#include "bench_services.h"
#include "city_parts.h"

namespace hero_city {
namespace {

using bench::box;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 600;  // ten seconds: the chase under way, every container grown
constexpr int kFrames = 600;
constexpr int kRuns = 3;
constexpr int kSoldiers = 100;
constexpr int kCars = 50;
constexpr int kCraft = 20;
constexpr int kEnemies = 20;
constexpr int kCrates = 20;
constexpr int kWalkers = 20;
// The city: streets on a grid of kCorners x kCorners crossings kStreetPitch apart, a block of
// buildings between each four, 40 buildings a block.
constexpr int kCorners = 6;
constexpr float kStreetPitch = 24.0f;
constexpr float kBlockSide = 16.0f;
constexpr int kBuildingColumns = 5;
constexpr int kBuildingRows = 8;
constexpr float kEndless = 1e30f;  // a health the fight wears at every frame and never ends
// The hero's: far more than a run's hits take, fine enough that every hit shows.
constexpr float kHeroHealth = 1e6f;
constexpr float kHeroSpeed = 6.0f;  // faster than a soldier runs: the chase goes on
constexpr Vec3 kEyes{0.0f, 1.6f, 0.0f};
// The beam's soldier keeps above and ahead of the hero, out of the way of anything on the street.
constexpr Vec3 kAimedSoldier{0.0f, 7.6f, 3.5f};

Vec3 corner(int i, int j) {
    return Vec3{kStreetPitch * static_cast<float>(i), 0.0f, kStreetPitch * static_cast<float>(j)};
}
int corner_index(int i, int j) { return j * kCorners + i; }

/// A round of the block whose south-west crossing is (i, j), `inset` units from the crossings towards
/// the block's middle (negative: away from it), `height` units up.
std::vector<Vec3> round_the_block(int i, int j, float inset, float height) {
    const Vec3 up{0.0f, height, 0.0f};
    return {corner(i, j) + Vec3{inset, 0, inset} + up, corner(i + 1, j) + Vec3{-inset, 0, inset} + up,
            corner(i + 1, j + 1) + Vec3{-inset, 0, -inset} + up,
            corner(i, j + 1) + Vec3{inset, 0, -inset} + up};
}

/// Where soldier `k` starts: on a leg of street between two crossings, the legs taken in turn.
Vec3 on_street(int k) {
    constexpr int kLegs = 2 * kCorners * (kCorners - 1);
    const int leg = k % kLegs, round = k / kLegs;
    const int across = leg / 2 % kCorners, along = leg / 2 / kCorners;
    const float ahead = kStreetPitch * (0.3f + 0.4f * static_cast<float>(round));
    const float side = (k % 2 == 0) ? 1.5f : -1.5f;
    return leg % 2 == 0 ? corner(along, across) + Vec3{ahead, 0, side}
                        : corner(across, along) + Vec3{side, 0, ahead};
}

Collider& capsule(SceneObject& o) {
    Collider& c = o.add_component<Collider>();
    c.shape = ColliderShape::Capsule;
    c.center = Vec3{0, 0.9f, 0};
    c.radius = 0.4f;
    c.height = 1.8f;
    return c;
}

/// A soldier-AI unit standing at `at`: body capsule, health, lookout, tactics and aim, and a head with
/// its hit box, which it looks and shoots from.
SceneObject& soldier(SceneBuilder& b, Vec3 at, SceneObject* parent = nullptr) {
    SceneObject& o = b.tagged("Soldier", "TAI", parent);
    o.set_position(at);
    capsule(o);
    HealthScript& health = o.add_component<HealthScript>();
    health.health = kEndless;
    health.shields = 0.0f;
    SceneObject& head = b.tagged("Head", "TAI", &o);
    head.set_local_position(Vec3{0, 1.7f, 0});
    Collider& skull = head.add_component<Collider>();
    skull.shape = ColliderShape::Sphere;
    skull.radius = 0.15f;
    head.add_component<SoldierHitBox>().damage_multiplier = 2.0f;
    SoldierLookout& lookout = o.add_component<SoldierLookout>();
    lookout.sight_range = 200.0f;
    lookout.eyes = head;
    SoldierTactics& tactics = o.add_component<SoldierTactics>();
    SoldierAimTurn& aim = o.add_component<SoldierAimTurn>();
    aim.turn_speed = 720.0f;
    health.myTargetScript = lookout;
    health.myAIBaseScript = tactics;
    health.rotateToAimGunScript = aim;
    return o;
}

/// A soldier that chases the hero through the streets and fires at it.
SoldierPursuit& chasing_soldier(SceneBuilder& b, Vec3 at) {
    SceneObject& o = soldier(b, at);
    SoldierPursuit& pursuit = o.add_component<SoldierPursuit>();
    o.add_component<SoldierRifle>().muzzle = *o.children().front();
    return pursuit;
}

/// An enemy of the character kit: capsule, controller, health, brain, and with `armed` a gun.
EnemyBrain& enemy(SceneBuilder& b, Vec3 at, bool armed) {
    SceneObject& o = b.tagged("Enemy", "Enemy");
    o.set_position(at);
    capsule(o);
    o.add_component<CharacterController>();
    o.add_component<CharacterHealth>();
    EnemyBrain& brain = o.add_component<EnemyBrain>();
    if (armed) {
        Gun& gun = b.object("Enemy Gun", &o).add_component<Gun>();
        gun.rounds_per_second = 2.0f;
        gun.range = 60.0f;
        brain.gun = gun;
    }
    return brain;
}

class Street {
public:
    Street() : context_(bench::quiet_services()), world_(context_), physics_(world_), actions_(world_) {
        world_.register_scene("GamePlay", [this](SceneBuilder& b) { build(b); });
        world_.load_scene("GamePlay");
        world_.input().set_held(Key::H, true);
        actions_.scripted().hold(Action::Fire);
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }

    void step() { world_.step(kFrameSeconds); }
    bool beam_on_aim() const { return beam_->hit.object() == aimed_at_; }
    std::size_t colliders() const { return physics_.collider_count(); }
    float hero_health() const { return hero_health_->health(); }
    /// Units of each kind that are on the move, out of how many there are.
    struct Moving {
        int soldiers_chasing = 0;
        int enemies_walking = 0;
        int cars_driving = 0;
        int craft_flying = 0;
    };
    Moving moving() const {
        Moving m;
        for (const SoldierPursuit* p : pursuits_)
            if (p->state() == SoldierState::Chase || p->state() == SoldierState::Search) ++m.soldiers_chasing;
        for (const EnemyBrain* e : enemies_)
            if (e->state() == EnemyState::Approach) ++m.enemies_walking;
        for (const RouteFollower* r : cars_)
            if (r->travelled() > 0.0f && !r->finished()) ++m.cars_driving;
        for (const RouteFollower* r : craft_)
            if (r->travelled() > 0.0f) ++m.craft_flying;
        return m;
    }

    std::uint64_t entries = 0;

private:
    void build(SceneBuilder& b) {
        box(b.object("Ground"), Vec3{500, 1, 500}).center = Vec3{0, -0.5f, 60};
        build_city(b);

        SceneObject& hero = b.tagged("Hero 1", "Player");
        capsule(hero);
        hero_health_ = &hero.add_component<CharacterHealth>();
        hero_health_->max_health = kHeroHealth;
        RouteFollower& beat = hero.add_component<RouteFollower>();
        beat.Route = {corner(1, 1), corner(4, 1), corner(4, 4), corner(1, 4)};
        beat.Loop = true;
        beat.Speed = kHeroSpeed;
        beat.TurnSpeed = 720.0f;
        beam_ = &bench::arm_beam(b, hero, kEyes, 500.0f);
        SceneObject& camera = beam_->MainCamera->object();
        camera.set_parent(&hero);
        camera.set_local_position(kEyes);
        const Vec3 to_aim = kAimedSoldier - kEyes;
        camera.set_local_rotation(euler(-std::atan2(to_aim.y, to_aim.z) * 180.0f / 3.14159265f, 0.0f, 0.0f));
        aimed_at_ = &soldier(b, kAimedSoldier - Vec3{0, 0.9f, 0}, &hero);
        // Its gun keeps firing at the same soldier, and every soldier hears where the hero is.
        Gun& gun = b.object("Hero Gun", &hero).add_component<Gun>();
        gun.automatic = true;

        // The soldiers keep every street of the city, one or two to each leg between two crossings.
        for (int k = 0; k < kSoldiers; ++k)
            pursuits_.push_back(&chasing_soldier(b, on_street(k)));
        for (int k = 0; k < kEnemies; ++k) {
            const int edge = k % 4, step = k / 4;
            const float at = kStreetPitch * static_cast<float>(step + 0.5f);
            const float far = kStreetPitch * static_cast<float>(kCorners - 1);
            const Vec3 where = edge == 0   ? Vec3{at, 0, 0}
                               : edge == 1 ? Vec3{far, 0, at}
                               : edge == 2 ? Vec3{at, 0, far}
                                           : Vec3{0, 0, at};
            enemies_.push_back(&enemy(b, where, k % 2 == 0));
        }
        for (int k = 0; k < kCars; ++k) {
            SceneObject& car = b.object("Car");
            SceneObject& frame = b.object("Car Frame", &b.object("Car Body", &car));
            box(b.tagged("Car Collider", "carDestory", &frame), Vec3{2, 1.5f, 4}).center = Vec3{0, 0.75f, 0};
            RouteFollower& drive = car.add_component<RouteFollower>();
            const int block = k % ((kCorners - 1) * (kCorners - 1));
            // Two cars a block, one on each side of it, both going round.
            drive.Route = round_the_block(block % (kCorners - 1), block / (kCorners - 1), 2.0f, 0.0f);
            if (k >= (kCorners - 1) * (kCorners - 1))
                std::rotate(drive.Route.begin(), drive.Route.begin() + 2, drive.Route.end());
            drive.Loop = true;
            drive.Speed = 10.0f;
            cars_.push_back(&drive);
        }
        for (int k = 0; k < kCraft; ++k) {
            SceneObject& craft = b.object("Craft");
            box(b.tagged("Craft Collider", "Spaceship", &b.object("Craft Hull", &craft)), Vec3{4, 1, 4});
            RouteFollower& patrol = craft.add_component<RouteFollower>();
            patrol.Route = round_the_block(k % (kCorners - 1), (k / (kCorners - 1)) % (kCorners - 1), -10.0f,
                                           60.0f + 2.0f * static_cast<float>(k));
            patrol.Loop = true;
            patrol.Speed = 15.0f;
            patrol.HoverAmplitude = 1.0f;
            craft_.push_back(&patrol);
        }
        bench::rest_crates(b, kCrates);
        bench::walk_through_volumes(b, kWalkers, entries);
    }

    void build_city(SceneBuilder& b) {
        NavGraph& streets = b.object("Streets").add_component<NavGraph>();
        for (int j = 0; j < kCorners; ++j)
            for (int i = 0; i < kCorners; ++i) {
                streets.Points.push_back(corner(i, j));
                if (i + 1 < kCorners) streets.Links.push_back({corner_index(i, j), corner_index(i + 1, j)});
                if (j + 1 < kCorners) streets.Links.push_back({corner_index(i, j), corner_index(i, j + 1)});
            }
        const float margin = (kStreetPitch - kBlockSide) * 0.5f;
        const float width = kBlockSide / kBuildingColumns, depth = kBlockSide / kBuildingRows;
        for (int j = 0; j + 1 < kCorners; ++j)
            for (int i = 0; i + 1 < kCorners; ++i)
                for (int r = 0; r < kBuildingRows; ++r)
                    for (int c = 0; c < kBuildingColumns; ++c) {
                        SceneObject& building = b.object("Building");
                        const float height = 4.0f + static_cast<float>((c + r + i + j) % 4) * 3.0f;
                        building.set_position(corner(i, j) +
                                              Vec3{margin + width * (static_cast<float>(c) + 0.5f),
                                                   height * 0.5f,
                                                   margin + depth * (static_cast<float>(r) + 0.5f)});
                        box(building, Vec3{width - 0.1f, height, depth - 0.1f});
                    }
    }

    ProcessContext context_;
    World world_;
    BulletPhysicsWorld physics_;
    ActionMap actions_;
    IronManAttack* beam_ = nullptr;
    SceneObject* aimed_at_ = nullptr;
    CharacterHealth* hero_health_ = nullptr;
    std::vector<SoldierPursuit*> pursuits_;
    std::vector<EnemyBrain*> enemies_;
    std::vector<RouteFollower*> cars_;
    std::vector<RouteFollower*> craft_;
};

void BM_BusyCityFrame(benchmark::State& state) {
    Street street;
    for (auto _ : state)
        street.step();
}
BENCHMARK(BM_BusyCityFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

struct SteadyFrames {
    double frame_ns = 1e300;  ///< mean of a run, the best of kRuns
    std::uint64_t allocations = 0;
    int frames_on_aim = 0;
    Street::Moving least;  ///< the fewest of each kind on the move in any frame
    float hero_hurt = 0.0f;
    std::uint64_t entries = 0;
};

SteadyFrames steady_frames(Street& street) {
    SteadyFrames run;
    run.least = street.moving();
    const bench::AllocationsSince counted;
    const std::uint64_t entries_before = street.entries;
    const float health_before = street.hero_health();
    run.frame_ns = bench::best_mean_frame_ns(
        kRuns, kFrames,
        [&] {
            street.step();
            if (street.beam_on_aim()) ++run.frames_on_aim;
        },
        [&] {
            const Street::Moving now = street.moving();
            run.least.soldiers_chasing = std::min(run.least.soldiers_chasing, now.soldiers_chasing);
            run.least.enemies_walking = std::min(run.least.enemies_walking, now.enemies_walking);
            run.least.cars_driving = std::min(run.least.cars_driving, now.cars_driving);
            run.least.craft_flying = std::min(run.least.craft_flying, now.craft_flying);
        });
    run.allocations = counted.count();
    run.entries = street.entries - entries_before;
    run.hero_hurt = health_before - street.hero_health();
    return run;
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    Street street;
    const SteadyFrames run = steady_frames(street);
    const int frames = kFrames * kRuns;
    bench::print_frame_share("busy city frame", street.colliders(), run.frame_ns);
    std::printf(
        "steady frames: %llu allocations in %d frames (%.2f a frame), beam on aim %d; on the move at the "
        "fewest: %d of %d soldiers chasing, %d of %d enemies walking, %d of %d cars, %d of %d craft; hero "
        "hurt by %.0f, %llu trigger entries\n",
        static_cast<unsigned long long>(run.allocations), frames,
        static_cast<double>(run.allocations) / frames, run.frames_on_aim, run.least.soldiers_chasing,
        kSoldiers, run.least.enemies_walking, kEnemies, run.least.cars_driving, kCars, run.least.craft_flying,
        kCraft, static_cast<double>(run.hero_hurt), static_cast<unsigned long long>(run.entries));
    // A city whose beam missed its soldier, whose soldiers and enemies stood, whose traffic stopped, where
    // nobody hurt the hero or whose walkers entered nothing measured nothing worth trusting. A unit running
    // through the hero's line of sight takes the beam for a frame now and then.
    return bench::verdict(run.allocations > 0 || run.frames_on_aim < frames * 99 / 100 ||
                              run.least.soldiers_chasing < kSoldiers / 4 || run.least.enemies_walking == 0 ||
                              run.least.cars_driving != kCars || run.least.craft_flying != kCraft ||
                              !(run.hero_hurt > 0.0f) || run.entries == 0,
                          "a steady gameplay frame allocates, or the city did not play as built");
}
