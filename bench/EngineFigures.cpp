// The engine's own frame: objects with two per-frame behaviours and a running timed sequence
// each; and one durable preference write.
#include "bench/Figure.hpp"
#include "platform/engine/Engine.hpp"
#include "tests/support/TestEngine.hpp"
#include "tests/support/allocations/AllocationCount.hpp"

namespace {

constexpr double kFrameBudgetMs = 16.7;

struct Spinner : engine::Behaviour {
    float angle = 0.0f;
    void onUpdate() override { angle += static_cast<float>(engine().time().deltaTime()); }
};

struct Bobber : engine::Behaviour {
    int pulses = 0;
    void onUpdate() override {
        glm::vec3 p = transform().localPosition();
        // Settles towards 0.2 (from 0: 0.1, 0.15, 0.175), so the height stays bounded however long
        // the run, while the transform is still written every frame.
        p.y = 0.5f * p.y + 0.1f;
        transform().setLocalPosition(p);
    }
    engine::Sequence pulse() {
        // Never finishes by itself, so each object still has a waiting sequence in every measured
        // frame.
        for (;;) {
            co_await engine::waitSeconds(0.5);
            ++pulses;
        }
    }
};

void populate(engine::Engine& e, int objects) {
    for (int i = 0; i < objects; ++i) {
        engine::Object& o = e.createObject("prop");
        o.addComponent<Spinner>();
        auto& b = o.addComponent<Bobber>();
        b.startSequence(b.pulse());
    }
    e.runFrames(5);  // past the start calls
}

std::vector<bench::Figure> engineFigures() {
    std::vector<bench::Figure> figures;
    for (int objects : {1000, 10000}) {
        // A new engine for each size; otherwise the 10000 run would also step the first 1000
        // objects.
        testing_support::TestEngine e;
        populate(*e, objects);
        double ms = bench::medianMilliseconds(200, [&] { e->step(); });
        figures.push_back(
            {"engine_frame_objects" + std::to_string(objects), ms, "ms", kFrameBudgetMs});
        // Counted after the 200 timed steps, so creating the objects is left out. The total is
        // averaged over the 100 frames: 250 allocations give 2.5. The 0.0 below means no budget.
        long long allocs = testing_support::allocationsDuring([&] { e->runFrames(100); });
        figures.push_back({"engine_allocs_per_frame_objects" + std::to_string(objects),
                           static_cast<double>(allocs) / 100.0, "allocs", 0.0});
    }
    testing_support::TestEngine e;
    int value = 0;
    // The value changes on each call, so no write can be skipped as unchanged.
    double ms = bench::medianMilliseconds(200, [&] { e->prefs().setInt("CurrentLevel", ++value); });
    figures.push_back({"preference_write", ms, "ms", 5.0});
    return figures;
}

bench::Register registered{"engine", engineFigures};

}  // namespace
