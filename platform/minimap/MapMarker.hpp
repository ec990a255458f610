#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Behaviour.hpp"

namespace minimap {

// A point of interest that the mini-map shows at its object's position: prey, vehicles,
// enemies. Removing it takes it off the map at once; the object itself lives on.
class MapMarker : public engine::Behaviour {
public:
    std::string icon;
    glm::vec4 color{1.0f};

    void removeMarker();
    bool removed() const { return removed_; }
    // Shown when not removed and its behaviour is active and enabled.
    bool showing() const { return !removed_ && isActiveAndEnabled(); }

    void onEnable() override;
    void onDisable() override;
    ~MapMarker() override;

private:
    friend class MarkerRegistry;
    bool removed_ = false;
    bool registered_ = false;
    std::size_t slot_ = 0;
};

// Takes the marker that `prey` (or one of its children) carries off the map. False when it
// carries none.
bool removeMarkerOf(engine::Object& prey);

}  // namespace minimap
