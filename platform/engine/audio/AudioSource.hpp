#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/audio/AudioBus.hpp"
#include "platform/engine/audio/AudioClip.hpp"

namespace engine {

class AudioSystem;

// Plays clips from its object's position. `spatialBlend` 0 is flat 2D sound, 1 fully attenuated
// by distance to the listener. A disabled source (or one on a deactivated object) stops.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    // Which of the player's volumes turns this source up or down.
    AudioBus bus = AudioBus::Effects;

    // Starts `clip` from its beginning (again, when it is already playing).
    void play();
    // Stops the main clip and every one-shot.
    void stop();
    // Plays a clip over whatever is playing, without touching `clip`.
    void playOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);
    // True while the main clip or a one-shot is sounding.
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;

    void onEnable() override;
    void onDisable() override;
    ~AudioSource() override;

private:
    friend class AudioSystem;

    // One sounding clip.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in samples
        float volumeScale = 1.0f;
    };

    bool joinSystem();

    static constexpr std::size_t kReservedShots = 4;

    Voice main_;
    bool mainPlaying_ = false;
    std::vector<Voice> shots_;
    AudioSystem* system_ = nullptr;
    bool listened_ = false;  // on the system's list of sources being mixed
};

}  // namespace engine
