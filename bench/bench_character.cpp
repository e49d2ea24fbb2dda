// What the character kit's walk costs a frame: characters walking in circles through a city of
// blocks, bumping into them and sliding along them, with the camera rig following the first, next
// to Bullet's own kinematic character controller walking the same characters through the same
// blocks; the same city with climbable blocks, where some characters fly over them and others climb
// them, walk off their roofs and climb again; and whether a steady frame touches the heap (ours or
// Bullet's own allocator). Exits non-zero when a steady frame allocates or the characters did not walk.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "backends/bullet/bullet_physics_world.h"
#include "kits/character/character_controller.h"
#include "kits/character/third_person_camera.h"
#include "kits/character/wall_climber.h"
#include "kits/flight/hero_flight.h"
#include "kits/input/action_map.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"

#include "allocation_counter.h"
#include "bench_run.h"
#include "bench_services.h"

namespace hero_city {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 600;   // ten seconds: every character has met blocks and slid along them
constexpr int kCheckedFrames = 600;  // ten more
constexpr int kBlocks = 1000;
constexpr int kCharacters = 20;  // the hero and a level's worth of the kit's enemies
constexpr float kSpacing = 6.0f;
constexpr float kBlockSize = 3.0f;
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kStepHeight = 0.35f;
constexpr float kWalkSpeed = 4.0f;
constexpr float kTurnDegreesPerFrame = 1.0f;  // a circle every six seconds, some 24 units round

/// Where character `i` starts: in the streets between the blocks.
Vec3 start_of(int i) { return Vec3{(i % 5) * kSpacing, 0, (i / 5) * kSpacing}; }

/// Block `i` of the city's grid: its middle; they stand between the streets the characters start in.
Vec3 block_at(int i) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(kBlocks))));
    return Vec3{(i % side - side / 2) * kSpacing + kSpacing / 2, kBlockSize / 2,
                (i / side - side / 2) * kSpacing + kSpacing / 2};
}

/// What the kit's characters do besides walking.
enum class Mix {
    Walking,
    /// The blocks are tagged "FreeClimb"; every fourth character flies, and the one after it climbs.
    FlyingAndClimbing,
};

/// Our kit: the characters walk (or fly, or climb) by the action map's stick pushed forward while the
/// view turns.
class KitStreet {
public:
    explicit KitStreet(Mix mix = Mix::Walking)
        : context_(bench::quiet_services()), world_(context_), physics_(world_), actions_(world_) {
        const bool mixed = mix == Mix::FlyingAndClimbing;
        world_.register_scene("City", [this, mixed](SceneBuilder& b) {
            SceneObject& floor = b.object("Floor");
            floor.set_position(Vec3{0, -0.5f, 0});
            floor.add_component<Collider>().size = Vec3{4000, 1, 4000};
            for (int i = 0; i < kBlocks; ++i) {
                SceneObject& block = b.object("Block");
                block.set_position(block_at(i));
                block.add_component<Collider>().size = Vec3{kBlockSize, kBlockSize, kBlockSize};
                if (mixed) block.set_tag("FreeClimb");
            }
            SceneObject& camera = b.object("Main Camera");
            camera.add_component<Camera>().is_main = true;
            camera.add_component<ThirdPersonCamera>();
            for (int i = 0; i < kCharacters; ++i) {
                SceneObject& walker = b.tagged("Walker", i == 0 ? "Player" : "Enemy");
                walker.set_position(start_of(i));
                Collider& body = walker.add_component<Collider>();
                body.shape = ColliderShape::Capsule;
                body.center = Vec3{0, kHeight / 2, 0};
                body.radius = kRadius;
                body.height = kHeight;
                CharacterController& c = walker.add_component<CharacterController>();
                c.radius = kRadius;
                c.height = kHeight;
                c.step_height = kStepHeight;
                c.walk_speed = kWalkSpeed;
                if (mixed && i % 4 == 1) fliers_.push_back(&walker.add_component<HeroFlight>());
                if (mixed && i % 4 == 2) climbers_.push_back(&walker.add_component<WallClimber>());
                walkers_.push_back(&walker);
            }
        });
        world_.load_scene("City");
        for (HeroFlight* flight : fliers_)
            flight->toggle_flight();
        actions_.scripted().set_move(ActionAxes{0, 1});
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }
    void step() {
        actions_.scripted().turn(ActionAxes{kTurnDegreesPerFrame, 0});
        world_.step(kFrameSeconds);
        for (const WallClimber* climber : climbers_)
            climbing_frames_ += climber->climb_entered() ? 1 : 0;
    }
    /// Frames that the climbers, all told, have spent on walls.
    long climbing_frames() const { return climbing_frames_; }
    /// World units the characters' feet are, all told, from where they started.
    double spread() const {
        double sum = 0;
        for (int i = 0; i < kCharacters; ++i)
            sum += distance(walkers_[static_cast<std::size_t>(i)]->position(), start_of(i));
        return sum;
    }

private:
    ProcessContext context_;
    World world_;
    BulletPhysicsWorld physics_;
    ActionMap actions_;
    std::vector<SceneObject*> walkers_;
    std::vector<HeroFlight*> fliers_;
    std::vector<WallClimber*> climbers_;
    long climbing_frames_ = 0;
};

/// The baseline: Bullet's kinematic character controller, one per character, on the same blocks,
/// walking the same circles.
class BulletStreet {
public:
    BulletStreet() {
        broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs_);
        add_static(btVector3(0, -0.5f, 0), btVector3(2000, 0.5f, 2000));
        for (int i = 0; i < kBlocks; ++i) {
            const Vec3 at = block_at(i);
            add_static(btVector3(at.x, at.y, at.z), btVector3(1, 1, 1) * (kBlockSize / 2));
        }
        // Z-up capsule turned by the controller's up, as that controller expects.
        shape_ = std::make_unique<btCapsuleShapeZ>(kRadius, kHeight - 2 * kRadius);
        for (int i = 0; i < kCharacters; ++i) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            const Vec3 at = start_of(i);
            ghost->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, kHeight / 2, at.z)));
            ghost->setCollisionShape(shape_.get());
            ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
            auto controller = std::make_unique<btKinematicCharacterController>(
                ghost.get(), shape_.get(), kStepHeight, btVector3(0, 1, 0));
            controller->setGravity(btVector3(0, -9.81f, 0));
            world_.addCollisionObject(ghost.get(), btBroadphaseProxy::CharacterFilter,
                                      btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
            ghosts_.push_back(std::move(ghost));
            controllers_.push_back(std::move(controller));
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }
    ~BulletStreet() {
        for (auto& ghost : ghosts_)
            world_.removeCollisionObject(ghost.get());
        for (auto& block : statics_)
            world_.removeCollisionObject(block.get());
    }
    BulletStreet(const BulletStreet&) = delete;
    BulletStreet& operator=(const BulletStreet&) = delete;

    void step() {
        heading_ += kTurnDegreesPerFrame * 3.14159265f / 180.0f;
        const btVector3 walk(std::sin(heading_), 0, std::cos(heading_));
        world_.computeOverlappingPairs();
        for (auto& c : controllers_) {
            c->setWalkDirection(walk * (kWalkSpeed * static_cast<float>(kFrameSeconds)));
            c->updateAction(&world_, static_cast<btScalar>(kFrameSeconds));
        }
    }
    double spread() const {
        double sum = 0;
        for (int i = 0; i < kCharacters; ++i) {
            const btVector3 at = ghosts_[static_cast<std::size_t>(i)]->getWorldTransform().getOrigin();
            sum += distance(Vec3{at.x(), 0, at.z()}, start_of(i));
        }
        return sum;
    }

private:
    void add_static(const btVector3& center, const btVector3& half_extents) {
        auto shape = std::make_unique<btBoxShape>(half_extents);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
        world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        box_shapes_.push_back(std::move(shape));
        statics_.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btGhostPairCallback ghost_pairs_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
    std::vector<std::unique_ptr<btBoxShape>> box_shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::unique_ptr<btCapsuleShapeZ> shape_;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts_;
    std::vector<std::unique_ptr<btKinematicCharacterController>> controllers_;
    float heading_ = 0.0f;
};

/// Seconds that kCheckedFrames frames of `street` take.
template <class Street>
double timed_frames(Street& street) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCheckedFrames; ++i)
        street.step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Street>
void run_frames(benchmark::State& state, Street& street) {
    const bench::AllocationsSince counted;
    for (auto _ : state) {
        street.step();
    }
    bench::count_allocations_per_frame(state, counted);
    state.counters["characters"] = kCharacters;
}

template <class Street>
void run_frames(benchmark::State& state) {
    Street street;
    run_frames(state, street);
}

void BM_KitCharactersFrame(benchmark::State& state) { run_frames<KitStreet>(state); }
void BM_KitFlyingAndClimbingCharactersFrame(benchmark::State& state) {
    KitStreet street(Mix::FlyingAndClimbing);
    run_frames(state, street);
}
void BM_BulletKinematicCharactersFrame(benchmark::State& state) { run_frames<BulletStreet>(state); }

BENCHMARK(BM_KitCharactersFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletKinematicCharactersFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitFlyingAndClimbingCharactersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    KitStreet street;
    const double spread_before = street.spread();
    const bench::AllocationsSince counted;
    const double kit_seconds = timed_frames(street);
    const std::uint64_t allocations = counted.count();
    const double spread_after = street.spread();
    BulletStreet baseline;
    const double bullet_seconds = timed_frames(baseline);
    const double per_character = 1e6 / (kCheckedFrames * kCharacters);
    std::printf(
        "steady frames of %d walking characters among %d blocks: %llu allocations in %d frames; "
        "feet %.1f units from their starts, all told, before and %.1f after\n",
        kCharacters, kBlocks, static_cast<unsigned long long>(allocations), kCheckedFrames, spread_before,
        spread_after);
    std::printf(
        "a character's step: %.2f us with the kit, %.2f us with Bullet's kinematic controller "
        "(ratio %.2f)\n",
        kit_seconds * per_character, bullet_seconds * per_character, kit_seconds / bullet_seconds);
    KitStreet mixed(Mix::FlyingAndClimbing);
    const long climbing_before = mixed.climbing_frames();
    const bench::AllocationsSince mixed_counted;
    const double mixed_seconds = timed_frames(mixed);
    const std::uint64_t mixed_allocations = mixed_counted.count();
    const long climbing = mixed.climbing_frames() - climbing_before;
    const double mixed_spread = mixed.spread();
    std::printf(
        "steady frames with a quarter flying and a quarter climbing: %llu allocations in %d frames; "
        "a character's step %.2f us; %ld climber frames on walls; feet %.1f units from their starts, "
        "all told\n",
        static_cast<unsigned long long>(mixed_allocations), kCheckedFrames, mixed_seconds * per_character,
        climbing, mixed_spread);
    // Walkers that never left their starts, or climbers that never climbed, measured nothing worth
    // trusting.
    return bench::verdict(allocations > 0 || mixed_allocations > 0 || spread_after < kCharacters * 1.0 ||
                              mixed_spread < kCharacters * 1.0 || climbing == 0,
                          "a steady character frame allocates, or the characters did not walk or climb");
}
