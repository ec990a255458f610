#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

// Building blocks of the menu scenes: canvases, panels, labelled buttons and texts laid out on
// the 1280x720 reference canvas, and the buttons' click sound.
namespace scenes::widgets {

engine::Object& canvas(engine::Engine& engine, std::string name, int sortOrder = 0);

// A picture filling `size` around `offset` from the parent's centre: a sprite tinted by
// `color`, or a flat colour when the sprite is empty.
engine::Image& picture(engine::Engine& engine, engine::Object& parent, std::string name,
                       std::string sprite, glm::vec2 offset, glm::vec2 size,
                       engine::Color color = {});

// A panel picture filling `size` around `offset` from the parent's centre.
engine::Object& panel(engine::Engine& engine, engine::Object& parent, std::string name,
                      glm::vec2 offset, glm::vec2 size, bool shown = true);

// A button with a picture and a label child; `onPress`, if any, is its one listener (a trigger
// behaviour added to the button may bring its own).
engine::Button& button(engine::Engine& engine, engine::Object& parent, std::string name,
                       std::string label, glm::vec2 offset, std::function<void()> onPress,
                       std::string sprite = "Button", glm::vec2 size = {220.0f, 70.0f});

engine::Text& text(engine::Engine& engine, engine::Object& parent, std::string name,
                   std::string initial, glm::vec2 offset, int fontSize = 28);

// A listener that calls one operation of a behaviour for as long as the behaviour exists.
template <class T>
std::function<void()> call(T& behaviour, void (T::*operation)()) {
    return [target = engine::refTo(&behaviour), operation] {
        if (T* live = target.get()) {
            (live->*operation)();
        }
    };
}

// A short click, made in code, for the menus' buttons.
std::shared_ptr<const engine::AudioClip> clickSound();

}  // namespace scenes::widgets
