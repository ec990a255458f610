#include "scenes/MenuWidgets.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"

namespace scenes::widgets {

engine::Object& canvas(engine::Engine& engine, std::string name, int sortOrder) {
    engine::Object& o = engine.createObject(std::move(name));
    o.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return o;
}

engine::Object& panel(engine::Engine& engine, engine::Object& parent, std::string name,
                      glm::vec2 offset, glm::vec2 size, bool shown) {
    engine::Object& o = engine.createObject(std::move(name), &parent);
    auto& picture = o.addComponent<engine::Image>();
    picture.sprite = "Panel";
    picture.rect.offset = offset;
    picture.rect.size = size;
    o.setActive(shown);
    return o;
}

engine::Button& button(engine::Engine& engine, engine::Object& parent, std::string name,
                       std::string label, glm::vec2 offset, std::function<void()> onPress,
                       std::string sprite, glm::vec2 size) {
    engine::Object& o = engine.createObject(std::move(name), &parent);
    auto& picture = o.addComponent<engine::Image>();
    picture.sprite = std::move(sprite);
    picture.rect.offset = offset;
    picture.rect.size = size;
    auto& pressable = o.addComponent<engine::Button>();
    pressable.rect = picture.rect;
    pressable.addListener(std::move(onPress));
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
    t.rect.size = {400.0f, static_cast<float>(fontSize) * 1.5f};
    return t;
}

std::shared_ptr<const engine::AudioClip> clickSound() {
    // 40 ms of a 1.2 kHz tone that dies away quickly: a soft tick.
    constexpr int kSamples = engine::AudioClip::kSampleRate / 25;
    std::vector<float> samples(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        double t = static_cast<double>(i) / engine::AudioClip::kSampleRate;
        samples[static_cast<std::size_t>(i)] = static_cast<float>(
            0.5 * std::exp(-t * 90.0) * std::sin(2.0 * std::numbers::pi * 1200.0 * t));
    }
    return engine::AudioClip::fromSamples("ButtonClick", std::move(samples));
}

}  // namespace scenes::widgets
