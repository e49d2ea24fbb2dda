// Stand-ins for the soldier-AI kit's awareness, brain and sound that write every call the game makes
// into a shared trace, for tests of how the game's soldier health drives the kit.
#pragma once
#include "platform/kits/soldier_awareness.h"
#include "platform/kits/soldier_brain.h"
#include "platform/kits/soldier_sound.h"
#include "support/hook_trace.h"

namespace hero_city {

/// Entries read "<part>.<call>": "awareness.look all around", "brain.check to dodge", "brain.stagger",
/// "brain.die", "brain.fire from cover on" / "off", "sound.suppressed", "sound.damaged". Asking the
/// brain whether it is in cover is not written. The trace must outlive the parts' last calls.
inline void note_call(HookTrace* trace, const char* part, const char* call) {
    if (trace != nullptr) trace->add(part, call);
}

class NotingAwareness final : public SoldierAwareness {
public:
    HookTrace* trace = nullptr;
    void look_all_around() override { note_call(trace, "awareness", "look all around"); }
};

class NotingBrain final : public SoldierBrain {
public:
    HookTrace* trace = nullptr;
    bool cover = false;  ///< what `in_cover` answers

    void check_to_dodge() override { note_call(trace, "brain", "check to dodge"); }
    bool in_cover() const override { return cover; }
    void stagger() override { note_call(trace, "brain", "stagger"); }
    void die() override { note_call(trace, "brain", "die"); }
    bool fire_from_cover() const override { return fires_; }
    void set_fire_from_cover(bool fires) override {
        fires_ = fires;
        note_call(trace, "brain", fires ? "fire from cover on" : "fire from cover off");
    }

private:
    bool fires_ = true;
};

class NotingSound final : public SoldierSound {
public:
    HookTrace* trace = nullptr;
    void play_suppressed_sound() override { note_call(trace, "sound", "suppressed"); }
    void play_damaged_sound() override { note_call(trace, "sound", "damaged"); }
};

}  // namespace hero_city
