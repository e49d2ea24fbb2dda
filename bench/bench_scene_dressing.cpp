// A street's scene dressing in play: spinning signs, cars kept from rolling, delayed rotation steps
// and the day clock, as one world frame next to a bare loop doing the same turns, and whether a
// steady frame touches the heap. Exits non-zero when a steady frame allocates.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "missions/object_rotator.h"
#include "missions/set_zaxis_rotaion.h"
#include "missions/weather_changer.h"
#include "missions/z_axies.h"
#include "platform/core/world.h"

#include "allocation_counter.h"
#include "bench_services.h"

namespace hero_city {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Past the delayed step's 8 seconds, so its runs fall due once a frame and its queue is full, and past
// frame 601, the first in which the cars' clearing falls due together with those runs: the world's
// scratch list of due calls grows to that size once.
constexpr int kWarmUpFrames = 620;
constexpr int kCheckedFrames = 300;  // five seconds: one roll clearing of every car
constexpr std::array<int, 2> kSignCounts{200, 2000};
constexpr int kCarsPerSign = 2;    // a car kept upright for every two signs
constexpr int kSignsPerStep = 20;  // a delayed rotation step on every twentieth sign
constexpr float kSpinSpeed = 90.0f;
constexpr float kClockSpeed = 0.1f;

struct Street {
    int signs = 0;
    int cars() const { return signs / kCarsPerSign; }
    int steps() const { return signs / kSignsPerStep; }
};

/// The dressing of a street with `signs` spinning signs, on in-memory services, stepped past warm-up.
class DressedStreet {
public:
    explicit DressedStreet(Street street) : context_(bench::quiet_services()), world_(context_) {
        world_.register_scene("GamePlay", [street](SceneBuilder& b) {
            for (int i = 0; i < street.signs; ++i) {
                SceneObject& sign = b.object("Sign");
                sign.set_euler_angles(Vec3{0, static_cast<float>(i), 0});
                auto& rotator = sign.add_component<ObjectRotator>();
                rotator.RotateAxis = static_cast<Axis>(i % 3);
                rotator.RotarSpeed = kSpinSpeed;
                if (i % kSignsPerStep == 0) sign.add_component<ZAxies>();
            }
            for (int i = 0; i < street.cars(); ++i) {
                SceneObject& car = b.object("Car");
                car.set_euler_angles(Vec3{5, static_cast<float>(i), 10});
                car.add_component<setZaxisRotaion>();
            }
            b.object("Sky").add_component<Weather_changer>().SpeedC = kClockSpeed;
        });
        world_.load_scene("GamePlay");
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }
    void step() { world_.step(kFrameSeconds); }

private:
    ProcessContext context_;
    World world_;
};

/// The yardstick: the same turns on plain arrays, each delayed step from a ring of pending runs
/// instead of the world's scheduled calls, with nothing of a scene around them.
class BareStreet {
public:
    explicit BareStreet(Street street)
        : signs_(static_cast<std::size_t>(street.signs)),
          cars_(static_cast<std::size_t>(street.cars())),
          pending_(static_cast<std::size_t>(street.steps()), 0) {
        for (std::size_t i = 0; i < signs_.size(); ++i) {
            signs_[i].original = Vec3{0, static_cast<float>(i), 0};
            signs_[i].axis = static_cast<int>(i % 3);
        }
        for (std::size_t i = 0; i < cars_.size(); ++i)
            cars_[i] = euler(5, static_cast<float>(i), 10);
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }

    void step() {
        const float dt = static_cast<float>(kFrameSeconds);
        for (Sign& s : signs_) {
            s.degree = std::fmod(s.degree + kSpinSpeed * dt, 360.0f);
            Vec3 angles = s.original;
            (s.axis == 1 ? angles.y : s.axis == 2 ? angles.z : angles.x) = s.degree;
            s.rotation = euler(angles);
        }
        ++frame_;
        if (frame_ % kClearFrames == 1) {
            for (Quat& car : cars_) {
                const Vec3 a = euler_angles(car);
                car = euler(a.x, a.y, 0.0f);
            }
        }
        // One run of each step falls due per frame once the first 8 seconds have passed.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            if (++pending_[i] <= kDelayFrames) continue;
            Quat& q = signs_[i * kSignsPerStep].rotation;
            q = q * euler(q.x, q.y, 0.0f);
        }
        clock_ = clock_ > 24.0f ? 0.0f : clock_ + dt * kClockSpeed;
        benchmark::DoNotOptimize(clock_);
    }
    const std::vector<Quat>& cars() const { return cars_; }

private:
    static constexpr int kClearFrames = 300;
    static constexpr int kDelayFrames = 480;
    struct Sign {
        Quat rotation;
        Vec3 original;
        float degree = 0.0f;
        int axis = 0;
    };
    std::vector<Sign> signs_;
    std::vector<Quat> cars_;
    std::vector<int> pending_;
    float clock_ = 0.0f;
    std::uint64_t frame_ = 0;
};

void BM_DressedStreetFrame(benchmark::State& state) {
    DressedStreet street(Street{static_cast<int>(state.range(0))});
    const bench::AllocationsSince counted;
    for (auto _ : state)
        street.step();
    bench::count_allocations_per_frame(state, counted);
}

void BM_BareStreetFrame(benchmark::State& state) {
    BareStreet street(Street{static_cast<int>(state.range(0))});
    for (auto _ : state) {
        street.step();
        benchmark::DoNotOptimize(street.cars().data());
    }
}

BENCHMARK(BM_DressedStreetFrame)->Arg(kSignCounts[0])->Arg(kSignCounts[1])->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStreetFrame)->Arg(kSignCounts[0])->Arg(kSignCounts[1])->Unit(benchmark::kMicrosecond);

std::uint64_t steady_allocations(int signs) {
    DressedStreet street(Street{signs});
    const bench::AllocationsSince counted;
    for (int i = 0; i < kCheckedFrames; ++i)
        street.step();
    return counted.count();
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_benchmarks(argc, argv)) return 1;

    bool allocated = false;
    for (int signs : kSignCounts) {
        const std::uint64_t count = steady_allocations(signs);
        std::printf("steady dressed-street frames with %d signs: %llu allocations in %d frames\n", signs,
                    static_cast<unsigned long long>(count), kCheckedFrames);
        if (count > 0) allocated = true;
    }
    return bench::verdict(allocated, "a steady frame of scene dressing allocates on the heap");
}
