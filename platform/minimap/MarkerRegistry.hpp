#pragma once

#include <vector>

namespace engine {
class Engine;
}

namespace minimap {

class MapMarker;

// Every live marker of one engine, so that the mini-map does not search the scene each frame.
// Found or made on first use.
class MarkerRegistry {
public:
    static MarkerRegistry& of(engine::Engine& engine);

    void add(MapMarker& marker);
    void removeMarker(MapMarker& marker);
    const std::vector<MapMarker*>& all() const { return markers_; }

private:
    std::vector<MapMarker*> markers_;
};

}  // namespace minimap
