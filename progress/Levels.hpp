#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Text.hpp"

namespace progress {

// One button of the level select grid. Its level number is its object's name; at its first
// frame it draws itself from the progress store, and a press starts that level. It only ever
// unlocks what the template shows as locked, so the template's initial state must read as
// locked: lock shown, button not pressable, number, stars and marker hidden.
class Levels : public engine::Behaviour {
public:
    static constexpr const char* kLoadingScene = "Loading";

    bool Unlock = false;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> LevelNo;
    std::vector<engine::Ref<engine::Object>> Stars;
    engine::Ref<engine::Object> CurrentLevel;
    engine::Ref<engine::Object> LockIcon;

    void onStart() override;

    // Bound to the button's press: hands the level to the level scene and opens the loading
    // screen.
    void Play();

    void InitializeLevel();
    void InitializeIcons();

private:
    // The name as a decimal level number without leading zeros, if it is one.
    std::optional<int> levelNumber() const;
    void draw(int level, bool logStars);
};

}  // namespace progress
