/*
 * Gathers texture names in two passes: first over the components of active objects, then over the
 * items UiLayout collects from the canvases. Both feed the same add helper, which drops empty
 * names and repeats, so an image already named by a mesh is not listed again.
 */
#include "platform/window/FirstFrameTextures.hpp"

#include <algorithm>

#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/window/SkyPass.hpp"
#include "platform/window/UiLayout.hpp"

namespace window {
namespace {

// Points into the component's own material, so the result is valid only while that component
// lives. Null means no enabled mesh; an empty name is possible and is left to add.
const std::string* textureOf(const engine::Component& component) {
    const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(&component);
    return mesh != nullptr && mesh->enabled() ? &mesh->material.mainTexture : nullptr;
}

bool showsSky(const engine::Component& component) {
    const auto* camera = dynamic_cast<const engine::Camera*>(&component);
    return camera != nullptr && camera->enabled() && camera->sky;
}

}  // namespace

std::vector<std::string> firstFrameTextures(const engine::Engine& engine) {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        if (!name.empty() && std::ranges::find(names, name) == names.end()) {
            names.push_back(name);
        }
    };
    for (const auto& object : engine.objects()) {
        if (!object->activeInHierarchy() || object->removalRequested()) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (const std::string* name = textureOf(*component)) {
                add(*name);
            } else if (showsSky(*component)) {
                add(SkyPass::kCloudTexture);
            }
        }
    }
    // The UI's images as the UI renderer finds them: on the canvases that are shown.
    UiLayout layout;
    std::vector<UiItem> items;
    layout.collect(engine, UiLayout::canvasSize({1280, 720}), items);
    for (const UiItem& item : items) {
        // Items that are not images fail the cast and contribute no texture.
        if (const auto* image = dynamic_cast<const engine::Image*>(item.element)) {
            add(image->sprite);
        }
    }
    return names;
}

}  // namespace window
