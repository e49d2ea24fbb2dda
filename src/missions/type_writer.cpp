// The twelve level briefings and the letter sound.
#include "missions/type_writer.h"

#include <array>

#include "level/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"

namespace hero_city {

namespace {

/// Level n's briefing is element n - 1. Leading and trailing blanks are part of the texts.
constexpr std::array<std::string_view, 12> kBriefings = {
    "You got power to free your super hero fellows. Free them from the evil force",
    "An emergency situation being reported. Enemies surrounded important buildings. Free those buildings",
    "An external force landed in the nearby town. Inhabitants need your help. Save them from aliens!!!",
    "Alien Block the Road traffic go and kills",
    "some enemies being seen to abduct the airplanes and other air crafts airplane or helicopter being "
    "abducted and seen surrounded by flying enemies free the crafts at top roof sides of buildings by "
    "attacking those enemies",
    "Enemies delivering evil cards to aliens, find the vehicles carrying cards and destroy the rides",
    "External powers are trying to take your fellows, Stop the spaceship and destroy it after getting free "
    "your fellow.",
    "  Free Citzen from the evil force they are taking them in the Sea",
    "Naja!! Some gangster landed in the nearby town. Inhabitants need your help",
    " Pick the people and drop them at safe point thire are Enemies in the city.",
    " Some Gangster are walking On the Road freely go and shoot them",
    " Alien SpaceShip flying Over the City and go and shoot down the Alien spaceship ",
};

/// The briefing of `level`; empty for a level outside 1 to 12.
std::string_view briefing(int level) {
    if (level < 1 || level > static_cast<int>(kBriefings.size())) return {};
    return kBriefings[static_cast<std::size_t>(level - 1)];
}

}  // namespace

void TypeWriter::start() {
    // Said once here rather than at every letter: the letters still type, silently.
    if (sound != nullptr && get_component<AudioSource>() == nullptr)
        log().error("No audio source has been found on ", object().name(), " for the sound of TypeWriter !");
    LetterTyper::start();
}

std::string TypeWriter::choose_message() const {
    return std::string(briefing(GameManager::Instance().CurrentLevel));
}

void TypeWriter::on_letter_typed() {
    if (sound == nullptr) return;
    if (AudioSource* source = get_component<AudioSource>()) source->play_one_shot(sound);
}

}  // namespace hero_city
