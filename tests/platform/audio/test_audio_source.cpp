// Audio sources: play on activation, restart, one-shots, pause and stop, priority, what events
// carry; and copies of objects with sources and buttons.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Entries = std::vector<std::string>;

// Each call makes a separate clip, even for a name already used, so comparing references tells
// clips apart where comparing names would not.
AudioClipRef make_clip(std::string name) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), 2.0f});
}

// Has no default case, so a compiler that checks enum switches can point out a kind added later.
// The final return covers a value outside the enum.
const char* kind_name(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "Play";
        case AudioEventKind::Pause:
            return "Pause";
        case AudioEventKind::Stop:
            return "Stop";
        case AudioEventKind::OneShot:
            return "OneShot";
    }
    return "?";
}

/// Recorded events as "<kind> <object> <clip>", oldest first; then forgets them.
Entries take_events(TestWorld& w) {
    Entries out;
    for (const AudioEvent& e : w.audio().events())
        out.push_back(std::string(kind_name(e.kind)) + " " + std::string(e.object_name) + " " +
                      (e.clip != nullptr ? e.clip->name : "<none>"));
    // Each call therefore returns only what was sent since the one before. Many tests call it
    // first just to drop the "Play Music Theme" from loading.
    w.audio().clear();
    return out;
}

/// "Speakers" holds "Music", whose source plays "Theme" on activation; "Radio" has a source that
/// does not; "Horn" starts inactive with a source that plays "Honk" on activation.
class AudioSources : public ::testing::Test {
public:  // the case tables' changes reach the scene through the fixture
    void SetUp() override {
        w.load_scene("Street", [this](SceneBuilder& b) {
            // Gives "Music" a parent, so a test can silence it through the hierarchy without
            // touching its own object.
            speakers = &b.object("Speakers");
            music = &b.object("Music", speakers).add_component<AudioSource>();
            music->clip = theme;
            music->playOnAwake = true;
            radio = &b.object("Radio").add_component<AudioSource>();
            radio->clip = theme;
            SceneObject& horn_object = b.object("Horn");
            // Switched off before the source is added, so "Honk" stays silent at load although
            // playOnAwake is set.
            horn_object.set_active(false);
            horn = &horn_object.add_component<AudioSource>();
            horn->clip = honk;
            horn->playOnAwake = true;
        });
    }
    // The clips are built with the fixture, before SetUp hands them to the sources.
    AudioClipRef theme = make_clip("Theme");
    AudioClipRef honk = make_clip("Honk");
    AudioClipRef hit = make_clip("Hit");
    TestWorld w;
    SceneObject* speakers = nullptr;
    AudioSource* music = nullptr;
    AudioSource* radio = nullptr;
    AudioSource* horn = nullptr;
};

struct ActivationCase {
    const char* why;
    std::function<void(AudioSources&)> change;
    Entries events;
};

TEST_F(AudioSources, PlayOnActivationFollowsTheActiveHierarchy) {
    EXPECT_EQ(take_events(w), (Entries{"Play Music Theme"})) << "only the active source plays at load";
    EXPECT_TRUE(music->is_playing());
    EXPECT_FALSE(horn->is_playing());

    // Each change builds on the one before it.
    const ActivationCase cases[] = {
        {"object deactivated",
         [](AudioSources& t) { t.music->object().set_active(false); },
         {"Stop Music Theme"}},
        {"deactivated again", [](AudioSources& t) { t.music->object().set_active(false); }, {}},
        {"object activated",
         [](AudioSources& t) { t.music->object().set_active(true); },
         {"Play Music Theme"}},
        {"parent deactivated", [](AudioSources& t) { t.speakers->set_active(false); }, {"Stop Music Theme"}},
        {"parent activated", [](AudioSources& t) { t.speakers->set_active(true); }, {"Play Music Theme"}},
        {"source disabled", [](AudioSources& t) { t.music->set_enabled(false); }, {"Stop Music Theme"}},
        {"source enabled", [](AudioSources& t) { t.music->set_enabled(true); }, {"Play Music Theme"}},
        {"inactive at load, activated later",
         [](AudioSources& t) { t.horn->object().set_active(true); },
         {"Play Horn Honk"}},
        {"no play on activation: activation plays nothing",
         [](AudioSources& t) {
             t.radio->object().set_active(false);
             t.radio->object().set_active(true);
         },
         {}},
        {"no play on activation: a played clip stops on deactivation",
         [](AudioSources& t) {
             // The case before left Radio active again, so this explicit play is accepted; its
             // stop then comes from the deactivation alone.
             t.radio->play();
             t.radio->object().set_active(false);
         },
         {"Play Radio Theme", "Stop Radio Theme"}},
        {"destroyed while playing",
         [](AudioSources& t) {
             // Needs Horn still playing from its activation three cases earlier. A frame is run
             // before the events are read, and destruction must produce the same "Stop" as
             // deactivation.
             t.w.world().destroy(t.horn->object());
             t.w.step_frames(1);
         },
         {"Stop Horn Honk"}},
    };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(c.why);
        c.change(*this);
        EXPECT_EQ(take_events(w), c.events);
    }
    // Music was last switched back on by "source enabled", and the cases after that touch only
    // Horn and Radio.
    EXPECT_TRUE(music->is_playing());
    EXPECT_FALSE(radio->is_playing());
}

TEST_F(AudioSources, PlayOnAPlayingSourceRestartsIt) {
    ASSERT_TRUE(music->is_playing());
    music->play();
    // The first event is from loading, the second from the call. A restart sends a second "Play"
    // with no "Stop" between them.
    EXPECT_EQ(take_events(w), (Entries{"Play Music Theme", "Play Music Theme"}));
    EXPECT_TRUE(music->is_playing());
}

TEST_F(AudioSources, OnlyAPlayOfALoopingSourceAsksTheOutputToLoop) {
    take_events(w);
    radio->loop = true;
    radio->play();
    radio->play_one_shot(hit);
    radio->pause();
    music->play();
    // Refers to the live list, so take_events, which clears it, must not be called while this is
    // in use.
    const std::vector<AudioEvent>& events = w.audio().events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_TRUE(events[0].loop) << "the looping source's clip";
    EXPECT_FALSE(events[1].loop) << "a one-shot plays once even on a looping source";
    EXPECT_FALSE(events[2].loop) << "a pause is no play";
    EXPECT_FALSE(events[3].loop) << "a source that does not loop";
}

TEST_F(AudioSources, OneShotsOverlapAndInterruptNothing) {
    take_events(w);
    music->play_one_shot(hit);
    music->play_one_shot(hit);
    // A null clip is ignored: four calls, three events.
    music->play_one_shot(nullptr);
    radio->play_one_shot(honk);
    EXPECT_EQ(take_events(w), (Entries{"OneShot Music Hit", "OneShot Music Hit", "OneShot Radio Honk"}));
    EXPECT_TRUE(music->is_playing()) << "the own clip goes on under one-shots";
    EXPECT_FALSE(radio->is_playing()) << "a one-shot is not the source's own clip";

    music->stop();
    // Radio played only a one-shot, which is not its own clip, so this stop has nothing to end and
    // sends no event.
    radio->stop();
    EXPECT_EQ(take_events(w), (Entries{"Stop Music Theme"})) << "stop ends the own clip only";
}

TEST_F(AudioSources, ClipsAtAPointBelongToNoSourceAndSurviveEverySource) {
    take_events(w);
    AudioSource::play_clip_at_point(hit, Vec3{1, 2, 3});
    // A null clip sends nothing here either, so the count below is two and not three.
    AudioSource::play_clip_at_point(nullptr, Vec3{});
    speakers->set_active(false);
    ASSERT_EQ(w.audio().events().size(), 2u) << "the clip at the point, then the music stopping";
    const AudioEvent& at_point = w.audio().events()[0];
    EXPECT_EQ(at_point.kind, AudioEventKind::OneShot);
    EXPECT_TRUE(at_point.at_point);
    EXPECT_EQ(at_point.position, (Vec3{1, 2, 3}));
    EXPECT_EQ(at_point.object_name, "");
    // Zero marks an event that belongs to no source.
    EXPECT_EQ(at_point.source, 0u);
    ASSERT_NE(at_point.clip, nullptr);
    EXPECT_EQ(at_point.clip->name, "Hit");
    EXPECT_FALSE(w.audio().events()[1].at_point) << "a source's own events are not at a point";
    EXPECT_EQ(take_events(w), (Entries{"OneShot  Hit", "Stop Music Theme"}));
}

TEST_F(AudioSources, PauseAndStopActOnlyOnAPlayingClip) {
    take_events(w);
    radio->stop();
    radio->pause();
    EXPECT_EQ(take_events(w), Entries{});

    radio->play();
    radio->pause();
    EXPECT_FALSE(radio->is_playing());
    // A paused clip no longer counts as playing, so neither this second pause nor the stop after
    // it sends an event.
    radio->pause();
    radio->stop();
    EXPECT_EQ(take_events(w), (Entries{"Play Radio Theme", "Pause Radio Theme"}));

    radio->play();
    radio->stop();
    radio->stop();
    EXPECT_EQ(take_events(w), (Entries{"Play Radio Theme", "Stop Radio Theme"}));
}

TEST_F(AudioSources, InactiveOrClipLessSourcesPlayNothing) {
    take_events(w);
    horn->play();
    horn->play_one_shot(hit);
    // Disabling a playing source sends its own "Stop", so the events are dropped again before the
    // refused play is tested.
    music->set_enabled(false);
    take_events(w);
    music->play();
    EXPECT_EQ(take_events(w), Entries{});
    EXPECT_FALSE(horn->is_playing());
    EXPECT_FALSE(music->is_playing());
    // One warning per refused call, in call order: Horn's play, Horn's one-shot, then Music's
    // play.
    EXPECT_EQ(w.log_texts(LogLevel::Warning),
              (Entries{"Sound not played: the audio source on 'Horn' is not active",
                       "Sound not played: the audio source on 'Horn' is not active",
                       "Sound not played: the audio source on 'Music' is not active"}));

    // Radio is active, so here it is the missing clip alone that keeps it silent.
    radio->clip = nullptr;
    radio->play();
    EXPECT_EQ(take_events(w), Entries{});
    EXPECT_FALSE(radio->is_playing());
}

TEST_F(AudioSources, PriorityIsKeptInZeroTo256) {
    struct PriorityCase {
        int given;
        int kept;
    };
    // Values just outside the range move to the nearest end, -1 to 0 and 257 to 256. The int
    // limits show that the clamping itself does not overflow.
    const PriorityCase cases[] = {{-1, 0},    {INT_MIN, 0}, {0, 0},        {40, 40},
                                  {256, 256}, {257, 256},   {INT_MAX, 256}};
    for (const PriorityCase& c : cases) {
        SCOPED_TRACE(c.given);
        radio->set_priority(c.given);
        EXPECT_EQ(radio->priority, c.kept);
    }
    // Writing the field bypasses set_priority, so the limit must be applied again when the event
    // is sent: 999 goes out as 256.
    radio->priority = 999;  // an author's value straight into the field
    radio->play();
    // Calling back() on an empty list is undefined, so the test stops here if nothing was played.
    ASSERT_FALSE(w.audio().events().empty());
    EXPECT_EQ(w.audio().events().back().priority, 256);
}

TEST_F(AudioSources, EventsCarryTheObjectNameNowAndTheClipTheyAreAbout) {
    take_events(w);
    radio->play();
    radio->object().set_name("Car Radio");
    radio->clip = honk;  // the next play's clip; what plays now is still "Theme"
    radio->play_one_shot(hit);
    // Still reports "Theme", since the source remembers the clip it started. The play after it
    // picks up "Honk" from the start instead of resuming the paused clip.
    radio->pause();
    radio->play();
    radio->stop();
    EXPECT_EQ(take_events(w), (Entries{"Play Radio Theme", "OneShot Car Radio Hit", "Pause Car Radio Theme",
                                       "Play Car Radio Honk", "Stop Car Radio Honk"}));
}

TEST_F(AudioSources, EachEventKeepsTheNameItWasSentWithThroughLaterRenames) {
    take_events(w);
    // Around the length that still fits inline, and names long enough to share one block.
    const std::string names[] = {"Soldier Voice 01",
                                 "Soldier Voice 1",
                                 "Soldier Voice 02",
                                 "",
                                 "Radio",
                                 "Soldier Rifleman On The Roof Voice",
                                 "Soldier Voice 02"};
    Entries expected;
    for (const std::string& name : names) {
        radio->object().set_name(name);
        radio->play_one_shot(hit);
        expected.push_back("OneShot " + name + " Hit");
    }
    // Read only after the last rename, so an event that merely pointed at the object's current
    // name would show "Soldier Voice 02" throughout. That name is used twice, with others in
    // between.
    EXPECT_EQ(take_events(w), expected);
}

TEST_F(AudioSources, EventsTellApartSourcesOnObjectsOfOneName) {
    take_events(w);
    // Radio does not play on activation, so making the copies sends nothing and the three events
    // below come from the calls alone.
    AudioSource& first = *w.world().instantiate(radio->object(), {}, {}).get_component<AudioSource>();
    AudioSource& second = *w.world().instantiate(radio->object(), {}, {}).get_component<AudioSource>();
    first.play();
    second.play();
    first.object().set_active(false);
    const std::vector<AudioEvent> events = w.audio().events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].object_name, events[1].object_name);
    // Both copies carry the same object name, so the source number is the only thing here that
    // tells their events apart.
    EXPECT_NE(events[0].source, events[1].source);
    EXPECT_EQ(events[2].kind, AudioEventKind::Stop);
    EXPECT_EQ(events[2].source, events[0].source) << "the stop is the first copy's";
}

/// A button's action target: counts its calls and keeps the last argument.
class Counter final : public Component {
public:
    int calls = 0;
    int last_argument = 0;
    void tap() { ++calls; }
    // The argument is the one fixed when the action was bound, so 7 must arrive here; tap() leaves
    // last_argument as it was.
    void tap_with(int argument) {
        ++calls;
        last_argument = argument;
    }
};

TEST(CopiedWidgetsAndSources, KeepTheirFieldsAndActionsReachTheCopysOwnParts) {
    TestWorld w;
    AudioClipRef siren = make_clip("Siren");
    AudioSource* source = nullptr;
    Button* button = nullptr;
    Counter* inner = nullptr;
    Counter* outer = nullptr;
    w.load_scene("Street", [&](SceneBuilder& b) {
        outer = &b.object("Hud").add_component<Counter>();
        SceneObject& car = b.object("PoliceCar");
        inner = &b.object("Lights", &car).add_component<Counter>();
        source = &car.add_component<AudioSource>();
        source->clip = siren;
        source->playOnAwake = true;
        source->loop = true;
        source->priority = 40;
        button = &car.add_component<Button>();
        button->interactable = false;
        // One target lies inside the car's tree and one outside it, because copying has to treat
        // the two differently.
        button->onClick = {ButtonAction::bind(*inner, &Counter::tap_with, 7),
                           ButtonAction::bind(*outer, &Counter::tap)};
    });
    // Drops the original's "Play" from loading, so the event read after copying can only be the
    // copy's.
    w.audio().clear();

    SceneObject& copy = w.world().instantiate(source->object(), {5, 0, 0}, {});
    AudioSource& copied_source = *copy.get_component<AudioSource>();
    EXPECT_EQ(copied_source.clip, siren);
    EXPECT_TRUE(copied_source.playOnAwake);
    EXPECT_TRUE(copied_source.loop);
    EXPECT_EQ(copied_source.priority, 40);
    EXPECT_EQ(take_events(w), (Entries{"Play PoliceCar Siren"})) << "the copy plays on its activation";
    EXPECT_TRUE(copied_source.is_playing());

    Button& copied_button = *copy.get_component<Button>();
    Counter* copied_inner = copy.find_child("Lights")->get_component<Counter>();
    EXPECT_FALSE(copied_button.interactable);
    ASSERT_EQ(copied_button.onClick.size(), 2u);
    EXPECT_EQ(copied_button.onClick[0].target.get(), copied_inner) << "inside the tree: the copy's part";
    EXPECT_EQ(copied_button.onClick[0].argument, 7);
    EXPECT_EQ(copied_button.onClick[1].target.get(), outer) << "outside the tree: unchanged";

    // The button was authored as not interactable to show that the field is copied; it is switched
    // on for the copy so that the click can act.
    copied_button.interactable = true;
    w.widget_input().click(copied_button);
    w.step_frames(1);
    EXPECT_EQ(copied_inner->calls, 1);
    EXPECT_EQ(copied_inner->last_argument, 7);
    // Had the copy kept the original's target, this count would be 1 and copied_inner's 0. The
    // outer counter is shared, so it gets the click through the second action.
    EXPECT_EQ(inner->calls, 0);
    EXPECT_EQ(outer->calls, 1);
}

}  // namespace
}  // namespace hero_city
