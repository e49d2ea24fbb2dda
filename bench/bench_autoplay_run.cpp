// The autoplay bot's cost: its look at a busy level each frame beside the frame it plays, and a whole
// autoplay run of the twelve levels from the splash, how many times faster than real time it goes, beside
// the same run replayed from its recording (the same frames with no bot deciding them). Exits non-zero
// when the bot does not win all twelve, since the figures would then measure another run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/autoplay_bot.h"
#include "app/headless_game.h"
#include "app/input_recording.h"
#include "app/replay_driver.h"
#include "platform/core/world.h"

#include "bench_folder.h"
#include "bench_run.h"

namespace hero_city {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::uint64_t kSeed = 1;
constexpr std::uint64_t kGameFrames = 60000;
constexpr int kWarmUpFrames = 240;  // into the level's play: the bot has found its first target

using bench::TemporaryFolder;

/// A quiet headless game straight in `level` with the bot playing, warmed up.
struct BotLevel {
    explicit BotLevel(int level) {
        HeadlessGameOptions options;
        options.data_folder = folder.path();
        options.seed = kSeed;
        options.start_level = level;
        options.quiet = true;
        options.max_frames = std::uint64_t{1} << 40;
        game = std::make_unique<HeadlessGame>(std::move(options), out, err);
        bot = make_autoplay_bot(kSeed);
        for (std::uint64_t i = 0; i < kWarmUpFrames; ++i)
            game->run_frame();
    }
    TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<HeadlessGame> game;
    std::unique_ptr<InputDriver> bot;
};

/// The bot's look at the world alone, on a level still in play after the warm-up: levels 8 (hero 1's
/// rescue: marked cars and craft from the air, then the flights to and fro), 9 (soldiers in the streets)
/// and 12 (craft, then the rescue's long swings).
void BM_BotLooksAndDecides(benchmark::State& state) {
    BotLevel run(static_cast<int>(state.range(0)));
    std::uint64_t frame = kWarmUpFrames;
    for (auto _ : state)
        benchmark::DoNotOptimize(run.bot->next_frame(run.game->world(), frame++));
}
BENCHMARK(BM_BotLooksAndDecides)->Arg(8)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

/// The yardstick: the world's own frame on the same level.
void BM_WorldStepOfTheSameLevel(benchmark::State& state) {
    BotLevel run(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(run.game->world().step(kFrameSeconds));
}
BENCHMARK(BM_WorldStepOfTheSameLevel)->Arg(8)->Arg(9)->Arg(12)->Unit(benchmark::kMicrosecond);

struct WholeRun {
    std::string account;
    double seconds = 0.0;  // real time the run took
    int exit_code = -1;
};

WholeRun whole_run(std::unique_ptr<InputDriver> driver, const std::string& record_path) {
    TemporaryFolder folder;
    HeadlessGameOptions options;
    options.data_folder = folder.path();
    options.seed = kSeed;
    options.max_frames = kGameFrames;
    options.quiet = true;
    options.record_path = record_path;
    options.driver = std::move(driver);
    std::ostringstream out;
    std::ostringstream err;
    WholeRun run;
    const Clock::time_point start = Clock::now();
    run.exit_code = run_headless_game(std::move(options), out, err);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.account = out.str();
    return run;
}

/// Game seconds the account's summary gives: "run: N frames (S s of game time)".
double game_seconds(const std::string& account) {
    const std::size_t at = account.find(" frames (", account.find("run: "));
    return at == std::string::npos ? 0.0 : std::stod(account.substr(at + 9));
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    TemporaryFolder recordings;
    const std::string record_path = recordings.path() + "/autoplay.txt";
    const WholeRun played = whole_run(make_autoplay_bot(kSeed), record_path);
    if (played.exit_code != 0 || played.account.find(", 12 won, 0 lost;") == std::string::npos) {
        std::fprintf(stderr, "FAILED: the autoplay run did not win the twelve levels:\n%s",
                     played.account.c_str());
        return 1;
    }
    Result<InputRecording> recording = InputRecording::load(record_path);
    if (!recording.ok()) {
        std::fprintf(stderr, "FAILED: the run's recording does not read back: %s\n",
                     recording.error().c_str());
        return 1;
    }
    const WholeRun replayed = whole_run(std::make_unique<ReplayDriver>(std::move(recording).value()), "");
    const double game = game_seconds(played.account);
    std::printf(
        "whole autoplay run of the twelve levels: %.0f s of game time in %.2f s, %.0f times faster "
        "than real time (goal >= 100)\n",
        game, played.seconds, game / played.seconds);
    std::printf(
        "the same run replayed without the bot: %.2f s, %.0f times faster than real time; the bot's "
        "share of the run %.0f%%\n",
        replayed.seconds, game / replayed.seconds,
        100.0 * (played.seconds - replayed.seconds) / played.seconds);
    return bench::verdict(replayed.account != played.account, "the replay's account differs from the run's");
}
