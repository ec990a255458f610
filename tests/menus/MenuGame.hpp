#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/wallet/Wallet.hpp"
#include "scenes/Game.hpp"
#include "tests/support/TestEngine.hpp"

namespace menus_test {

// The whole game (services and scenes) on a data folder, headless, as the app builds it.
class MenuGame {
public:
    explicit MenuGame(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) { open(); }

    engine::Engine& operator*() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }
    engine::Engine& engine() { return *engine_; }

    // A new engine on the same data folder, as a restart of the app finds it.
    void restart() {
        engine_.reset();
        open();
    }

    wallet::Wallet& wallet() { return engine_->services().get<wallet::Wallet>(); }

    // Loads a scene and runs its first frame, so that every behaviour has started.
    void enter(std::string_view scene) {
        engine_->loadSceneNow(scene);
        engine_->step();
    }

    // By name among every live object, shown or hidden.
    engine::Object& object(std::string_view name) const {
        for (const auto& o : engine_->objects()) {
            if (o->name() == name && !o->removalRequested()) {
                return *o;
            }
        }
        throw std::runtime_error("no object named " + std::string(name));
    }
    bool shown(std::string_view name) const { return object(name).activeInHierarchy(); }

    // The one active behaviour of a kind, or a component of a named object; a test that finds
    // none fails there.
    template <class T>
    T& the() const {
        if (T* found = engine_->findObjectOfType<T>()) {
            return *found;
        }
        throw std::runtime_error("no active component of the asked kind");
    }
    template <class T>
    T& component(std::string_view objectName) const {
        if (T* found = object(objectName).getComponentInChildren<T>(true)) {
            return *found;
        }
        throw std::runtime_error("no such component on " + std::string(objectName));
    }

    // Presses a button as a tap would, then runs the frame the tap lands in.
    bool press(std::string_view name) {
        auto* button = object(name).getComponent<engine::Button>();
        bool taken = button != nullptr && button->press();
        engine_->step();
        return taken;
    }

private:
    void open() {
        scenes::GameOptions options;
        options.dataDir = dataDir_;
        engine_ = scenes::makeGame(options);
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace menus_test
