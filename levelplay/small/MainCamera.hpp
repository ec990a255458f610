#pragma once

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace levelplay {

// The scene's main camera: the active camera on an object tagged "MainCamera", else the first
// active camera; null when the scene has none.
engine::Camera* mainCamera(engine::Engine& engine);

}  // namespace levelplay
