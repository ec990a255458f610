#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Application.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/FramePasses.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/MainThreadQueue.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SequenceRunner.hpp"
#include "platform/engine/Services.hpp"
#include "platform/engine/Settings.hpp"
#include "platform/engine/System.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"

namespace engine {

// Why the game stands still. The reasons are kept apart, so that one ending does not resume a
// game another still holds: an ad closing must not wake a game whose window is in the background.
enum class PauseReason : std::uint8_t {
    WindowInactive = 1,  // the window lost the focus or was minimised
    FullScreenAd = 2,    // a full-screen ad covers the game, as its own screen does on a phone
};

struct EngineConfig {
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    double fixedFrameTime = 1.0 / 60.0;  // the frame time of headless runs
    double maxFrameTime = 0.1;           // longer frames (a stall, a load) are cut to this
    int maxFixedStepsPerFrame = 8;
    std::string packageId = "com.apexhunt.game";
    Settings settings;
    // Set before the stores open, so that a database moved aside at start-up is reported too.
    LogEcho logEcho = LogEcho::None;
};

using SceneBuilder = std::function<void(Engine&)>;

// The game's engine: it owns the scene objects, runs the frame loop and holds the services every
// behaviour reaches (time, input, preferences, files, log, random numbers, the main-thread queue).
//
// One frame, in order:
//   1. the main-thread queue is drained
//   2. onStart for behaviours enabled before this frame
//   3. the fixed steps the scaled time owes (at most maxFixedStepsPerFrame): onFixedUpdate of
//      every behaviour, then each system's fixedStep (physics and its trigger calls)
//   4. onUpdate, then each system's frameUpdate (navigation)
//   5. timed sequences whose wait is over resume
//   6. onLateUpdate, then each system's lateFrame (animation, audio, drawing)
//   7. removals that are due take effect (onDisable, onDestroy); then a requested scene load:
//      the old scene goes, the new one is built (onCreate, onEnable) and its behaviours get their
//      onStart at once, so the first picture of a scene is never drawn before its first-frame step
//   8. this frame's key and button edges end
class Engine {
public:
    explicit Engine(EngineConfig config);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return time_; }
    // The stamp of the newest transform change (see Transform::worldStamp).
    std::uint64_t transformStamp() const { return transformStamps_; }
    // How many components were ever added to any object: a list built from an object's components
    // is current while this has not moved since it was built.
    std::uint64_t componentAttachments() const { return componentAttachments_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Preferences& prefs() { return *prefs_; }
    Files& files() { return files_; }
    Application& app() { return app_; }
    Settings& settings() { return config_.settings; }
    Services& services() { return services_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    const EngineConfig& config() const { return config_; }

    // --- objects -------------------------------------------------------------------------------
    Object& createObject(std::string name, Object* parent = nullptr);
    // A copy of a template, placed (world position and rotation) before its behaviours are
    // created; as a child of `parent` when one is given.
    Object& instantiate(const Template& tmpl, std::optional<glm::vec3> position = std::nullopt,
                        std::optional<glm::quat> rotation = std::nullopt, Object* parent = nullptr);
    // Removes the object and its children at the end of this frame, or once `delaySeconds` of
    // game time have passed. The caller's handler runs on to its end either way.
    void remove(Object& object, double delaySeconds = 0.0);
    // The object (a root) survives scene loads.
    void keepAcrossLoads(Object& object);

    // Active objects only, in creation order.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (const auto& o : objects_) {
            if (o->activeInHierarchy() && !o->dead_) {
                if (T* found = o->getComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& o : objects_) {
            if (o->activeInHierarchy() && !o->dead_) {
                for (T* c : o->getComponents<T>()) {
                    found.push_back(c);
                }
            }
        }
        return found;
    }
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // Objects made while a batch is open get their behaviours' onCreate and onEnable when the
    // outermost batch closes, after the code that made them has set their fields.
    class CreationBatch {
    public:
        explicit CreationBatch(Engine& engine) : engine_(engine) { ++engine_.batchDepth_; }
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;
        ~CreationBatch() { engine_.closeBatch(); }

    private:
        Engine& engine_;
    };

    // --- scenes --------------------------------------------------------------------------------
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // Takes effect at the end of the current frame; the last request of a frame wins.
    void loadScene(std::string_view name);
    // Loads at once; for start-up and tests, between frames.
    void loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }
    // How many scene loads have happened: a new value is a new scene, even one of the same name.
    std::uint64_t scenesLoaded() const { return scenesLoaded_; }
    const std::optional<std::string>& pendingScene() const { return pendingScene_; }

    // --- the loop ------------------------------------------------------------------------------
    void runFrame(double realSeconds);
    void step() { runFrame(config_.fixedFrameTime); }
    void runFrames(std::uint64_t frames);
    // Steps headless frames until `gameSeconds` of scaled time have passed (or maxFrames).
    void runGameSeconds(double gameSeconds, std::uint64_t maxFrames = 100'000'000);
    // While paused for any reason, frames leave the game as it stands and time stands still. Under
    // a full-screen ad alone a frame still gives the systems their pausedFrame (the ad's own
    // count-down runs on real time); with the window away nothing runs at all.
    void setPaused(PauseReason reason, bool paused);
    bool paused() const { return paused_ != 0; }
    bool paused(PauseReason reason) const {
        return (paused_ & static_cast<std::uint8_t>(reason)) != 0;
    }

    void addSystem(System& system);
    void removeSystem(System& system);

    // Runs a behaviour's call, logging an escaping error instead of letting it end the frame.
    template <class F>
    void guarded(std::string_view what, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            reportError(what, e.what());
        } catch (...) {
            reportError(what, "unknown error");
        }
    }

    std::size_t runningSequences() const { return sequences_.running(); }
    std::size_t behaviourCount() const { return behaviours_.size(); }

private:
    friend class Object;
    friend class Behaviour;
    friend class Transform;

    void registerBehaviour(Behaviour& behaviour);
    void behaviourActivated(Behaviour& behaviour);
    void behaviourDeactivated(Behaviour& behaviour);
    void objectActivated(Object& object);
    void closeBatch();
    bool inBatch() const { return batchDepth_ > 0; }
    void startSequence(Behaviour& owner, Sequence sequence);
    void stopSequences(Behaviour& owner) { sequences_.cancelOwnedBy(owner); }

    void hookIsIdle(Behaviour& behaviour, std::uint8_t hook);
    std::uint64_t nextTransformStamp() { return ++transformStamps_; }
    void runPausedFrame(double realSeconds);
    void runStarts();
    void runFixedSteps();
    template <class F>
    void forEachLiveBehaviour(std::string_view what, std::uint8_t idleHook, F&& call);
    void processRemovals();
    void destroyTree(Object& root);
    void compact();
    // A scene loaded between frames (start-up, tests) starts in the next frame, before it is first
    // drawn; one loaded at the end of a frame starts at once, since it is drawn straight after.
    enum class SceneEntry { StartInNextFrame, StartAtOnce };
    void performSceneLoad(const std::string& name, SceneEntry entry);
    void start(Behaviour& behaviour);
    void reportError(std::string_view what, std::string_view error);

    EngineConfig config_;
    Log log_;
    Time time_;
    Random random_;
    Input input_;
    Files files_;
    Application app_;
    Services services_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Preferences> prefs_;
    SequenceRunner sequences_;

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Behaviour*> behaviours_;
    FramePasses passes_;
    std::uint64_t transformStamps_ = 0;
    std::uint64_t componentAttachments_ = 0;
    struct StartEntry {
        Behaviour* behaviour;
        std::uint64_t frame;
    };
    std::vector<StartEntry> startQueue_;
    std::vector<Object*> batchObjects_;
    std::vector<Transform*> hierarchyWalk_;  // children being activated or deactivated, by depth
    int batchDepth_ = 0;
    std::vector<Object*> removals_;
    struct DelayedRemoval {
        Ref<Object> object;
        double at;  // game time
    };
    std::vector<DelayedRemoval> delayedRemovals_;
    bool needsCompaction_ = false;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::uint64_t scenesLoaded_ = 0;
    std::optional<std::string> pendingScene_;
    std::vector<System*> systems_;
    std::uint8_t paused_ = 0;  // the PauseReason bits that hold the game
};

}  // namespace engine
