// Reading the window's player into frames of input.
#include "app/player_driver.h"

#include <utility>

#include "app/headless_game.h"
#include "kits/input/action_map.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace hero_city {

std::string object_path(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* at = object.parent(); at != nullptr; at = at->parent())
        path = at->name() + "/" + path;
    return path;
}

void PlayerDriver::clicked(const std::vector<WeakRef<Button>>& buttons) {
    for (const WeakRef<Button>& ref : buttons)
        if (const Button* button = ref.get()) clicks_.push_back(object_path(button->object()));
}

FrameInput PlayerDriver::next_frame(const World& world, std::uint64_t) {
    keys_.advance();
    FrameInput input;
    input.clicks = std::exchange(clicks_, {});
    input.touches = std::exchange(touches_, {});
    const ActionMap* actions = ActionMap::of(world);
    if (actions == nullptr) return input;
    for (std::size_t i = 0; i < kActionCount; ++i)
        input.held[i] = keys_.key(actions->keys.buttons[i]);
    input.move = actions->keyboard_move(keys_);
    // A recorded run steps at the fixed rate, so the arrow keys turn the view by one fixed step a frame.
    input.turn = actions->keyboard_look(keys_, HeadlessGame::kFixedFrameSeconds);
    return input;
}

}  // namespace hero_city
