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
    Engine& engine() const;

private:
    friend class Object;
    Object* object_ = nullptr;
};

// A reference to a component that reads as empty once its object has been removed.
template <class T>
Ref<T> refTo(T* component);

}  // namespace engine
