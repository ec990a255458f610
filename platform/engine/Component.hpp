#pragma once

#include "platform/engine/Ref.hpp"

namespace engine {

class Engine;
class Object;
class Transform;

// Something attached to a scene object. It lives exactly as long as its object.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    // Kept beside the object pointer: a behaviour asks for the engine (its clock, its stamps)
    // every frame, and the object's own record need not be read for that.
    Engine& engine() const { return *engine_; }

private:
    friend class Object;
    Object* object_ = nullptr;
    Engine* engine_ = nullptr;
};

// A reference to a component that reads as empty once its object has been removed.
template <class T>
Ref<T> refTo(T* component);

}  // namespace engine
