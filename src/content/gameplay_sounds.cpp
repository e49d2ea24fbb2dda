#include "content/gameplay_sounds.h"

#include <memory>
#include <string>
#include <utility>

#include "level/game_controller.h"
#include "missions/gamemanager_hero.h"
#include "platform/audio/audio_source.h"

namespace hero_city {

namespace {

AudioClipRef clip(const char* name, float seconds) {
    return std::make_shared<const AudioClip>(AudioClip{name, seconds});
}

AudioSource& source(SceneBuilder& b, const char* name, SceneObject* parent, AudioClipRef sound, bool loop) {
    AudioSource& s = b.object(name, parent).add_component<AudioSource>();
    s.clip = std::move(sound);
    s.loop = loop;
    return s;
}

/// A source named after its clip.
AudioSource& source(SceneBuilder& b, const char* name, SceneObject* parent, float seconds, bool loop) {
    return source(b, name, parent, clip(name, seconds), loop);
}

}  // namespace

void GameplaySounds::build(SceneBuilder& b, GameController& c, gamemanager_hero& m) {
    b.object("SFXController");

    // The run's one music is the theme that survives from the splash; the level's own background loop
    // is the city around the hero, so two tunes never play at once.
    AudioSource& city = source(b, "BG Music", nullptr, clip("City Ambience", 120.0f), true);
    city.playOnAwake = true;
    c.SFX_Elements.BGMusicLoops = {city.object()};
    AudioSource& countdown = source(b, "CountDown", nullptr, 1.0f, true);
    countdown.playOnAwake = true;
    countdown.object().set_active(false);
    c.SFX_Elements.CountDown = countdown.object();
    c.SFX_Elements.LevelCompleteSFX = clip("Level Complete", 3.0f);
    c.SFX_Elements.LevelFailedSFX = clip("Level Failed", 3.0f);

    SceneObject& sounds = b.object("Mission Sounds");
    DataMembersAndMemberFunction& data = m.Obj_Datas;
    data.Lazer = source(b, "Beam Hum", &sounds, 2.0f, true);
    data.Fire = source(b, "Explosion", &sounds, 2.0f, false);
    data.TaskComplete = source(b, "Hero Freed", &sounds, 2.0f, false);
    data.FlingIronManSound = source(b, "Jet Flight", &sounds, 4.0f, true);
    data.CollectCoins = source(b, "Coins Chime", &sounds, 0.5f, false);
    data.startEngineSounds = source(b, "Jet Start", &sounds, 1.5f, false);
}

}  // namespace hero_city
