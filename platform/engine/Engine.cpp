/*
 * Moves behaviours through create, enable, start, disable and destroy, and drives them and the
 * systems once per frame. Activation goes from an object to its behaviours, but while a batch is
 * open it is parked until the outermost one closes; first starts wait in a queue stamped with the
 * frame. Removal has two stages: a request only queues the object, and processRemovals later runs
 * the last hooks, marks the tree dead and frees it. Freeing comes last because the work lists hold
 * plain pointers. Behaviour hooks run through guarded, so one that throws is logged and the frame
 * goes on.
 */
#include "platform/engine/Engine.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
// Adding up frame times leaves rounding errors; without this slack, a sum a hair below a step or
// deadline would cost one more frame.
constexpr double kTimeSlack = 1e-9;

void collectTree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) {
        collectTree(child->object(), out);
    }
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      log_(config_.logEcho),
      random_(config_.seed),
      files_(config_.dataDir),
      app_(config_.packageId),
      prefs_(std::make_unique<Preferences>(files_.resolve("prefs.db"), log_)),
      sequences_(log_) {}

// Removing the roots is enough, as destroyTree takes their children along. The removals run before
// the services are cleared, so onDisable and onDestroy can still reach them.
Engine::~Engine() {
    for (const auto& o : objects_) {
        if (!o->dead_ && o->transform().parent() == nullptr) {
            remove(*o);
        }
    }
    processRemovals();
    systems_.clear();
    services_.clear();
}

// --- objects ------------------------------------------------------------------------------------

Object& Engine::createObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& created = *objects_.back();
    if (parent != nullptr) {
        created.transform().setParent(&parent->transform(), false);
    }
    if (inBatch()) {
        batchObjects_.push_back(&created);
    }
    return created;
}

Object& Engine::instantiate(const Template& tmpl, std::optional<glm::vec3> position,
                            std::optional<glm::quat> rotation, Object* parent) {
    // Ends at the return, after build and placement. If the caller already holds a batch, this one
    // only lowers the depth and activation waits for the caller's.
    CreationBatch batch(*this);
    Object& root = createObject(tmpl.name, parent);
    if (tmpl.build) {
        tmpl.build(root);
    }
    if (position) {
        root.transform().setPosition(*position);
    }
    if (rotation) {
        root.transform().setRotation(*rotation);
    }
    return root;
}

void Engine::remove(Object& object, double delaySeconds) {
    if (object.dead_) {
        return;
    }
    // A delayed request keeps a Ref, not a pointer, as the object may be freed before its time
    // comes. It leaves removalRequested_ unset, so an immediate removal can still overtake it.
    if (delaySeconds > 0.0) {
        delayedRemovals_.push_back({object.ref(), time_.time() + delaySeconds});
        return;
    }
    if (!object.removalRequested_) {
        object.removalRequested_ = true;
        removals_.push_back(&object);
    }
}

// A scene load looks only at roots, so the mark goes on the topmost ancestor and the whole tree
// survives with it.
void Engine::keepAcrossLoads(Object& object) {
    Object* root = &object;
    while (root->transform().parent() != nullptr) {
        root = &root->transform().parent()->object();
    }
    root->keptAcrossLoads_ = true;
}

Object* Engine::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->dead_ && o->activeInHierarchy() && o->name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

Object* Engine::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->dead_ && o->activeInHierarchy() && o->tag() == tag) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& o : objects_) {
        if (!o->dead_ && o->activeInHierarchy() && o->tag() == tag) {
            found.push_back(o.get());
        }
    }
    return found;
}

// --- behaviour lifecycle ------------------------------------------------------------------------

void Engine::registerBehaviour(Behaviour& behaviour) {
    behaviours_.push_back(&behaviour);
    if (inBatch()) {
        batchObjects_.push_back(&behaviour.object());
    } else if (behaviour.object().activeInHierarchy()) {
        objectActivated(behaviour.object());
    }
}

// Works in component order, one behaviour at a time: the first gets both onCreate and onEnable
// before the second gets its onCreate. Behaviours already created and live are passed over, so
// repeated calls do not run their hooks again.
void Engine::objectActivated(Object& object) {
    if (inBatch()) {
        batchObjects_.push_back(&object);
        return;
    }
    // Index loop: onCreate may add components to its own object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (b == nullptr || b->destroyed_) {
            continue;
        }
        if (!b->created_) {
            // Set before the call, so re-entry from inside onCreate does not run it twice; an
            // onCreate that throws still counts as done.
            b->created_ = true;
            guarded("onCreate", [b] { b->onCreate(); });
        }
        if (b->enabled_) {
            behaviourActivated(*b);
        }
    }
}

void Engine::behaviourActivated(Behaviour& b) {
    if (inBatch()) {
        batchObjects_.push_back(&b.object());
        return;
    }
    if (!b.created_) {
        objectActivated(b.object());  // creates it first, and enables it if it still should be
        return;
    }
    if (b.live_ || b.destroyed_ || !b.enabled_ || !b.object().activeInHierarchy()) {
        return;
    }
    // live_ changes before the hook here and in behaviourDeactivated, so onEnable and onDisable
    // alternate even when a hook switches its own behaviour.
    b.live_ = true;
    guarded("onEnable", [&b] { b.onEnable(); });
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.push_back({&b, time_.frameCount()});
    }
}

void Engine::behaviourDeactivated(Behaviour& b) {
    if (!b.live_) {
        return;
    }
    b.live_ = false;
    guarded("onDisable", [&b] { b.onDisable(); });
}

void Engine::closeBatch() {
    if (--batchDepth_ > 0) {
        return;
    }
    std::vector<Object*> pending;
    // Swapped out before any hook runs, since hooks can create objects in batches of their own and
    // fill batchObjects_ again. The same object may be listed several times, once for itself and
    // once for each behaviour added.
    pending.swap(batchObjects_);
    for (Object* o : pending) {
        if (!o->dead_ && o->activeInHierarchy()) {
            objectActivated(*o);
        }
    }
}

void Engine::startSequence(Behaviour& owner, Sequence sequence) {
    sequences_.start(owner, std::move(sequence), time_.time(), time_.frameCount());
}

// --- scenes -------------------------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) {
        names.push_back(name);
    }
    return names;
}

void Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log_.error("scene not found: " + std::string(name));
        return;
    }
    pendingScene_ = std::string(name);
}

void Engine::loadSceneNow(std::string_view name) {
    if (!hasScene(name)) {
        throw std::invalid_argument("scene not found: " + std::string(name));
    }
    // Drops an earlier loadScene request, which would otherwise replace this scene at the end of
    // the next frame.
    pendingScene_.reset();
    performSceneLoad(std::string(name), SceneEntry::StartInNextFrame);
}

void Engine::performSceneLoad(const std::string& name, SceneEntry entry) {
    ++scenesLoaded_;
    for (const auto& o : objects_) {
        // remove only queues here, so objects_ does not change under the loop.
        if (!o->dead_ && o->transform().parent() == nullptr && !o->keptAcrossLoads_) {
            remove(*o);
        }
    }
    processRemovals();
    for (System* s : systems_) {
        guarded("scene unload", [s] { s->sceneUnloaded(); });
    }
    activeScene_ = name;
    // Entries before this mark belong to behaviours that were waiting already. It is taken after
    // the removals, because compact can shrink the queue.
    const std::size_t queuedBefore = startQueue_.size();
    {
        const SceneBuilder& builder = scenes_.find(name)->second;
        CreationBatch batch(*this);
        // A builder that throws is logged, and what it had made by then is still activated when
        // the batch closes at the end of this scope.
        guarded("building scene " + name, [&] { builder(*this); });
    }
    if (entry == SceneEntry::StartAtOnce) {
        // Loaded at the end of a frame, the scene is drawn before the next one: its behaviours'
        // first-frame step runs now, so that nothing is ever shown as the builder left it
        // before that step sets it up (a panel it hides, a grid it fills in).
        std::vector<StartEntry> entering(
            startQueue_.begin() + static_cast<std::ptrdiff_t>(queuedBefore), startQueue_.end());
        // Cut back before any onStart runs, since onStart may enable behaviours and append to the
        // queue. With 2 entries waiting and 5 added by the scene, the queue returns to 2 and those
        // 5 start here.
        startQueue_.resize(queuedBefore);
        for (const StartEntry& e : entering) {
            start(*e.behaviour);
        }
    }
}

// --- the loop -----------------------------------------------------------------------------------

void Engine::runFrame(double realSeconds) {
    if (paused_) {
        return;
    }
    ++time_.frameCount_;
    // With the default limit a stall of 0.5 s counts as 0.1 s, in unscaled time too; a negative
    // time counts as 0.
    double real = std::clamp(realSeconds, 0.0, config_.maxFrameTime);
    time_.unscaledDeltaTime_ = real;
    time_.unscaledTime_ += real;
    time_.deltaTime_ = real * time_.timeScale_;
    time_.time_ += time_.deltaTime_;

    mainThread_.drain(
        [this](const std::function<void()>& task) { guarded("main-thread task", task); });
    runStarts();
    runFixedSteps();
    forEachLiveBehaviour("onUpdate", Behaviour::kIdleUpdate, [](Behaviour& b) { b.onUpdate(); });
    for (System* s : systems_) {
        guarded("system update", [&] { s->frameUpdate(time_.deltaTime_); });
    }
    sequences_.resumeDue(time_.time_, time_.frameCount_);
    forEachLiveBehaviour("onLateUpdate", Behaviour::kIdleLateUpdate,
                         [](Behaviour& b) { b.onLateUpdate(); });
    for (System* s : systems_) {
        guarded("system late update", [&] { s->lateFrame(time_.deltaTime_); });
    }
    processRemovals();
    if (pendingScene_) {
        // Taken out and cleared before the load, so a loadScene call made while the new scene is
        // built stays pending for the next frame.
        std::string next = std::move(*pendingScene_);
        pendingScene_.reset();
        performSceneLoad(next, SceneEntry::StartAtOnce);
    }
    input_.endFrame();
}

void Engine::runFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) {
        step();
    }
}

void Engine::runGameSeconds(double gameSeconds, std::uint64_t maxFrames) {
    const double end = time_.time() + gameSeconds;
    // While paused or at time scale 0 the time does not advance, and only maxFrames ends the loop.
    for (std::uint64_t i = 0; i < maxFrames && time_.time() + kTimeSlack < end; ++i) {
        step();
    }
}

void Engine::runStarts() {
    if (startQueue_.empty()) {
        return;
    }
    std::vector<StartEntry> due;
    due.swap(startQueue_);
    for (const StartEntry& e : due) {
        // An entry made in frame 7 is passed over in frame 7 and started in frame 8. Main-thread
        // tasks can make such entries, as they run after the count has gone up.
        if (e.frame >= time_.frameCount_) {
            startQueue_.push_back(e);  // enabled during this frame: starts in the next one
            continue;
        }
        start(*e.behaviour);
    }
}

void Engine::start(Behaviour& b) {
    // Cleared even when the start is refused below, or behaviourActivated could not queue the
    // behaviour again.
    b.startQueued_ = false;
    if (b.destroyed_ || b.started_ || !b.live_) {
        return;  // a behaviour disabled before its start is queued again when enabled
    }
    b.started_ = true;
    passes_.markStale();
    guarded("onStart", [&b] { b.onStart(); });
}

void Engine::hookIsIdle(Behaviour& behaviour, std::uint8_t hook) {
    behaviour.idleHooks_ |= hook;
    passes_.markStale();
}

void Engine::runFixedSteps() {
    // A frame worth 2.5 steps runs two and leaves half a step for the next frame.
    time_.fixedAccumulator_ += time_.deltaTime_;
    int steps = 0;
    while (time_.fixedAccumulator_ + kTimeSlack >= Time::kFixedStep &&
           steps < config_.maxFixedStepsPerFrame) {
        forEachLiveBehaviour("onFixedUpdate", Behaviour::kIdleFixedUpdate,
                             [](Behaviour& b) { b.onFixedUpdate(); });
        for (System* s : systems_) {
            guarded("system fixed step", [s] { s->fixedStep(Time::kFixedStep); });
        }
        time_.fixedAccumulator_ -= Time::kFixedStep;
        ++steps;
    }
    // With a limit of 8, a frame owing 20 steps runs 8, and the 12 left over are cut to half a
    // step; a smaller remainder is kept.
    if (steps == config_.maxFixedStepsPerFrame) {
        // Behind by more than the catch-up allowance: the debt is dropped, not replayed.
        time_.fixedAccumulator_ = std::min(time_.fixedAccumulator_, Time::kFixedStep * 0.5);
    }
}

template <class F>
void Engine::forEachLiveBehaviour(std::string_view what, std::uint8_t idleHook, F&& call) {
    // Behaviours added during the pass have not started and are not on the list; none is freed
    // before the end of the frame, so the pointers stay valid. One disabled by an earlier call
    // of this pass is skipped, one enabled again by it is called.
    const std::vector<Behaviour*>& visitors = passes_.visitors(idleHook, behaviours_);
    for (Behaviour* b : visitors) {
        if (b->live_ && (b->idleHooks_ & idleHook) == 0) {
            guarded(what, [&] { call(*b); });
        }
    }
}

void Engine::addSystem(System& system) {
    systems_.push_back(&system);
}

void Engine::removeSystem(System& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

// --- removal ------------------------------------------------------------------------------------

void Engine::processRemovals() {
    if (!delayedRemovals_.empty()) {
        std::size_t kept = 0;
        for (DelayedRemoval& d : delayedRemovals_) {
            Object* target = d.object.get();
            if (target == nullptr) {
                continue;
            }
            // A due object lands on removals_ and is destroyed by the loop below, within this same
            // call.
            if (time_.time() + kTimeSlack >= d.at) {
                remove(*target);
            } else {
                delayedRemovals_[kept++] = std::move(d);
            }
        }
        delayedRemovals_.resize(kept);
    }
    // onDisable and onDestroy may remove further objects; these collect in the emptied list and
    // are taken in the next round, before anything is freed.
    while (!removals_.empty()) {
        std::vector<Object*> batch;
        batch.swap(removals_);
        for (Object* o : batch) {
            // A child can be queued together with its parent and already be dead here; its memory
            // is still valid, as only compact frees it.
            if (!o->dead_) {
                destroyTree(*o);
            }
        }
    }
    if (needsCompaction_) {
        compact();
    }
}

// Works in three passes over the tree: every live behaviour is disabled before the first
// onDestroy, and objects turn dead only after the last one, so the hooks still find the whole tree
// in place.
void Engine::destroyTree(Object& root) {
    std::vector<Object*> tree;
    collectTree(root, tree);
    for (Object* o : tree) {
        for (const auto& c : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                behaviourDeactivated(*b);
            }
        }
    }
    for (Object* o : tree) {
        for (const auto& c : o->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b == nullptr || b->destroyed_) {
                continue;
            }
            if (b->created_) {
                guarded("onDestroy", [b] { b->onDestroy(); });
            }
            b->destroyed_ = true;
            sequences_.cancelOwnedBy(*b);
        }
    }
    for (Object* o : tree) {
        o->dead_ = true;
        o->lifetime_->alive = false;
    }
    needsCompaction_ = true;
}

// The lists of plain pointers are cleaned before objects_ is, since their tests read destroyed_
// from behaviours that the dead objects still own.
void Engine::compact() {
    needsCompaction_ = false;
    sequences_.collect();  // coroutine frames go before the behaviours they belong to
    std::erase_if(startQueue_, [](const StartEntry& e) { return e.behaviour->destroyed_; });
    std::erase_if(behaviours_, [](const Behaviour* b) { return b->destroyed_; });
    passes_.markStale();
    // A pass of its own ahead of the erase, so that no transform is freed while another may still
    // link to it.
    for (const auto& o : objects_) {
        if (o->dead_) {
            o->transform_.detachAll();
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->dead_; });
}

void Engine::reportError(std::string_view what, std::string_view error) {
    log_.error(std::string(what) + ": " + std::string(error));
}

}  // namespace engine
