// The two random-sky scripts: the sky drawn from every candidate, the last one included, a single
// candidate always taken, and an empty list or an unassigned candidate reported with the sky kept.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "missions/random_sky_box.h"
#include "missions/random_sky_boxes.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

MaterialRef sky(std::string name) { return std::make_shared<const Material>(Material{std::move(name)}); }

/// What differs between the two scripts: the list's field and its name in the messages.
template <class Script>
struct SkyScript;
template <>
struct SkyScript<RandomSkyBoxes> {
    static std::vector<MaterialRef>& list(RandomSkyBoxes& s) { return s.Skyboxes; }
    static constexpr const char* kField = "Skyboxes";
};
template <>
struct SkyScript<RandomSkyBox> {
    static std::vector<MaterialRef>& list(RandomSkyBox& s) { return s.skyboxes; }
    static constexpr const char* kField = "skyboxes";
};

template <class Script>
class RandomSky : public ::testing::Test {
protected:
    /// Loads a scene whose "Sky" object carries the script with `skies`; the scene's own sky before
    /// the script runs is "Authored".
    void load(std::vector<MaterialRef> skies) {
        w.render_settings().set_skybox(authored);
        w.load_scene("GamePlay", [skies](SceneBuilder& b) {
            SkyScript<Script>::list(b.object("Sky").add_component<Script>()) = skies;
        });
    }
    std::string sky_name() {
        const MaterialRef s = w.render_settings().skybox();
        return s != nullptr ? s->name : "<none>";
    }
    TestWorld w;
    MaterialRef authored = sky("Authored");
};

using SkyScripts = ::testing::Types<RandomSkyBoxes, RandomSkyBox>;
TYPED_TEST_SUITE(RandomSky, SkyScripts);

TYPED_TEST(RandomSky, DrawsFromEveryCandidateTheLastIncluded) {
    const std::vector<MaterialRef> skies{sky("Dawn"), sky("Noon"), sky("Dusk")};
    std::set<std::string> drawn;
    for (int visit = 0; visit < 60; ++visit) {
        this->load(skies);
        drawn.insert(this->sky_name());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Dawn", "Noon", "Dusk"}));
    EXPECT_TRUE(this->w.log_texts(LogLevel::Error).empty());
}

TYPED_TEST(RandomSky, ASingleCandidateIsAlwaysTaken) {
    for (int visit = 0; visit < 5; ++visit) {
        this->load({sky("Night")});
        EXPECT_EQ(this->sky_name(), "Night");
    }
}

TYPED_TEST(RandomSky, MissingSkiesAreReportedAndTheScenesSkyKept) {
    const std::string field = SkyScript<TypeParam>::kField;
    struct Case {
        std::vector<MaterialRef> skies;
        std::string error;
        const char* why;
    } const cases[] = {
        {{}, "No " + field + " have been assigned in the inspector !", "an empty list"},
        {{nullptr},
         field + " at Index->0 has not been assigned in the inspector !",
         "an unassigned candidate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        this->w.log().clear();
        this->load(c.skies);
        EXPECT_EQ(this->sky_name(), "Authored");
        EXPECT_EQ(this->w.log_texts(LogLevel::Error), std::vector<std::string>{c.error});
    }
}

TEST(RandomSkyBox, ChangeMySkyboxDrawsAgainOnRequest) {
    TestWorld w;
    w.load_scene("GamePlay", [](SceneBuilder& b) {
        b.object("Sky").add_component<RandomSkyBox>().skyboxes = {sky("Dawn"), sky("Noon"), sky("Dusk")};
    });
    auto& script = *w.find("Sky")->get_component<RandomSkyBox>();
    for (int i = 0; i < 30; ++i)
        script.ChangeMySkybox();
    std::set<std::string> drawn;
    for (const MaterialRef& m : w.render_settings().skies_set())
        drawn.insert(m->name);
    EXPECT_EQ(w.render_settings().skies_set().size(), 31u) << "one at start, one per request";
    EXPECT_EQ(drawn, (std::set<std::string>{"Dawn", "Noon", "Dusk"}));
}

}  // namespace
}  // namespace hero_city
