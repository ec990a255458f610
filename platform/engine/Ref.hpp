#pragma once

#include <memory>
#include <stdexcept>

namespace engine {

// Shared by an object and every reference to it; cleared when the object is removed.
struct Lifetime {
    bool alive = true;
};

class MissingReference : public std::runtime_error {
public:
    MissingReference() : std::runtime_error("reference to a removed object") {}
};

// A reference to a scene object or one of its components that reads as empty once the object has
// been removed, so that "does it still exist" is a plain test and a stale use is an error the
// engine logs instead of a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<const Lifetime> lifetime)
        : target_(target), lifetime_(std::move(lifetime)) {}
    template <class U>
    Ref(const Ref<U>& other) : target_(other.target_), lifetime_(other.lifetime_) {}

    T* get() const { return alive() ? target_ : nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;

    bool alive() const { return target_ != nullptr && lifetime_ && lifetime_->alive; }
    T& checked() const {
        if (!alive()) {
            throw MissingReference();
        }
        return *target_;
    }

    T* target_ = nullptr;
    std::shared_ptr<const Lifetime> lifetime_;
};

}  // namespace engine
