/*
 * Checks scene loading, object lookup and template copies. loadSceneNow switches at once, while
 * loadScene leaves a request that is carried out when the current frame ends. The fixture's scenes
 * each create a Singleton, so every further load produces a duplicate that has to remove itself
 * while the first copy lives on. The remaining tests cover panels that hide themselves at start,
 * searches that skip inactive objects, and the placing and re-parenting of copies.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/engine/Recorder.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::TestEngine;

// A process-wide single instance as the game's sequencer and progress store do it: the first
// copy survives loads, a later copy removes itself at the end of its creation frame but still
// finishes its creation step.
class Singleton : public engine::Behaviour {
public:
    // Shared by all tests in the process. It empties when the engine holding its target is
    // destroyed, so the next test starts without an instance.
    static inline engine::Ref<Singleton> instance;
    int state = 0;
    bool creationFinished = false;

    void onCreate() override {
        if (instance) {
            // Only marks the object for removal, so the rest of this handler still runs and sets
            // creationFinished.
            engine().remove(object());
        } else {
            instance = engine::refTo(this);
            // Without this the next load would destroy the first copy and its state.
            engine().keepAcrossLoads(object());
        }
        creationFinished = true;
    }
};

// Each scene has a root named after it, which tells the tests what is loaded, and a holder with a
// Singleton.
struct SceneLoad : ::testing::Test {
    TestEngine e;
    void SetUp() override {
        for (const char* name : {"menu", "shop", "level"}) {
            // The builder runs long after this loop, so name is captured by value; it points to a
            // string literal, which stays valid.
            e->registerScene(name, [name](engine::Engine& eng) {
                eng.createObject(std::string(name) + "-root");
                eng.createObject("holder").addComponent<Singleton>();
            });
        }
    }
};

TEST_F(SceneLoad, TakesEffectAfterTheFrameAndTheLastRequestWins) {
    e->loadSceneNow("menu");
    struct Requests : engine::Behaviour {
        void onUpdate() override {
            if (engine().time().frameCount() == 2) {
                engine().loadScene("shop");
                engine().loadScene("level");
                // Read after both requests to show that neither takes effect inside the frame.
                seenDuringFrame = engine().activeSceneName();
            }
        }
        std::string seenDuringFrame;
    };
    auto& requests = e->createObject("requests").addComponent<Requests>();
    // Keeps the behaviour alive through the load; otherwise reading requests.seenDuringFrame below
    // would touch a destroyed object.
    e->keepAcrossLoads(requests.object());
    e->runFrames(2);
    EXPECT_EQ(requests.seenDuringFrame, "menu");
    EXPECT_EQ(e->activeSceneName(), "level");
    EXPECT_NE(e->find("level-root"), nullptr);
    EXPECT_EQ(e->find("menu-root"), nullptr);
    EXPECT_EQ(e->find("shop-root"), nullptr);
}

// Hides its object at its first frame, as the consent panel does for a player who agreed.
struct HideAtStart : engine::Behaviour {
    void onStart() override { object().setActive(false); }
};

// Whether the scene holds its panel at all, shown or hidden.
bool holdsPanel(const engine::Engine& engine, const std::string& name) {
    // Walks the whole object list because find() skips inactive objects. Objects already marked
    // for removal do not count as held.
    return std::ranges::any_of(engine.objects(), [&](const auto& o) {
        return o->name() == name && !o->removalRequested();
    });
}

TEST(SceneEntry, APanelHiddenAtItsFirstFrameIsNeverThereWhenAFrameIsDrawn) {
    TestEngine e;
    for (const char* name : {"first", "second"}) {
        e->registerScene(name, [name](engine::Engine& eng) {
            eng.createObject(std::string(name) + "-panel").addComponent<HideAtStart>();
        });
    }
    struct LoadsMidRun : engine::Behaviour {
        void onUpdate() override {
            if (engine().time().frameCount() == 3) {
                engine().loadScene("second");
            }
        }
    };
    e->loadSceneNow("first");
    auto& loader = e->createObject("loader").addComponent<LoadsMidRun>();
    e->keepAcrossLoads(loader.object());
    // A window draws the scene after each frame; the panel must never be up at that moment.
    for (int frame = 1; frame <= 6; ++frame) {
        e->step();
        SCOPED_TRACE("after frame " + std::to_string(frame));
        const std::string scene = e->activeSceneName();
        // The request made in frame 3 is carried out at the end of that same step, so "second" is
        // already active when frame 3 is checked.
        EXPECT_EQ(scene, frame < 3 ? "first" : "second");
        EXPECT_TRUE(holdsPanel(*e, scene + "-panel"));
        // Null here means hidden, as the line above has shown that the panel exists. After frame 3
        // this requires the new panel's onStart to have run within the step that loaded it.
        EXPECT_EQ(e->find(scene + "-panel"), nullptr);
    }
}

TEST_F(SceneLoad, UnknownSceneIsLoggedAndIgnored) {
    e->loadSceneNow("menu");
    e->loadScene("nowhere");
    e->step();
    EXPECT_EQ(e->activeSceneName(), "menu");
    EXPECT_TRUE(e->log().contains("scene not found: nowhere"));
    // The immediate form throws for an unknown name, where the deferred one only logs and keeps
    // the current scene.
    EXPECT_THROW(e->loadSceneNow("nowhere"), std::invalid_argument);
}

TEST_F(SceneLoad, SurvivingSingleInstanceKeepsStateAndLaterCopiesRemoveThemselves) {
    e->loadSceneNow("menu");
    Singleton* first = Singleton::instance.get();
    ASSERT_NE(first, nullptr);
    first->state = 99;

    e->loadScene("shop");
    e->step();  // the shop's copy is created at the end of this frame
    auto copies = e->findObjectsOfType<Singleton>();
    ASSERT_EQ(copies.size(), 2u);
    // The order of the search result is not relied on, so the copy is whichever entry is not the
    // first instance.
    Singleton* second = copies[0] == first ? copies[1] : copies[0];
    EXPECT_TRUE(second->creationFinished);
    EXPECT_TRUE(second->object().removalRequested());

    e->step();  // ... and gone at the end of the next one, its creation frame being the load
    copies = e->findObjectsOfType<Singleton>();
    // The second copy asked for removal during the load, after frame 1, so it goes only when frame
    // 2 ends.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], first);
    EXPECT_EQ(Singleton::instance.get(), first);
    EXPECT_EQ(first->state, 99);
}

TEST_F(SceneLoad, SingletonFromAnEarlierEngineCountsAsNone) {
    {
        TestEngine other;
        other->createObject("holder").addComponent<Singleton>();
        EXPECT_TRUE(Singleton::instance);
    }
    // The engine was destroyed with the block above; a raw pointer would still look set here and
    // make the next Singleton remove itself.
    EXPECT_FALSE(Singleton::instance);
}

TEST(Objects, FindByNameTagAndTypeSeesActiveObjectsOnly) {
    TestEngine e;
    engine::Object& a = e->createObject("a");
    a.setTag("Respawn");
    engine::Object& b = e->createObject("b");
    b.setTag("Respawn");
    b.addComponent<Singleton>();
    EXPECT_EQ(e->find("b"), &b);
    // Both objects carry the tag; the single search returns the one created first.
    EXPECT_EQ(e->findWithTag("Respawn"), &a);
    EXPECT_EQ(e->findAllWithTag("Respawn").size(), 2u);
    EXPECT_NE(e->findObjectOfType<Singleton>(), nullptr);
    b.setActive(false);
    EXPECT_EQ(e->find("b"), nullptr);
    EXPECT_EQ(e->findAllWithTag("Respawn").size(), 1u);
    EXPECT_EQ(e->findObjectOfType<Singleton>(), nullptr);
}

TEST(Objects, TemplateCopyIsPlacedBeforeItsBehavioursAreCreated) {
    TestEngine e;
    struct Probe : engine::Behaviour {
        // Starts at a value the test never uses as a position, so a handler that did not run is
        // noticed.
        glm::vec3 seenAt{-1.0f};
        void onCreate() override { seenAt = transform().position(); }
    };
    // A template is a name for the copy plus a function that fills in its root object, here with a
    // behaviour and one child.
    engine::Template effect{"Blood", [](engine::Object& root) {
                                root.addComponent<Probe>();
                                root.engine().createObject("drop", &root);
                            }};
    engine::Object& prey = e->createObject("prey");
    prey.transform().setPosition({10, 0, 0});
    // glm::quat takes w first, so this is the identity rotation. If the position were applied
    // after onCreate, seenAt would not match it.
    engine::Object& copy = e->instantiate(effect, glm::vec3(3, 1, 2), glm::quat(1, 0, 0, 0));
    copy.transform().setParent(&prey.transform());
    EXPECT_EQ(copy.getComponent<Probe>()->seenAt, glm::vec3(3, 1, 2));
    EXPECT_EQ(copy.name(), "Blood");
    ASSERT_EQ(copy.transform().children().size(), 1u);
    // Re-parenting keeps the world position: the effect stays where it was spawned.
    EXPECT_EQ(copy.transform().position(), glm::vec3(3, 1, 2));
    // World x 3 minus the parent's x 10 gives -7. Moving the parent to 20 then puts the copy at 20
    // - 7 = 13.
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(-7, 1, 2));
    prey.transform().setPosition({20, 0, 0});
    EXPECT_EQ(copy.transform().position(), glm::vec3(13, 1, 2));
}

}  // namespace
