/*
 * Builds the demo scene that window tests look at: a 3D world first, then a HUD on its own canvas.
 * The positions and sizes are chosen to match the pixel places and colours fixed in DemoScene, so
 * changing a shape, the camera or a rectangle means checking those constants too. Registering
 * stores a builder, and the objects appear when the scene is loaded.
 */
#include "DemoScene.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace window_test {
namespace {

// Without a texture name the shape shows its plain colour; textured shapes pass white so that the
// colour doesn't tint them.
engine::Object& shape(engine::Engine& e, const char* name, std::shared_ptr<const engine::Mesh> mesh,
                      glm::vec3 position, glm::vec3 scale, glm::vec4 color,
                      const char* texture = "") {
    engine::Object& o = e.createObject(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material.color = color;
    r.material.mainTexture = texture;
    return o;
}

engine::Color color(glm::vec3 c) {
    return {c.r, c.g, c.b, 1.0f};
}

void buildWorld(engine::Engine& e) {
    engine::Object& camera = e.createObject("Main Camera");
    camera.transform().setPosition({0.0f, 4.0f, -12.0f});
    // Tilts the view down by 15 degrees. From y = 4 and z = -12, the centre ray reaches the red
    // box's front at z = -1.5 at about 4 - 10.5 * 0.268 = 1.2, inside its height of 0 to 2. That
    // puts red at kCentre.
    camera.transform().setRotation(glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0)));
    camera.addComponent<engine::Camera>();

    shape(e, "Beach", engine::Mesh::plane(), {0, 0, 0}, {60, 1, 60}, glm::vec4(1), "Sand");
    shape(e, "Red box", engine::Mesh::box(), {0, 1, 0}, {3, 2, 3}, {1, 0, 0, 1});
    shape(e, "Tiger box", engine::Mesh::box(), {-5, 1, 2}, {2, 2, 2}, glm::vec4(1), "SkinTiger");
    shape(e, "Green box", engine::Mesh::box(), {5, 1, 2}, {2, 2, 2}, glm::vec4(1), "SkinGreen");
    shape(e, "Ball", engine::Mesh::sphere(24), {-2.8f, 0.6f, -4}, glm::vec3(1.2f), glm::vec4(1),
          "SkinAlbino");
    shape(e, "Capsule", engine::Mesh::capsule(24), {2.8f, 1.0f, -4}, glm::vec3(1.0f), glm::vec4(1),
          "SkinDesert");
    shape(e, "Post", engine::Mesh::cylinder(24), {-7, 1.5f, -2}, {0.6f, 3, 0.6f}, glm::vec4(1),
          "Wood");
    // Centred at 0.05 and 0.1 thick, the water rests on the sand at y = 0. Its alpha of 0.85 makes
    // it partly see-through.
    shape(e, "Sea", engine::Mesh::box(), {0, 0.05f, 12}, {40, 0.1f, 10}, {1, 1, 1, 0.85f}, "Water");
}

engine::Object& uiObject(engine::Engine& e, const char* name, engine::Object& parent) {
    engine::Object& o = e.createObject(name);
    o.transform().setParent(&parent.transform(), false);
    return o;
}

engine::Button& buildHud(engine::Engine& e) {
    engine::Object& canvas = e.createObject("HUD");
    canvas.addComponent<engine::Canvas>();

    auto& title = uiObject(e, "Title", canvas).addComponent<engine::Text>();
    title.text = "Apex Hunt";
    title.fontSize = 44;
    // Anchored to the top middle: 600 wide on a 1280 screen starts at 640 - 300 = 340, and the
    // offset puts it 20 from the top, as kTitle states.
    title.rect = {{0.5f, 1.0f},
                  {0.5f, 1.0f},
                  {0, -DemoScene::kTitle.y},
                  {DemoScene::kTitle.z, DemoScene::kTitle.w}};

    engine::Object& bar = uiObject(e, "Health bar", canvas);
    auto& back = bar.addComponent<engine::Image>();
    back.rect = {{0, 1}, {0, 1}, {20, -20}, {400, 30}};
    back.color = color(DemoScene::kBarBackground);
    auto& fill = uiObject(e, "Health", bar).addComponent<engine::Image>();
    fill.rect = {{0, 0}, {0, 0}, {0, 0}, {400, 30}};
    fill.fill = engine::ImageFill::Horizontal;
    // A quarter of 400 is 100, so the fill covers x 20 to 120. kBarFilled at x = 70 lies inside
    // it, and kBarEmpty at x = 320 shows the background.
    fill.fillAmount = 0.25f;
    fill.color = color(DemoScene::kBarColor);

    auto& picture = uiObject(e, "Promo", canvas).addComponent<engine::Image>();
    // Spans 20 to 148 from the right and top edges, so its middle is 84 from each, which is
    // kPicture.
    picture.rect = {{1, 1}, {1, 1}, {-20, -20}, {128, 128}};
    picture.pixelWidth = 2;
    picture.pixelHeight = 2;
    for (int i = 0; i < 4; ++i) {
        // Appends four bytes per pixel, 16 in all, which must agree with the 2 x 2 size above.
        picture.pixels.insert(picture.pixels.end(), {0, 0, 255, 255});
    }

    engine::Object& play = uiObject(e, "Play", canvas);
    auto& button = play.addComponent<engine::Button>();
    // Covers x 520 to 760 and, measured from the top, y 590 to 680. The label's rectangle starts
    // at x = 580, so kButtonFace at x = 560 is on the button but clear of the text.
    button.rect = {{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {240, 90}};
    button.color = color(DemoScene::kButtonColor);
    auto& label = uiObject(e, "Label", play).addComponent<engine::Text>();
    label.text = "PLAY";
    label.fontSize = 40;
    label.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 60}};
    return button;
}

}  // namespace

void DemoScene::registerIn(engine::Engine& engine, engine::Button** button) {
    // Captures the caller's pointer by value and writes through it at each build, so the variable
    // it points to must outlive the scene loads.
    engine.registerScene(kName, [button](engine::Engine& e) {
        buildWorld(e);
        engine::Button& b = buildHud(e);
        if (button != nullptr) {
            *button = &b;
        }
    });
}

}  // namespace window_test
