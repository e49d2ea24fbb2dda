// A short headless run of the advertising layer over the simulated ad network, printed as it goes.
#pragma once
#include <ostream>

namespace hero_city {

/// Runs a small world (an ad manager with test ad-unit ids and a medium-rectangle placement) on a
/// 2340 × 1080 pixel, 480 dots per inch Android screen with the simulated network, in memory only
/// (nothing is written to disk). The game shows a banner, then an interstitial, then a rewarded ad;
/// every show, hide of a visible banner and SDK event is printed to `out` with its frame, followed by
/// the run's log. Returns 0 when all three were shown and the reward reached the game, else 1.
int run_ads_demo(std::ostream& out);

}  // namespace hero_city
