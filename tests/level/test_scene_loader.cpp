// The level controller's way out of the scene: an installed loader takes the scene's name; without
// one the scene loads at once.
#include "level/scene_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/gameplay_fixture.h"

namespace hero_city {
namespace {

class RecordingLoader final : public SceneLoader {
public:
    void LoadScene(World& /*world*/, const std::string& sceneName) override { asked.push_back(sceneName); }
    std::vector<std::string> asked;
};

TEST(SceneLoader, AnInstalledLoaderGetsEveryNavigationInsteadOfADirectLoad) {
    GameplayFixture f;
    const GameController* first = &f.controller();
    auto loader = std::make_shared<RecordingLoader>();
    SceneLoader::install(loader);
    f.controller().RetryLevel();
    f.controller().NextLevel();
    f.controller().MainMenu();
    EXPECT_EQ(loader->asked, (std::vector<std::string>{"GamePlay", "LevelSelection", "MainMenu"}));
    f.step_frames(1);
    EXPECT_EQ(f.world().scene_name(), "GamePlay");
    EXPECT_EQ(&f.controller(), first);  // no load happened

    SceneLoader::install(nullptr);
    f.controller().MainMenu();
    f.step_frames(1);
    EXPECT_EQ(f.world().scene_name(), "MainMenu");
}

TEST(SceneLoader, TheFallbackOfALevelThatCannotStartGoesThroughTheLoaderToo) {
    auto loader = std::make_shared<RecordingLoader>();
    GameplayFixture f({.level = 9, .author = [loader](AuthoredGameplay&) { SceneLoader::install(loader); }});
    EXPECT_EQ(loader->asked, std::vector<std::string>{"LevelSelection"});
}

}  // namespace
}  // namespace hero_city
