#pragma once

#include "platform/engine/Engine.hpp"

namespace scenes {

// Adds the ad layer to the scene being built: the ad sequencer (it survives scene loads, and a
// copy brought by a later visit removes itself), the ad-file reader, and the promotion panel on a
// canvas of its own, drawn above the menus: the popup with its close button and, while the panel
// is up, the menu banner. The panel comes up once the consent panel has gone and the promoted
// games' images are in. Setting "ads.testAds" (default false) turns the sequencer's test mode on.
void addAdLayer(engine::Engine& engine);

// A scene builder that builds `scene`, then adds the ad layer: for the first scene of a run.
engine::SceneBuilder withAdLayer(engine::SceneBuilder scene);

// The promotion panel's objects by name, for the bot and the tests.
namespace adlayer {
inline constexpr const char* kPromoCanvas = "PromoCanvas";
inline constexpr const char* kPromoPanel = "PromoPanel";
inline constexpr const char* kPromoImage = "PromoImage";
inline constexpr const char* kPromoClose = "PromoClose";
}  // namespace adlayer

}  // namespace scenes
