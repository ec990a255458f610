#pragma once

#include <string>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Text.hpp"

namespace menus {

// The main menu: play (to the character shop), rate, more games, the master-volume toggle and the
// exit window. Its buttons call the operations below.
class MainMenu : public engine::Behaviour {
public:
    // The main menu of the current visit; a menu of an earlier visit reads as none.
    static inline engine::Ref<MainMenu> instance;

    engine::Ref<engine::Object> MainPanel;
    engine::Ref<engine::Object> Exit;
    engine::Ref<engine::Button> volumeBtn;  // its image shows the volume state
    engine::Ref<engine::Text> Score;

    void onCreate() override;
    void onUpdate() override;

    void play();
    void rate();
    void moregames();
    void ExitWindow();
    void Exityes();
    void ExitNo();
    void RateNow();
    void Ratelater();
    void triggerAudio();
    void ShowAd(const std::string& zone);
    void ifVideoWatched();

    // Settings with the store addresses; an empty one opens nothing.
    static constexpr const char* kStorePageSetting = "links.storePage";
    static constexpr const char* kDeveloperPageSetting = "links.developerPage";
    // The pictures of the volume button.
    static constexpr const char* kVolumeOffSprite = "off";
    static constexpr const char* kVolumeOnSprite = "on";

private:
    void openSetting(const char* setting);
};

}  // namespace menus
