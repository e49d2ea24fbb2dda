// The bot's frame: notice a new scene, then hand the frame to the menus' plan or the level's.
#include "app/autoplay_bot.h"

#include <random>

#include "app/bot_senses.h"
#include "app/level_plan.h"
#include "app/menu_plan.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr char kGameplayScene[] = "GamePlay";

/// Keeps the plans to the scene they began in: a retry builds "GamePlay" afresh under the same name,
/// so a scene is known by one of its own objects, which goes with it.
class AutoplayBot final : public InputDriver {
public:
    explicit AutoplayBot(std::uint64_t seed) : random_(seed) {}

    FrameInput next_frame(const World& world, std::uint64_t frame) override {
        (void)frame;
        FrameInput input;
        if (!same_scene(world)) {
            menus_.forget();
            level_.forget();
        }
        const BotSenses senses(world);
        if (world.scene_name() == kGameplayScene)
            level_.act(senses, input, random_);
        else
            menus_.act(senses, world.scene_name(), input);
        return input;
    }

private:
    bool same_scene(const World& world) {
        if (marker_ && world.scene_name() == scene_) return true;
        scene_ = world.scene_name();
        marker_.reset();
        for (SceneObject* o : world.all_objects())
            if (o->parent() == nullptr && !o->survives_scene_loads() && !o->doomed()) {
                marker_ = WeakRef<SceneObject>(o);
                break;
            }
        return false;
    }

    std::mt19937_64 random_;
    std::string scene_;
    WeakRef<SceneObject> marker_;
    MenuPlan menus_;
    LevelPlan level_;
};

}  // namespace

std::unique_ptr<InputDriver> make_autoplay_bot(std::uint64_t seed) {
    return std::make_unique<AutoplayBot>(seed);
}

}  // namespace hero_city
