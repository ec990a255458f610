#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Ref.hpp"

namespace scenes::bot {

// Plays a level of "GamePlay" through the touch input, as a player would: steers the predator at
// the nearest prey (vehicles and people alike), shoots the fighters on attack levels, takes the
// video revive when it dies and presses "Next" on the win panel. Call beforeFrame() once before
// every frame.
class LevelBot {
public:
    enum class Outcome { Playing, Won, Failed };

    explicit LevelBot(engine::Engine& engine) : engine_(engine) {}

    void beforeFrame();

    Outcome outcome() const { return outcome_; }
    // Kills counted by the level so far: its target minus what is still needed.
    int kills() const;
    std::uint64_t revives() const { return revives_; }
    // The revive video was asked for and its reward has not come yet.
    bool waitingForVideo() const { return videoPressedAt_.has_value(); }

    // Prefer the video revive; after this long without a reward, pay coins or give up.
    double videoPatienceSeconds = 10.0;

private:
    struct Aim {
        glm::vec3 point{0.0f};
        bool fighter = false;
        engine::Object* prey = nullptr;
    };

    void watchAdOnShow();
    void handlePanels();
    void reviveIfOffered();
    bool adOnShow() const;
    void keepRunning();
    std::optional<Aim> chooseAim() const;
    // A prey chased for too long without a catch is left alone for a while.
    void noteChase(const Aim& aim);
    bool givenUp(const engine::Object& prey) const;
    void steerAt(const Aim& aim);
    glm::vec2 unstuck(glm::vec2 direction);
    bool press(std::string_view objectName);
    void releaseStick();
    engine::Object* predator() const;
    double now() const { return engine_.time().time(); }

    engine::Engine& engine_;
    Outcome outcome_ = Outcome::Playing;
    std::uint64_t revives_ = 0;
    std::optional<double> videoPressedAt_;
    double lastVideoTap_ = 0.0;
    bool coinsTried_ = false;
    double lastRunPress_ = -10.0;
    glm::vec3 stuckCheckPosition_{0.0f};
    double stuckCheckAt_ = 0.0;
    double detourUntil_ = -1.0;
    float detourSide_ = 1.0f;
    engine::Ref<engine::Object> chased_;
    double chasedSince_ = 0.0;
    engine::Ref<engine::Object> givenUp_;
    double givenUpUntil_ = -1.0;
};

}  // namespace scenes::bot
