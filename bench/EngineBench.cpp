// Cost of the engine's own frame: objects with per-frame behaviours and a running timed sequence
// each, and a durable preference write.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// The lightest per-frame behaviour here: one read of the engine's time and one addition.
struct Spinner : engine::Behaviour {
    float angle = 0.0f;
    void onUpdate() override { angle += static_cast<float>(engine().time().deltaTime()); }
};

struct Bobber : engine::Behaviour {
    void onUpdate() override {
        glm::vec3 p = transform().localPosition();
        // Halving and adding 0.1 draws the height towards 0.2 (from 0: 0.1, 0.15, 0.175), so the
        // transform is written each frame yet stays bounded however long the benchmark runs.
        p.y = 0.5f * p.y + 0.1f;
        transform().setLocalPosition(p);
    }
    // Never finishes: it suspends for half a second at a time, so each object keeps one waiting
    // sequence for the whole run.
    engine::Sequence pulse() {
        for (;;) {
            co_await engine::waitSeconds(0.5);
            ++pulses;
        }
    }
    int pulses = 0;
};

void headlessFrame(benchmark::State& state) {
    testing_support::TestEngine e;
    const auto objects = state.range(0);
    for (std::int64_t i = 0; i < objects; ++i) {
        engine::Object& o = e->createObject("prop");
        o.addComponent<Spinner>();
        auto& b = o.addComponent<Bobber>();
        b.startSequence(b.pulse());
    }
    e->runFrames(5);  // past the start calls
    // Only the steps inside this loop are timed; creating the objects and the first frames stay
    // outside.
    for (auto _ : state) {
        e->step();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(headlessFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void preferenceWrite(benchmark::State& state) {
    testing_support::TestEngine e;
    int value = 0;
    for (auto _ : state) {
        // The value rises each time, so no write repeats the one before.
        e->prefs().setInt("CurrentLevel", ++value);
    }
}
BENCHMARK(preferenceWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
