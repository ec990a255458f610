#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

// The platform packages that sit beside the engine (wallet, physics world, ad clients, ...),
// found by type. The app and the tests decide what is provided.
class Services {
public:
    template <class T>
    T& provide(std::shared_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }

    template <class T>
    T* find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    template <class T>
    T& get() const {
        if (T* found = find<T>()) {
            return *found;
        }
        throw std::logic_error(std::string("service not provided: ") + typeid(T).name());
    }

    void clear() { services_.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace engine
