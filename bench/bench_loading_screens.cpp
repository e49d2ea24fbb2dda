// What a frame of the level selection scene costs while its loading panel fills with the dots
// cycling and a loading screen's bar runs, next to the same scene standing still, and whether such a
// frame touches the heap. Exits non-zero when a steady frame allocates.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench_main.h"
#include "frontend/fake_loading_script.h"
#include "frontend/level_selection.h"
#include "frontend/level_selection_new.h"
#include "frontend/loading_dots.h"
#include "frontend/loading_manager.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

#include "allocation_counter.h"
#include "bench_context.h"

namespace hero_city {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 90;          // starts done and a dots cycle run through once
constexpr int kCheckedFrames = 240;        // four seconds: three dots cycles and the bars half full
constexpr float kEndlessSeconds = 1.0e6f;  // bars that never end, so no scene load interrupts
constexpr int kLevels = 12;

enum class Loading { Still, Filling };

/// Level selection with twelve cards on real services in a throw-away data folder; with `Filling`,
/// its loading panel (bar and five dots) and a loading screen (bar over a background picked from
/// three) are shown.
class SelectionWorld {
public:
    explicit SelectionWorld(Loading loading) : world_(bench_.context()) {
        world_.register_scene("LevelSelection", [](SceneBuilder& b) { build(b); });
        world_.load_scene("LevelSelection");
        step();
        if (loading == Loading::Filling) {
            world_.find("Level Selection")->get_component<LevelSelection>()->OpenLoadingScreen();
            for (SceneObject* o : world_.all_objects())
                if (o->name() == "Loading Screen") o->set_active(true);
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }
    void step() { world_.step(kFrameSeconds); }
    /// Both bars have moved, so the frames measured did the loading work.
    bool bars_moved() const {
        const SceneObject* screen_bar = world_.find("Bar");
        const SceneObject* panel_bar = world_.find("Level Loading Bar");
        return screen_bar != nullptr && panel_bar != nullptr &&
               screen_bar->get_component<Slider>()->value() > 0.0f &&
               panel_bar->get_component<Slider>()->value() > 0.0f;
    }

private:
    static void build(SceneBuilder& b) {
        SceneObject& holder = b.object("Level Selection");
        auto& selection = holder.add_component<LevelSelection>();
        auto& pages = holder.add_component<LevelSelection_new>();
        selection.PlayableLevels = kLevels;
        SceneObject& overlay = b.object("Level Loading");
        auto& panel = overlay.add_component<loadingManager>();
        panel.LoadingTime = kEndlessSeconds;
        auto& bar = b.object("Level Loading Bar", &overlay).add_component<Slider>();
        panel.loadingSlider = bar;
        selection.LoadingScreen = overlay;
        selection.FillBar = bar;
        auto& dots = overlay.add_component<loadingDots>();
        for (int i = 0; i < 5; ++i)
            dots.AllDots.push_back(b.object("Dot", &overlay));
        for (int i = 0; i < kLevels; ++i) {
            SceneObject& card = b.object("Card");
            selection.LevelButtons.push_back(b.object("Button", &card).add_component<Button>());
            selection.alllevelsLocks.push_back(b.object("Lock", &card));
            selection.alllevelsimg.push_back(b.object("Picture", &card).add_component<Image>());
            pages.allLevelCards.push_back(card);
        }
        pages.Leftbtn = b.object("Left").add_component<Button>().object();
        pages.Rightbtn = b.object("Right").add_component<Button>().object();

        SceneObject& screen = b.object("Loading Screen");
        auto& fake = screen.add_component<FakeLoadingScript>();
        fake.maxLoadingTime = kEndlessSeconds;
        fake.bgImage = b.object("Background", &screen).add_component<Image>();
        for (const char* name : {"Sky", "City", "Night"})
            fake.arrayOfBg.push_back(std::make_shared<const Picture>(Picture{name}));
        fake.loadingSlider = b.object("Bar", &screen).add_component<Slider>();
        fake.mr_bannerObject = b.object("Placeholder", &screen);
    }

    bench::BenchContext bench_;
    World world_;
};

void BM_SelectionFrame(benchmark::State& state) {
    SelectionWorld world(static_cast<Loading>(state.range(0)));
    const bench::AllocationsSince counted;
    for (auto _ : state)
        world.step();
    bench::count_allocations_per_frame(state, counted);
}

BENCHMARK(BM_SelectionFrame)->ArgName("filling")->Arg(0)->Arg(1);

std::uint64_t steady_allocations(Loading loading) {
    SelectionWorld world(loading);
    const bench::AllocationsSince counted;
    for (int i = 0; i < kCheckedFrames; ++i)
        world.step();
    const std::uint64_t count = counted.count();
    if (loading == Loading::Filling && !world.bars_moved()) {
        std::fprintf(stderr, "FAILED: the loading bars did not fill, so nothing was measured\n");
        std::exit(1);
    }
    return count;
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_benchmarks(argc, argv)) return 1;

    bool allocated = false;
    for (Loading loading : {Loading::Still, Loading::Filling}) {
        const std::uint64_t count = steady_allocations(loading);
        std::printf(
            "steady level selection frames%s: %llu allocations in %d frames\n",
            loading == Loading::Filling ? " with the panel, its dots and a loading screen filling" : "",
            static_cast<unsigned long long>(count), kCheckedFrames);
        if (count > 0) allocated = true;
    }
    return bench::verdict(allocated, "a steady frame allocates on the heap");
}
