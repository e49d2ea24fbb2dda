// What one frame of the world costs next to a bare loop of virtual calls, and whether a steady frame
// touches the heap. Exits non-zero when a steady frame allocates.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench_main.h"
#include "platform/core/world.h"

#include "allocation_counter.h"
#include "bench_context.h"
#include "keeping_reporter.h"

namespace hero_city {

/// The yardstick: the same count of virtual calls on heap objects, each bumping its own field, with
/// nothing around them. Outside the unnamed namespace, not final, and kept out of line, so the
/// compiler must call through the table as the world does instead of folding the loop into bare
/// additions.
struct Ticker {
    virtual ~Ticker() = default;
    virtual void tick() = 0;
};
struct CountingTicker : Ticker {
    std::uint64_t count = 0;
    [[gnu::noinline]] void tick() override { ++count; }
};

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 10;    // first starts, containers grown to their steady size
constexpr int kCheckedFrames = 120;  // two seconds of play
constexpr std::array<int, 3> kSizes{1000, 10000, 100000};

/// The trivial script: one addition per frame to a field of its own, so each update touches its own
/// component as a real script does.
class Counter final : public Component {
public:
    std::uint64_t count = 0;

protected:
    void update() override { ++count; }
};

/// What steady play does besides updates: a routine started and ended every frame, a routine that
/// waits game seconds, a repeating call, and a log line a second.
class Busy final : public Component {
public:
    std::uint64_t* total = nullptr;

    Routine one_frame() {
        co_await next_frame();
        ++*total;
    }
    Routine every_quarter_second() {
        for (;;) {
            co_await wait_seconds(0.25);
            ++*total;
        }
    }
    void tick() { ++*total; }

protected:
    void start() override {
        start_routine(every_quarter_second());
        schedule_repeating_call(&Busy::tick, 0.1, 0.5);
    }
    void update() override {
        start_routine(one_frame());
        if (world().frame_count() % 60 == 0) world().log().info("Busy at frame ", world().frame_count());
    }
};

/// Something every component of a city does once in a few minutes: a repeating call and a patrol
/// routine, booked far ahead. `Booked` components spread their first turns so that the same few
/// fall due in every frame whatever their number.
class Booked final : public Component {
public:
    double first_seconds = 1.0;
    double period_seconds = 1.0;
    std::uint64_t turns = 0;

    Routine patrol(double first, double period) {
        co_await wait_seconds(first);
        for (;;) {
            ++turns;
            co_await wait_seconds(period);
        }
    }
    void tick() { ++turns; }

protected:
    void start() override {
        schedule_repeating_call(&Booked::tick, first_seconds, period_seconds);
        start_routine(patrol(first_seconds, period_seconds));
    }
};

constexpr int kBookedDuePerFrame = 8;  // calls, and as many waits, that fall due in each frame
constexpr std::array<int, 2> kBookedSizes{10000, 100000};

enum class Activity { UpdatesOnly, Busy, BookedAhead };
constexpr int kObjectsPerBusy = 100;

/// A world on the real services of a throw-away data folder, with `objects` objects of one `Counter`
/// each (and a `Busy` on every hundredth when asked), stepped past its warm-up frames.
class CountingWorld {
public:
    CountingWorld(int objects, Activity activity) : world_(bench_.context()) {
        world_.register_scene("Bench", [this, objects, activity](SceneBuilder& b) {
            if (activity == Activity::BookedAhead) {
                book_ahead(b, objects);
                return;
            }
            for (int i = 0; i < objects; ++i) {
                SceneObject& o = b.object("Counter");
                o.add_component<Counter>();
                if (activity == Activity::Busy && i % kObjectsPerBusy == 0)
                    o.add_component<Busy>().total = &total;
            }
        });
        world_.load_scene("Bench");
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }
    void step() { world_.step(kFrameSeconds); }

    std::uint64_t total = 0;

private:
    static void book_ahead(SceneBuilder& b, int objects) {
        const int frames_per_turn = objects / kBookedDuePerFrame;
        for (int i = 0; i < objects; ++i) {
            Booked& booked = b.object("Booked").add_component<Booked>();
            booked.first_seconds = static_cast<double>(i % frames_per_turn + 1) * kFrameSeconds;
            booked.period_seconds = static_cast<double>(frames_per_turn) * kFrameSeconds;
        }
    }

    bench::BenchContext bench_;
    World world_;
};

void BM_WorldStep(benchmark::State& state) {
    CountingWorld world(static_cast<int>(state.range(0)), Activity::UpdatesOnly);
    const bench::AllocationsSince counted;
    for (auto _ : state) {
        world.step();
        benchmark::ClobberMemory();
    }
    bench::count_allocations_per_frame(state, counted);
}

/// A frame of a world whose every object has a call and a routine booked far ahead, of which
/// the same few fall due in each frame at every size.
void BM_BookedAheadFrame(benchmark::State& state) {
    CountingWorld world(static_cast<int>(state.range(0)), Activity::BookedAhead);
    for (auto _ : state) {
        world.step();
        benchmark::ClobberMemory();
    }
}

void BM_VirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Ticker>> tickers;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        tickers.push_back(std::make_unique<CountingTicker>());
    for (auto _ : state) {
        for (const auto& t : tickers)
            t->tick();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_WorldStep)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);
BENCHMARK(BM_VirtualLoop)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);
BENCHMARK(BM_BookedAheadFrame)->Arg(kBookedSizes[0])->Arg(kBookedSizes[1]);

/// Allocations over the checked frames of a warmed-up world.
std::uint64_t steady_allocations(int objects, Activity activity) {
    CountingWorld world(objects, activity);
    const bench::AllocationsSince counted;
    for (int i = 0; i < kCheckedFrames; ++i)
        world.step();
    return counted.count();
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    bench::KeepingReporter reporter;
    if (!bench::run_benchmarks(argc, argv, &reporter)) return 1;

    for (int size : kSizes) {
        const double world = reporter.mean("BM_WorldStep/" + std::to_string(size));
        const double loop = reporter.mean("BM_VirtualLoop/" + std::to_string(size));
        if (world > 0.0 && loop > 0.0)
            std::printf("frame/loop ratio at %d objects: %.2fx (goal 1.5x or less)\n", size, world / loop);
    }

    const double booked_small = reporter.mean("BM_BookedAheadFrame/" + std::to_string(kBookedSizes[0]));
    const double booked_large = reporter.mean("BM_BookedAheadFrame/" + std::to_string(kBookedSizes[1]));
    if (booked_small > 0.0 && booked_large > 0.0)
        std::printf(
            "frame with calls and waits booked ahead, %d due a frame: %d objects / %d objects %.2fx "
            "(goal 1.5x or less)\n",
            2 * kBookedDuePerFrame, kBookedSizes[1], kBookedSizes[0], booked_large / booked_small);

    bool allocated = false;
    for (Activity activity : {Activity::UpdatesOnly, Activity::Busy, Activity::BookedAhead}) {
        for (int size : kSizes) {
            if (activity == Activity::BookedAhead && size < kBookedSizes[0]) continue;
            const std::uint64_t count = steady_allocations(size, activity);
            std::printf("steady frames at %d objects%s: %llu allocations in %d frames, %.2f per frame\n",
                        size,
                        activity == Activity::Busy          ? " with routines, calls and log lines"
                        : activity == Activity::BookedAhead ? " with calls and waits booked ahead"
                                                            : "",
                        static_cast<unsigned long long>(count), kCheckedFrames,
                        static_cast<double>(count) / kCheckedFrames);
            if (count > 0) allocated = true;
        }
    }
    return bench::verdict(allocated, "a steady frame allocates on the heap");
}
