/*
 * Supplies a behaviour that makes the engine's calls visible to tests. Each handler passes a short
 * word to note(), which appends it with the label and the current frame number. Recorders can
 * share one journal, so its order shows how calls to different objects interleave.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"

namespace testing_support {

// A behaviour that writes "<label>:<call>" into a shared journal for every engine call it gets.
class Recorder : public engine::Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFixedUpdate() override { note("fixed"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void note(const std::string& call) {
        journal_.push_back(label_ + ":" + call + "@" +
                           std::to_string(engine().time().frameCount()));
    }

private:
    // Not owned: the vector must outlive the engine, whose teardown can still append entries.
    std::vector<std::string>& journal_;
    std::string label_;
};

}  // namespace testing_support
