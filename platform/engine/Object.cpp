#include "platform/engine/Object.hpp"

#include "platform/engine/Engine.hpp"

namespace engine {

Object::Object(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    lifetime_->alive = false;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void Object::refreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    // Reads the parent's stored flag, so a parent must be updated before its children, as
    // applyActiveInHierarchy does.
    bool shouldBe = activeSelf_ && (parent == nullptr || parent->object().activeInHierarchy_);
    if (shouldBe != activeInHierarchy_) {
        applyActiveInHierarchy(shouldBe);
    }
}

void Object::applyActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    if (active) {
        engine_.objectActivated(*this);
    } else {
        for (const auto& c : components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                engine_.behaviourDeactivated(*b);
            }
        }
    }
    // A hook above may have re-parented or removed children: walk the list as it was, copied
    // onto the engine's walk stack, which a tree switched on or off (a kill's effects, a panel)
    // then reuses instead of allocating a copy at every level.
    std::vector<Transform*>& walk = engine_.hierarchyWalk_;
    const std::size_t begin = walk.size();
    walk.insert(walk.end(), transform_.children().begin(), transform_.children().end());
    const std::size_t end = walk.size();
    for (std::size_t i = begin; i < end; ++i) {
        walk[i]->object().refreshActiveInHierarchy();
    }
    walk.resize(begin);
}

void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    component->engine_ = &engine_;
    Component& added = *component;
    components_.push_back(std::move(component));
    ++engine_.componentAttachments_;
    if (auto* b = dynamic_cast<Behaviour*>(&added)) {
        engine_.registerBehaviour(*b);
    }
}

}  // namespace engine
