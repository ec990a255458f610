#include "scenes/gameplay/KillFlyOut.hpp"

#include <string>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/small/SOMobileFXFlyOutGUI.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Text.hpp"
#include "scenes/gameplay/FlyOutMotion.hpp"

namespace scenes::gameplay {

void KillFlyOut::onUpdate() {
    if (!level) {
        return;
    }
    const int now = level->countEnemies;
    // The count is only taken at the level's first frame: start from whatever it is then.
    if (primed_ && now < last_) {
        spawn(last_ - now);
    }
    primed_ = true;
    last_ = now;
}

void KillFlyOut::spawn(int kills) {
    engine::Object* parent = canvas.get();
    if (parent == nullptr) {
        return;
    }
    engine::Object& o = engine().createObject("KillFlyOut", parent);
    auto& text = o.addComponent<engine::Text>();
    text.rect.anchor = {0.5f, 0.58f};
    text.rect.pivot = {0.5f, 0.5f};
    // Side by side when kills come close together, so they do not sit on each other.
    text.rect.offset = {static_cast<float>(spawned_ % 3 - 1) * 70.0f, 0.0f};
    text.rect.size = {200.0f, 90.0f};
    text.fontSize = 64;
    text.color = {1.0f, 0.85f, 0.2f, 1.0f};
    text.text = std::string(1, '+').append(std::to_string(kills));
    auto& fly = o.addComponent<levelplay::SOMobileFXFlyOutGUI>();
    auto& motion = o.addComponent<FlyOutMotion>();
    motion.text = engine::refTo(&text);
    motion.flyOut = engine::refTo(&fly);
    ++spawned_;
}

}  // namespace scenes::gameplay
