#pragma once

#include <memory>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/PlayerOptions.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace menus {

// The settings screen of the main menu: music and effects volumes, mouse sensitivity, invert Y
// and graphics quality. Every change is stored at once (so it survives a restart) and the volumes
// are heard at once; the game's other parts read the stored options when they next look.
class SettingsMenu : public engine::Behaviour {
public:
    // Scene references.
    engine::Ref<engine::Object> Panel;
    engine::Ref<engine::Text> MusicValue;
    engine::Ref<engine::Text> EffectsValue;
    engine::Ref<engine::Text> SensitivityValue;
    engine::Ref<engine::Text> InvertYValue;
    engine::Ref<engine::Text> QualityValue;
    engine::Ref<engine::Image> MusicBar;
    engine::Ref<engine::Image> EffectsBar;
    engine::Ref<engine::Image> SensitivityBar;
    std::shared_ptr<const engine::AudioClip> Sound_Touch;

    static constexpr float kVolumeStep = 0.1f;
    // The sensitivities the arrows step through; a stored value between stops steps to the next.
    static constexpr float kSensitivityStops[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f,
                                                  1.5f,  2.0f, 2.5f,  3.0f, 4.0f};

    void onCreate() override;

    void Open();
    void Close();
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void SensitivityDown();
    void SensitivityUp();
    void ToggleInvertY();
    void ToggleQuality();

    const engine::PlayerOptions& options() const { return options_; }

private:
    void change(void (*edit)(engine::PlayerOptions&));
    void show();

    engine::PlayerOptions options_;
};

}  // namespace menus
