// hero-city: command line, data folder, and the run.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/ads_demo.h"
#include "app/headless_boot.h"

int main(int argc, char** argv) {
    CLI::App app{"Hero City: a superhero city game of twelve missions"};
    bool headless = false;
    std::string data_dir;
    std::uint64_t seed = 1;
    app.add_flag("--headless", headless, "Run with no window at a fixed step and print what happens");
    CLI::Option* data_dir_option = app.add_option(
        "--data-dir", data_dir, "Folder of the save file and preferences (default: the XDG data folder)");
    app.add_option("--seed", seed, "Seed of the random source");
    bool ads_demo = false;
    app.add_flag("--ads-demo", ads_demo,
                 "Run a short headless world of ads on the simulated network and print it");
    CLI11_PARSE(app, argc, argv);

    if (ads_demo) return hero_city::run_ads_demo(std::cout);

    if (!headless) {
        std::cerr << "hero-city: this build has no window yet; run it with --headless\n";
        return 2;
    }
    const std::optional<std::string> given =
        data_dir_option->count() > 0 ? std::optional<std::string>(data_dir) : std::nullopt;
    const auto folder =
        hero_city::prepare_data_folder(given, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder.ok()) {
        std::cerr << "hero-city: " << folder.error() << "\n";
        return 2;
    }
    return hero_city::run_headless(hero_city::HeadlessOptions{folder.value(), seed}, std::cout);
}
