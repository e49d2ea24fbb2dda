// The typing both briefing scripts share: a chosen message written into a label one letter at a time.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/services/assets.h"
#include "platform/ui/text_label.h"

namespace hero_city {

/// Types `message` into the text label on its own object when the object first starts, one
/// character per step, in game time. The text is chosen once, at start; hiding the object stops the
/// typing for good, since start never runs again.
class LetterTyper : public Component {
public:
    float letterPause = 1.0f;     ///< authored: game seconds of pause after each typed character
    AudioClipRef sound;           ///< authored: the letter sound; none = silent
    std::string message;          ///< chosen at start; empty = no text chosen, nothing is typed
    WeakRef<TextLabel> textComp;  ///< the label on the same object, looked up at start

    template <class V>
    void visit_fields(V& v) {
        v(letterPause, "letterPause");
        v(sound, "sound");
        v(message, "message");
        v(textComp, "textComp");
    }

    /// The typing routine. Copies `message` at its first step, then for each character appends it to
    /// whatever the label shows by then, waits one frame and `letterPause` game seconds; logs "call"
    /// after the last one. With no message it ends at once, silently.
    Routine TypeText();

protected:
    void start() override;

    /// The script's own name, for log lines about its object.
    virtual std::string_view script_name() const = 0;
    /// The text to type; empty when none fits.
    virtual std::string choose_message() const = 0;
    /// Runs right after each character is shown.
    virtual void on_letter_typed() {}
};

}  // namespace hero_city
