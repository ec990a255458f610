/*
 * Turns trigger callbacks into plain strings in order of arrival, so tests can compare, count or
 * clear them.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/physics/Collider.hpp"

namespace physics_test {

// Writes every trigger call its object receives as "enter:other", "stay:other", "exit:other".
class TriggerLog : public engine::Behaviour {
public:
    std::vector<std::string> calls;

    void onTriggerEnter(engine::Collider& other) override { record("enter", other); }
    void onTriggerStay(engine::Collider& other) override { record("stay", other); }
    void onTriggerExit(engine::Collider& other) override { record("exit", other); }

    // Matches the whole entry, so "enter:water" does not count "enter:water2".
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

private:
    // Copies the name at the time of the call, so entries stay readable after the other object is
    // gone.
    void record(const char* kind, engine::Collider& other) {
        calls.push_back(std::string(kind) + ":" + other.object().name());
    }
};

}  // namespace physics_test
