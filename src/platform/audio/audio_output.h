// Where audio sources send what they play: the speaker in a desktop run, a recorder in headless ones.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/core/shared_text.h"
#include "platform/services/assets.h"

namespace hero_city {

enum class AudioEventKind {
    Play,     ///< the source's own clip starts from the beginning
    Pause,    ///< the source's own clip pauses where it is
    Stop,     ///< the source's own clip stops
    OneShot,  ///< a clip plays once over whatever the source plays, or at a world point
};

/// One thing a source did. `object_name` is the source's object's name at that moment, shared with
/// the source so that a voice heard many times a second copies no text; `clip` is the clip the event
/// is about (for Pause and Stop, the one that was playing).
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    SharedText object_name;
    AudioClipRef clip;
    int priority = 128;
    /// The source's creation serial: copies of one template share a name, so an output tells the
    /// sources apart by this when it pauses or stops one.
    std::uint64_t source = 0;
    /// A one-shot tied to no source: heard from `position` (world units), `object_name` empty and
    /// `source` 0.
    bool at_point = false;
    Vec3 position;
    /// For Play: the clip starts again from the beginning each time it ends.
    bool loop = false;
};

/// Owned by the process context. Events arrive on the main thread, in the order they happen.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void on_event(const AudioEvent& event) = 0;
};

}  // namespace hero_city
