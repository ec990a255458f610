/*
 * Turns the real time of each frame into a number of sample frames, adds the sounding voices into
 * one stereo buffer, scales and limits it, and passes it to the backend. Sources are held as raw
 * pointers, so each must be removed before it is destroyed. sources_ keeps those that joined,
 * while playing_ keeps those to be mixed, with listened_ marking membership. noteStarted puts a
 * source on the second list, and lateFrame takes it off once its voices have ended.
 */
#include "platform/engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/engine/PlayerOptions.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/audio/SilentAudioBackend.hpp"

namespace engine {

namespace {

constexpr float kMaxPitch = 4.0f;

float unitVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

// A repeated call returns the system already provided; the backend passed to it is then dropped
// unopened.
AudioSystem& AudioSystem::install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    if (auto* existing = engine.services().find<AudioSystem>()) {
        return *existing;
    }
    auto& system =
        engine.services().provide(std::make_shared<AudioSystem>(engine, std::move(backend)));
    engine.addSystem(system);
    const PlayerOptions options = PlayerOptions::load(engine.settings(), engine.prefs());
    system.setBusVolume(AudioBus::Music, options.musicVolume);
    system.setBusVolume(AudioBus::Effects, options.effectsVolume);
    // Sources enabled before the system existed found nothing to join, so they are collected here;
    // add also picks up voices they have already started.
    for (AudioSource* source : engine.findObjectsOfType<AudioSource>()) {
        if (source->isActiveAndEnabled()) {
            system.add(*source);
        }
    }
    return system;
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
    if (!backend_) {
        backend_ = std::make_unique<SilentAudioBackend>();
    }
    // When opening fails the backend object is kept, because noteStarted still reports to it; only
    // play and close are skipped.
    backendOpen_ = backend_->open(AudioClip::kSampleRate, kChannels);
    if (!backendOpen_) {
        engine_.log().error("audio: the sound device could not be opened; playing silently");
    }
}

// Sources may outlive the system. Clearing their back-pointers keeps their onDisable and
// destructor from calling into a destroyed mixer.
AudioSystem::~AudioSystem() {
    for (AudioSource* source : sources_) {
        source->system_ = nullptr;
        source->listened_ = false;
    }
    if (backendOpen_) {
        backend_->close();
    }
}

void AudioSystem::playClipAtPoint(Engine& engine, std::shared_ptr<const AudioClip> clip,
                                  glm::vec3 position, float volume) {
    if (!clip) {
        return;
    }
    // The fields must be set before play(), which copies the clip into a voice and reports the
    // volume. Pitch stays at 1, so the clip's length is its playing time: 22050 samples last 0.5
    // s.
    Object& holder = engine.createObject("One shot audio");
    holder.transform().setPosition(position);
    auto& source = holder.addComponent<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.spatialBlend = 1.0f;
    source.play();
    engine.remove(holder, clip->length());
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = unitVolume(volume);
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
    busVolumes_[static_cast<std::size_t>(bus)] = unitVolume(volume);
}

void AudioSystem::setListener(Object* listener) {
    listener_ = listener != nullptr ? listener->ref() : Ref<Object>();
}

SilentAudioBackend* AudioSystem::silentBackend() {
    return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

void AudioSystem::lateFrame(double /*dt*/) {
    // Sound runs on real time: the game's slow-motion pause does not stretch its voices.
    const double exact =
        engine_.time().unscaledDeltaTime() * AudioClip::kSampleRate + frameRemainder_;
    // Only whole sample frames can be mixed, so the fraction is carried over: 0.0167 s gives
    // 736.47, of which 736 are mixed now and 0.47 is added next time. Without the carry, voices
    // would drift behind real time.
    const auto frames = static_cast<std::size_t>(exact);
    frameRemainder_ = exact - static_cast<double>(frames);
    // Voices add to the buffer, so it has to start at zero.
    mix_.assign(frames * kChannels, 0.0f);
    for (AudioSource* source : playing_) {
        mixSource(*source, frames);
    }
    // Runs after the mixing loop so that playing_ does not change while it is walked. Clearing the
    // flag along with the entry lets listen add the source again later.
    std::erase_if(playing_, [](AudioSource* source) {
        source->listened_ = source->isPlaying();
        return !source->listened_;
    });
    for (float& s : mix_) {
        s *= masterVolume_;
    }
    // Limiting comes after the master volume, so the limiter judges the level that is actually
    // handed over.
    limiter_.process(mix_, kChannels);
    if (backendOpen_) {
        backend_->play(mix_);
    }
}

void AudioSystem::add(AudioSource& source) {
    if (source.system_ == this) {
        return;
    }
    source.system_ = this;
    sources_.push_back(&source);
    if (source.isPlaying()) {
        listen(source);
    }
}

void AudioSystem::listen(AudioSource& source) {
    if (!source.listened_) {
        source.listened_ = true;
        playing_.push_back(&source);
    }
}

void AudioSystem::removeSource(AudioSource& source) {
    if (source.system_ != this) {
        return;
    }
    source.system_ = nullptr;
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
    if (source.listened_) {
        source.listened_ = false;
        std::erase(playing_, &source);
    }
}

void AudioSystem::noteStarted(AudioSource& source, const AudioClip& clip, float volume,
                              bool oneShot) {
    // Does not test isPlaying, since playOneShot reports the start before it stores its voice.
    listen(source);
    backend_->started(
        AudioPlayRecord{clip.name, source.object().name(), engine_.time().time(), volume, oneShot});
}

// With the default distances, a source 25.5 away has a rolloff of 1 - 24.5 / 49 = 0.5; at a blend
// of 0.5 the result is 0.75. The division is reached only when the distance lies strictly between
// the two limits, so its divisor is positive.
float AudioSystem::attenuation(const AudioSource& source) const {
    const Object* listener = listener_.get();
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    if (listener == nullptr || blend == 0.0f) {
        return 1.0f;
    }
    const float d = glm::distance(listener->transform().position(), source.transform().position());
    float rolloff = 1.0f;
    if (d >= maxDistance) {
        rolloff = 0.0f;
    } else if (d > minDistance) {
        rolloff = 1.0f - (d - minDistance) / (maxDistance - minDistance);
    }
    return (1.0f - blend) + blend * rolloff;
}

// Adds `frames` samples of a voice into the mix and moves it on; false once it has ended.
bool AudioSystem::mixVoice(AudioSource::Voice& voice, std::size_t frames, float gain, float pitch,
                           bool loop) {
    const std::vector<float>& samples = voice.clip->samples;
    const double size = static_cast<double>(samples.size());
    if (samples.empty()) {
        return false;
    }
    if (gain == 0.0f) {
        // Out of earshot (or muted): the voice moves on without touching the mix, as a far
        // bike's engine must still be where it would be when the listener comes near.
        voice.position += static_cast<double>(frames) * pitch;
        if (voice.position >= size) {
            if (!loop) {
                return false;
            }
            voice.position = std::fmod(voice.position, size);
        }
        return true;
    }
    // The fast path needs a whole position; one left fractional by an earlier pitch stays on the
    // stepping loop below.
    if (pitch == 1.0f && voice.position == std::floor(voice.position)) {
        return mixAtOwnPitch(voice, frames, gain, loop);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        if (voice.position >= size) {
            if (!loop) {
                return false;
            }
            // Wrapping keeps the overshoot: in a 100-sample clip, 101.5 becomes 1.5.
            voice.position = std::fmod(voice.position, size);
        }
        const float s = samples[static_cast<std::size_t>(voice.position)] * gain;
        mix_[i * kChannels] += s;
        mix_[i * kChannels + 1] += s;
        voice.position += pitch;
    }
    // A voice that used its last sample in this frame is reported as ended now, not a frame later.
    return loop || voice.position < size;
}

// Most voices play at their clip's own pitch, where every frame reads the next sample: each run
// up to the clip's end is one tight loop the compiler can vectorise.
bool AudioSystem::mixAtOwnPitch(AudioSource::Voice& voice, std::size_t frames, float gain,
                                bool loop) {
    // The clip must not be empty, which mixVoice has checked. For 735 frames of a looping
    // 300-sample clip at position 200, the runs are 100, 300, 300 and 35, leaving the position at
    // 35.
    const std::vector<float>& samples = voice.clip->samples;
    auto at = static_cast<std::size_t>(voice.position);
    for (std::size_t i = 0; i < frames;) {
        if (at >= samples.size()) {
            if (!loop) {
                voice.position = static_cast<double>(at);
                return false;
            }
            at %= samples.size();
        }
        const std::size_t run = std::min(frames - i, samples.size() - at);
        const float* in = samples.data() + at;
        float* out = mix_.data() + i * kChannels;
        for (std::size_t k = 0; k < run; ++k) {
            const float s = in[k] * gain;
            out[k * kChannels] += s;
            out[k * kChannels + 1] += s;
        }
        i += run;
        at += run;
    }
    voice.position = static_cast<double>(at);
    return loop || at < samples.size();
}

void AudioSystem::mixSource(AudioSource& source, std::size_t frames) {
    if (!source.mainPlaying_ && source.shots_.empty()) {
        return;  // most of a crowd's voices are quiet: no distance to the listener to work out
    }
    // The lower bound of 0 keeps positions from moving backwards out of the clip; at 0 a voice
    // stands still.
    const float pitch =
        std::isfinite(source.pitch) ? std::clamp(source.pitch, 0.0f, kMaxPitch) : 1.0f;
    const float gain =
        source.mute ? 0.0f
                    : std::max(source.volume, 0.0f) * busVolume(source.bus) * attenuation(source);
    if (source.mainPlaying_ &&
        !mixVoice(source.main_, frames, gain * source.main_.volumeScale, pitch, source.loop)) {
        source.mainPlaying_ = false;
        source.main_.clip.reset();
    }
    auto& shots = source.shots_;
    // The predicate does the mixing as well as the test, and remove_if applies it once per shot.
    // Shots share the source's pitch and gain but never loop, even when the source does.
    shots.erase(std::remove_if(shots.begin(), shots.end(),
                               [&](AudioSource::Voice& shot) {
                                   return !mixVoice(shot, frames, gain * shot.volumeScale, pitch,
                                                    false);
                               }),
                shots.end());
}

}  // namespace engine
