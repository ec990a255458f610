#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/Ref.hpp"
#include "platform/engine/System.hpp"
#include "platform/engine/audio/AudioBackend.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioPlayRecord.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/audio/Limiter.hpp"

namespace engine {

class Engine;
class Object;
class SilentAudioBackend;

// Mixes every playing source after each frame and hands the result to the backend. Each source
// is turned by its bus's volume (the player's music and effects volumes), the master volume (the
// listener's volume, the menus' mute) scales everything, and a limiter keeps the sum under full
// scale however many voices overlap.
class AudioSystem : public System {
public:
    static constexpr int kChannels = 2;

    // Provides the system as a service of the engine and adds it to the frame. Without a backend
    // it uses a SilentAudioBackend. The bus volumes start as the player's stored options.
    static AudioSystem& install(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);

    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // A one-shot from a temporary object at `position`, removed once the clip has played.
    static void playClipAtPoint(Engine& engine, std::shared_ptr<const AudioClip> clip,
                                glm::vec3 position, float volume = 1.0f);

    float masterVolume() const { return masterVolume_; }
    // Clamped to [0, 1].
    void setMasterVolume(float volume);

    float busVolume(AudioBus bus) const { return busVolumes_[static_cast<std::size_t>(bus)]; }
    // Clamped to [0, 1]; heard from the next mixed frame on.
    void setBusVolume(AudioBus bus, float volume);
    // The limiter's gain on the last mixed frame: below 1 while a loud pile-up is held down.
    float limiterGain() const { return limiter_.gain(); }

    // Distance attenuation of spatial sources is measured from this object (the camera, usually);
    // without one, spatial sources play as 2D.
    void setListener(Object* listener);

    AudioBackend& backend() { return *backend_; }
    // The backend as the silent one, when it is; tests read its records.
    SilentAudioBackend* silentBackend();

    void lateFrame(double dt) override;

    void add(AudioSource& source);
    void removeSource(AudioSource& source);
    // A voice of the source started: it is recorded and the source is mixed until it falls
    // quiet.
    void noteStarted(AudioSource& source, const AudioClip& clip, float volume, bool oneShot);

    // Sources at or nearer than this play at full volume; farther ones fall off towards zero
    // at maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 50.0f;

private:
    void listen(AudioSource& source);
    float attenuation(const AudioSource& source) const;
    void mixSource(AudioSource& source, std::size_t frames);
    bool mixVoice(AudioSource::Voice& voice, std::size_t frames, float gain, float pitch,
                  bool loop);
    bool mixAtOwnPitch(AudioSource::Voice& voice, std::size_t frames, float gain, bool loop);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    bool backendOpen_ = false;
    std::vector<AudioSource*> sources_;
    // The sources with a voice playing: a crowd's sources are quiet most of the time, and the
    // mix walks only these.
    std::vector<AudioSource*> playing_;
    std::vector<float> mix_;
    double frameRemainder_ = 0.0;
    float masterVolume_ = 1.0f;
    std::array<float, kAudioBusCount> busVolumes_{1.0f, 1.0f};
    Limiter limiter_{AudioClip::kSampleRate};
    Ref<Object> listener_;
};

}  // namespace engine
