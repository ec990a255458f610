#pragma once

#include <vector>

namespace sounds {

// The menus' tune, composed and played by our code: eight bars of a light island groove (bass,
// a marimba arpeggio, a soft pad, kick and shaker) in A minor, at 96 beats a minute. The last
// bar's ringing notes wrap round into the first, so the tune loops without a seam.
std::vector<float> menuMusic();

}  // namespace sounds
