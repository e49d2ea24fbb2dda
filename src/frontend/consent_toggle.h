// The player's switch for personalised ads: flips the stored consent and says which way it stands.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/ui/text_label.h"

namespace hero_city {

/// Sits on a menu button whose click is bound to `Toggle`. The consent is the ad manager's "GDPR"
/// setting: it applies to the ad requests made after the change (and to the ads SDK's start if that
/// has not happened yet); ads already loaded stay as they were asked for.
class ConsentToggle final : public Component {
public:
    WeakRef<TextLabel> caption;  ///< authored: shows `onText` or `offText`; none = nothing shown
    std::string onText = "Personalised Ads: On";
    std::string offText = "Personalised Ads: Off";

    template <class V>
    void visit_fields(V& v) {
        v(caption, "caption");
        v(onText, "onText");
        v(offText, "offText");
    }

    /// Gives consent when it was not given, withdraws it when it was; then shows the new state.
    void Toggle();

protected:
    /// Shows the stored state each time the button appears, whatever changed it meanwhile.
    void on_enable() override;

private:
    void show();
};

}  // namespace hero_city
