// The personalised-ads switch.
#include "frontend/consent_toggle.h"

#include "ads/ad_manager.h"

namespace hero_city {

// Keeps no copy of the consent: the caption is rewritten from the ad manager's stored value on
// each enable and after each flip.
void ConsentToggle::on_enable() { show(); }

void ConsentToggle::Toggle() {
    Quorvane::AdManager::SetGDPRConsent(!Quorvane::AdManager::IsGDPRConsentGiven());
    show();
}

void ConsentToggle::show() {
    if (TextLabel* label = caption.get())
        label->text = Quorvane::AdManager::IsGDPRConsentGiven() ? onText : offText;
}

}  // namespace hero_city
