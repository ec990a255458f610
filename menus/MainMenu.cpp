/*
 * Drives the main menu through handlers that load the shop scene, open store links, switch the
 * exit window and toggle the sound. onCreate puts the screen into its starting state, and onUpdate
 * watches the back key. The volume state is not kept here: triggerAudio reads it from the audio
 * system through the MenuAudio functions.
 */
#include "menus/MainMenu.hpp"

#include "menus/MenuAudio.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Image.hpp"
#include "progress/PrefKeys.hpp"

namespace menus {

void MainMenu::onCreate() {
    Exit->setActive(false);
    // The first menu of a visit claims the instance and resets the time scale, so a slowed or
    // stopped clock from an earlier scene does not carry over.
    if (!instance) {
        instance = engine::refTo(this);
        engine().app().setOrientation(engine::ScreenOrientation::LandscapeLeft);
        engine().time().setTimeScale(1.0);
    }
}

void MainMenu::onUpdate() {
    engine().app().setOrientation(engine::ScreenOrientation::LandscapeLeft);
    const engine::Input& input = engine().input();
    if (input.key(engine::Key::Escape) && input.keyUp(engine::Key::Escape)) {
        ExitWindow();
    }
}

void MainMenu::play() {
    engine().loadScene("InAPp");
}

void MainMenu::rate() {}

void MainMenu::moregames() {
    openSetting(kDeveloperPageSetting);
}

void MainMenu::ExitWindow() {
    Exit->setActive(true);
}

void MainMenu::Exityes() {
    engine().app().quit();
}

void MainMenu::ExitNo() {
    Exit->setActive(false);
}

void MainMenu::RateNow() {
    openSetting(kStorePageSetting);
    MainPanel->setActive(true);
    Exit->setActive(false);
}

void MainMenu::Ratelater() {
    Exit->setActive(true);
}

void MainMenu::triggerAudio() {
    auto* picture = volumeBtn->object().getComponent<engine::Image>();
    // The branch follows the real master volume and not the picture, so a volume changed elsewhere
    // still toggles the right way.
    if (masterVolume(engine()) > 0.0f) {
        if (picture != nullptr) {
            picture->sprite = kVolumeOffSprite;
        }
        engine().log().info("Off");
        setMasterVolume(engine(), 0.0f);
    } else {
        if (picture != nullptr) {
            picture->sprite = kVolumeOnSprite;
        }
        setMasterVolume(engine(), 1.0f);
        engine().log().info("On");
    }
}

void MainMenu::ShowAd(const std::string& /*zone*/) {}

void MainMenu::ifVideoWatched() {
    engine::Preferences& prefs = engine().prefs();
    prefs.setInt(keys::PlayerScore, prefs.getInt(keys::PlayerScore) + 500);
    Score->text = std::to_string(prefs.getInt(keys::PlayerScore));
}

void MainMenu::openSetting(const char* setting) {
    // An unset link yields an empty string, and the button then does nothing.
    std::string link = engine().settings().getString(setting);
    if (!link.empty()) {
        engine().app().openLink(link);
    }
}

}  // namespace menus
