#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Transform.hpp"

namespace engine {

class Engine;

// A scene object: a name, a tag, an active flag, a transform and components. Objects are created
// and removed through the Engine, which owns them.
class Object {
public:
    Object(Engine& engine, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Adds a component. Outside a creation batch a behaviour on an active object gets onCreate
    // and onEnable before this returns; inside one, when the batch closes.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = getComponent<T>()) {
            return own;
        }
        for (const Transform* child : transform_.children()) {
            if (T* found = child->object().getComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) {
                found.push_back(match);
            }
        }
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Ref<Object> ref() { return Ref<Object>(this, lifetime_); }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

    bool removalRequested() const { return removalRequested_; }
    bool keptAcrossLoads() const { return keptAcrossLoads_; }

private:
    friend class Engine;
    friend class Transform;

    void attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy();
    void applyActiveInHierarchy(bool active);

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removalRequested_ = false;
    bool keptAcrossLoads_ = false;
    bool dead_ = false;  // destroyed this frame; storage is reclaimed after the removals
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
};

template <class T>
Ref<T> refTo(T* component) {
    if (component == nullptr) {
        return {};
    }
    return Ref<T>(component, component->object().lifetime());
}

}  // namespace engine
