/*
 * Edits the player's options and keeps the screen, the preferences and the sound in step with
 * them. The arrow and toggle handlers pass a small edit to change(), which applies it to options_,
 * saves, sets the volumes, redraws and clicks. onCreate and Open load options_ from storage first,
 * so edits start from the stored values. The helpers above the class methods do the stepping and
 * formatting and hold no state.
 */
#include "menus/SettingsMenu.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "menus/MenuAudio.hpp"
#include "platform/engine/Engine.hpp"

namespace menus {
namespace {

using engine::PlayerOptions;

// Steps a volume to the next whole tenth, so that a stored 0.83 goes to 0.9 or 0.8.
float stepVolume(float volume, int direction) {
    // Works in tenths: 0.83 is 8.3, so up gives floor 8 plus 1, or 0.9, and down gives ceil 9
    // minus 1, or 0.8. The 1e-3 absorbs float error; a 0.7 that divides to slightly under 7 would
    // otherwise step up to 7 again and the button would seem dead.
    const float tenths = volume / SettingsMenu::kVolumeStep;
    const float next =
        direction > 0 ? std::floor(tenths + 1e-3f) + 1.0f : std::ceil(tenths - 1e-3f) - 1.0f;
    // The clamp holds the ends: up from 1.0 computes 1.1 and stays at 1.0, down from 0 computes
    // -0.1 and stays at 0.
    return std::clamp(next * SettingsMenu::kVolumeStep, 0.0f, 1.0f);
}

// Finds the nearest stop strictly beyond the current value: 1.6 goes up to 2.0 or down to 1.5. The
// small margin keeps a value that nearly equals a stop from choosing that stop again. Past the
// last stop the result is the end stop, so 4.0 stays at 4.0 going up.
float stepSensitivity(float sensitivity, int direction) {
    const auto& stops = SettingsMenu::kSensitivityStops;
    if (direction > 0) {
        auto it = std::ranges::find_if(stops, [&](float s) { return s > sensitivity + 1e-3f; });
        return it != std::end(stops) ? *it : stops[std::size(stops) - 1];
    }
    // Searching from the back makes the first match the largest stop below the value; this relies
    // on the stops being in ascending order.
    auto it = std::find_if(std::rbegin(stops), std::rend(stops),
                           [&](float s) { return s < sensitivity - 1e-3f; });
    return it != std::rend(stops) ? *it : stops[0];
}

std::string percent(float volume) {
    // Rounds before the cast, which would otherwise cut a product just under 70 to 69.
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

// "1x", "1.25x", "0.5x".
std::string times(float sensitivity) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(sensitivity));
    std::string text = digits;
    // Two decimals are printed, so stripping zeros ends at the point at the latest: 1.00 becomes
    // "1." and then "1", while 10.00 keeps the zero of its whole part.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text + "x";
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    // An unset reference is skipped, so a scene may leave out some of the labels.
    if (engine::Text* t = text.get()) {
        t->text = std::move(value);
    }
}

void setFill(const engine::Ref<engine::Image>& bar, float fill) {
    if (engine::Image* b = bar.get()) {
        b->fillAmount = std::clamp(fill, 0.0f, 1.0f);
    }
}

}  // namespace

void SettingsMenu::onCreate() {
    if (Panel) {
        Panel->setActive(false);
    }
    options_ = PlayerOptions::load(engine().settings(), engine().prefs());
    show();
}

void SettingsMenu::Open() {
    playButtonSound(*this, Sound_Touch, 1.0f);
    // Reloads on opening, so options stored since the screen was created are shown and are not
    // overwritten by the next save.
    options_ = PlayerOptions::load(engine().settings(), engine().prefs());
    show();
    if (Panel) {
        Panel->setActive(true);
    }
}

void SettingsMenu::Close() {
    playButtonSound(*this, Sound_Touch, 1.0f);
    if (Panel) {
        Panel->setActive(false);
    }
}

void SettingsMenu::MusicDown() {
    change([](PlayerOptions& o) { o.musicVolume = stepVolume(o.musicVolume, -1); });
}

void SettingsMenu::MusicUp() {
    change([](PlayerOptions& o) { o.musicVolume = stepVolume(o.musicVolume, 1); });
}

void SettingsMenu::EffectsDown() {
    change([](PlayerOptions& o) { o.effectsVolume = stepVolume(o.effectsVolume, -1); });
}

void SettingsMenu::EffectsUp() {
    change([](PlayerOptions& o) { o.effectsVolume = stepVolume(o.effectsVolume, 1); });
}

void SettingsMenu::SensitivityDown() {
    change([](PlayerOptions& o) { o.mouseSensitivity = stepSensitivity(o.mouseSensitivity, -1); });
}

void SettingsMenu::SensitivityUp() {
    change([](PlayerOptions& o) { o.mouseSensitivity = stepSensitivity(o.mouseSensitivity, 1); });
}

void SettingsMenu::ToggleInvertY() {
    change([](PlayerOptions& o) { o.invertY = !o.invertY; });
}

void SettingsMenu::ToggleQuality() {
    change([](PlayerOptions& o) {
        o.quality = o.quality == PlayerOptions::Quality::High ? PlayerOptions::Quality::Low
                                                              : PlayerOptions::Quality::High;
    });
}

// Stores the whole set at once, so what the screen shows is what a restart finds, and turns the
// sound to the new volumes before the next frame is mixed. The click is played after, at the
// effects volume just chosen.
void SettingsMenu::change(void (*edit)(PlayerOptions&)) {
    // The edit is a plain function pointer, so the lambdas passed in cannot capture anything and
    // work on the options they are given.
    edit(options_);
    options_.save(engine().prefs());
    setPlayerVolumes(engine(), options_.musicVolume, options_.effectsVolume);
    show();
    playButtonSound(*this, Sound_Touch, 1.0f);
}

void SettingsMenu::show() {
    setText(MusicValue, percent(options_.musicVolume));
    setText(EffectsValue, percent(options_.effectsVolume));
    setText(SensitivityValue, times(options_.mouseSensitivity));
    setText(InvertYValue, options_.invertY ? "ON" : "OFF");
    setText(QualityValue, options_.quality == PlayerOptions::Quality::High ? "HIGH" : "LOW");
    setFill(MusicBar, options_.musicVolume);
    setFill(EffectsBar, options_.effectsVolume);
    // Maps the allowed range onto the bar: the minimum sensitivity gives an empty bar, the maximum
    // a full one, and setFill clamps anything outside.
    setFill(SensitivityBar, (options_.mouseSensitivity - PlayerOptions::kMinSensitivity) /
                                (PlayerOptions::kMaxSensitivity - PlayerOptions::kMinSensitivity));
}

}  // namespace menus
