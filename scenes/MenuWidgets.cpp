/*
 * Small factories for menu UI: each creates a named object, adds and fills its components, and
 * returns the part that callers go on to adjust. The panel is built on the picture and the button
 * adds its label through the text helper, so changes to those two reach the others. Except for a
 * canvas, everything is made under a given parent.
 */
#include "scenes/MenuWidgets.hpp"

#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/sounds/SoundEffects.hpp"

namespace scenes::widgets {

engine::Object& canvas(engine::Engine& engine, std::string name, int sortOrder) {
    engine::Object& o = engine.createObject(std::move(name));
    o.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return o;
}

engine::Image& picture(engine::Engine& engine, engine::Object& parent, std::string name,
                       std::string sprite, glm::vec2 offset, glm::vec2 size, engine::Color color) {
    engine::Object& o = engine.createObject(std::move(name), &parent);
    auto& image = o.addComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.rect.offset = offset;
    image.rect.size = size;
    image.color = color;
    return image;
}

engine::Object& panel(engine::Engine& engine, engine::Object& parent, std::string name,
                      glm::vec2 offset, glm::vec2 size, bool shown) {
    engine::Object& o = picture(engine, parent, std::move(name), "Panel", offset, size).object();
    // A hidden panel is still fully made, so callers can add children and keep refs to it.
    o.setActive(shown);
    return o;
}

engine::Button& button(engine::Engine& engine, engine::Object& parent, std::string name,
                       std::string label, glm::vec2 offset, std::function<void()> onPress,
                       std::string sprite, glm::vec2 size) {
    engine::Object& o = engine.createObject(std::move(name), &parent);
    // Inside this function the local name hides the picture() helper.
    auto& picture = o.addComponent<engine::Image>();
    picture.sprite = std::move(sprite);
    picture.rect.offset = offset;
    picture.rect.size = size;
    auto& pressable = o.addComponent<engine::Button>();
    // Assigned after offset and size are set, so that the press area matches the picture; a later
    // change to one rect has to be made to the other too.
    pressable.rect = picture.rect;
    if (onPress) {
        pressable.addListener(std::move(onPress));
    }
    // An empty label makes no child, which lets a caller add a text of its own under the same
    // name.
    if (!label.empty()) {
        text(engine, o, "Label", std::move(label), {0.0f, 0.0f});
    }
    return pressable;
}

engine::Text& text(engine::Engine& engine, engine::Object& parent, std::string name,
                   std::string initial, glm::vec2 offset, int fontSize) {
    engine::Object& o = engine.createObject(std::move(name), &parent);
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(initial);
    t.fontSize = fontSize;
    t.rect.offset = offset;
    // The height follows the font, 60 for size 40, but the width is 400 at any size, so long
    // titles and narrow columns set rect.size.x themselves.
    t.rect.size = {400.0f, static_cast<float>(fontSize) * 1.5f};
    return t;
}

std::shared_ptr<const engine::AudioClip> clickSound() {
    return sounds::SoundEffects::get("ButtonClick");
}

}  // namespace scenes::widgets
