#pragma once

#include "platform/engine/Engine.hpp"

namespace scenes {

// Adds the ad layer to the scene being built: the ad sequencer (with its periodic rewarded
// reload; it survives scene loads, and a copy brought by a later visit removes itself), the
// ad-file reader, and the promotion popup on a canvas of its own, drawn above the menus.
// Setting "ads.testAds" (default false) turns the sequencer's test mode on.
void addAdLayer(engine::Engine& engine);

// A scene builder that builds `scene`, then adds the ad layer: for the first scene of a run.
engine::SceneBuilder withAdLayer(engine::SceneBuilder scene);

}  // namespace scenes
