#pragma once

#include <memory>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/audio/AudioClip.hpp"

namespace engine {
class AudioSource;
}

namespace levelplay {

// A fleeing person's scared voice, played by the scene's events (id 0 male, 1 female).
class ScaredRunningSound : public engine::Behaviour {
public:
    int id = 0;
    std::shared_ptr<const engine::AudioClip> Male;
    std::shared_ptr<const engine::AudioClip> Female;
    engine::Ref<engine::AudioSource> Asource;

    void Soundtype();

    void onCreate() override;
};

}  // namespace levelplay
