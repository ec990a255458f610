/*
 * Builds the main menu in layers: a beach with a circling camera, a canvas with the main panel and
 * its settings and exit dialogs, and a second canvas for the consent dialog. Each screen follows
 * one pattern: a holder object gets the component with the logic, the widgets' presses are bound
 * to that component's methods, and refs to the widgets are then stored in its fields. The
 * references passed between the helpers point into live components, so these must keep their
 * addresses while more are added.
 */
#include "scenes/MainMenuScene.hpp"

#include "ads/Ad.hpp"
#include "ads/FbAnalytics.hpp"
#include "levelplay/small/RotateCameraAround.hpp"
#include "menus/MainMenu.hpp"
#include "menus/SettingsMenu.hpp"
#include "menus/privacy.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "scenes/MenuMusicPlayer.hpp"
#include "scenes/MenuWidgets.hpp"
#include "scenes/gameplay/SceneKit.hpp"
#include "scenes/models/Creatures.hpp"
#include "scenes/models/Plants.hpp"

namespace scenes {
namespace {

using widgets::button;
using widgets::call;

constexpr int kMenuPlacement = 0;
// At this speed a full circle takes 360 / 6 = 60 seconds.
constexpr float kOrbitDegreesPerSecond = 6.0f;
constexpr glm::vec2 kColumnButton{260.0f, 64.0f};

// The predator on its beach, the camera circling it slowly: the sea on one side, palms along
// the sand, so that the menu shows the game before the first tap.
void buildBackdrop(engine::Engine& engine) {
    using gameplay::addShape;
    engine::Object& beach = engine.createObject("MenuBeach");
    addShape(engine, &beach, "Sand", engine::Mesh::plane(), {0.0f, 0.0f, 0.0f},
             {160.0f, 1.0f, 160.0f}, glm::vec4(1.0f), "Sand");
    // The sea lies 0.05 above the sand, so that where the two planes overlap the water covers the
    // sand instead of flickering against it.
    addShape(engine, &beach, "Sea", engine::Mesh::plane(), {0.0f, 0.05f, 95.0f},
             {400.0f, 1.0f, 170.0f}, glm::vec4(0.2f, 0.5f, 0.8f, 1.0f), "Water");
    const glm::vec3 palms[] = {{-12.0f, 0.0f, 3.0f},  {-9.0f, 0.0f, -10.0f}, {11.0f, 0.0f, -8.0f},
                               {13.0f, 0.0f, 5.0f},   {-17.0f, 0.0f, -3.0f}, {4.0f, 0.0f, -15.0f},
                               {18.0f, 0.0f, -13.0f}, {-5.0f, 0.0f, 11.0f}};
    // The camera starts 7 units from the centre and circles there. The nearest palm, at (-5, 11),
    // is about 12.1 away, so the orbit stays inside the ring of trees; a palm placed closer than 7
    // could cross the camera's path.
    for (const glm::vec3& at : palms) {
        engine::Object& palm = engine.createObject("Palm", &beach);
        palm.transform().setPosition(at);
        models::buildPalmTree(palm);
    }
    engine::Object& predator = engine.createObject(mainmenu::kBackdropPredator, &beach);
    predator.transform().setRotation(gameplay::yawRotation(200.0f));
    models::buildPredator(predator);

    engine::Object& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& lens = camera.addComponent<engine::Camera>();
    lens.fieldOfView = 45.0f;
    lens.sky = true;  // the level's sky and haze over the sea
    camera.transform().setPosition({0.0f, 2.4f, -7.0f});
    // The orbit component sits on a pivot at the predator's place and is handed the camera by ref.
    // The pivot's height of 0.6 puts the centre of the circle above the sand.
    engine::Object& pivot = engine.createObject("MenuOrbit");
    pivot.transform().setPosition({0.0f, 0.6f, 0.0f});
    auto& orbit = pivot.addComponent<levelplay::RotateCameraAround>();
    orbit.cam = camera.ref();
    orbit.speed = kOrbitDegreesPerSecond;
}

// A full-screen shade that dims the menu and catches every press meant for what lies under it,
// with the dialog's box in its middle.
struct Dialog {
    // The box is a child of the shade, so switching the shade on or off takes the whole window
    // with it; that is why the menu components are given the shade and not the box. Callers unpack
    // the pair by position, so the order of these members matters.
    engine::Object& shade;
    engine::Object& box;
};

Dialog dialog(engine::Engine& engine, engine::Object& ui, const char* name, glm::vec2 size) {
    engine::Object& shade = widgets::picture(engine, ui, name, "", {0.0f, 0.0f}, {1280.0f, 720.0f},
                                             {0.0f, 0.0f, 0.0f, 0.55f})
                                .object();
    return {shade, widgets::panel(engine, shade, std::string(name) + "Box", {0.0f, 0.0f}, size)};
}

// A row of the settings screen: its name on the left, its control on the right.
void settingLabel(engine::Engine& engine, engine::Object& box, const char* label, float y) {
    // The label is 290 wide around x = -215, so it runs from -360 to -70: 30 inside the left edge
    // of the 780-wide box, and short of the stepper's first arrow, which starts at -48.
    engine::Text& t = widgets::text(engine, box, std::string(label) + "Label", label, {-215.0f, y});
    t.rect.size.x = 290.0f;
    t.align = engine::TextAlign::Left;
}

// A level from 0 to 1 with arrows either side and the value written after them.
struct Stepper {
    engine::Image& bar;
    engine::Text& value;
};

// From left to right the parts cover -48 to 8 (down arrow), 20 to 200 (track), 212 to 268 (up
// arrow) and 274 to 370 (value), inside the box's edge at 390. Widening one means moving its
// neighbours. The bar and value come back empty of any setting, for the settings component to fill
// in.
Stepper stepper(engine::Engine& engine, engine::Object& box, const char* name, float y,
                std::function<void()> down, std::function<void()> up) {
    button(engine, box, std::string(name) + "Down", "-", {-20.0f, y}, std::move(down), "Button",
           {56.0f, 56.0f});
    engine::Object& track =
        widgets::picture(engine, box, std::string(name) + "Track", "", {110.0f, y}, {180.0f, 26.0f},
                         {0.1f, 0.12f, 0.2f, 1.0f})
            .object();
    // The bar is a child of the track and 8 smaller each way, which leaves a rim of 4 around it.
    engine::Image& bar = widgets::picture(engine, track, std::string(name) + "Bar", "", {},
                                          {172.0f, 18.0f}, {1.0f, 0.62f, 0.15f, 1.0f});
    bar.fill = engine::ImageFill::Horizontal;
    button(engine, box, std::string(name) + "Up", "+", {240.0f, y}, std::move(up), "Button",
           {56.0f, 56.0f});
    engine::Text& value = widgets::text(engine, box, std::string(name) + "Value", "", {322.0f, y});
    // The default text width of 400 would reach from 122 to 522, across the up arrow and out of
    // the box.
    value.rect.size.x = 96.0f;
    return {bar, value};
}

// The button is made with an empty label, so widgets::button adds no text child. The label is
// added here instead, because the caller needs the Text itself to show the setting's state and
// widgets::button returns just the button.
engine::Text& toggle(engine::Engine& engine, engine::Object& box, const char* name, float y,
                     std::function<void()> flip) {
    engine::Button& b =
        button(engine, box, name, "", {110.0f, y}, std::move(flip), "Button", {200.0f, 60.0f});
    return widgets::text(engine, b.object(), "Label", "", {0.0f, 0.0f});
}

// The settings screen and the button on the main panel that opens it.
void buildSettings(engine::Engine& engine, engine::Object& ui, engine::Object& mainPanel,
                   glm::vec2 buttonAt) {
    // The component lives on an object outside the canvas, so hiding the settings window does not
    // switch off the component that has to open it again.
    engine::Object& holder = engine.createObject("SettingsMenu");
    auto& settings = holder.addComponent<menus::SettingsMenu>();
    using menus::SettingsMenu;
    button(engine, mainPanel, mainmenu::kSettingsButton, "SETTINGS", buttonAt,
           call(settings, &SettingsMenu::Open), "Button", kColumnButton);

    Dialog d = dialog(engine, ui, mainmenu::kSettingsWindow, {780.0f, 560.0f});
    widgets::text(engine, d.box, "SettingsTitle", "SETTINGS", {0.0f, 225.0f}, 40);
    // The rows are 75 apart; the tallest control, a toggle 60 high, leaves 15 between neighbours.
    const float rows[] = {145.0f, 70.0f, -5.0f, -80.0f, -155.0f};
    settingLabel(engine, d.box, "Music", rows[0]);
    Stepper music =
        stepper(engine, d.box, "Music", rows[0], call(settings, &SettingsMenu::MusicDown),
                call(settings, &SettingsMenu::MusicUp));
    settingLabel(engine, d.box, "Effects", rows[1]);
    Stepper effects =
        stepper(engine, d.box, "Effects", rows[1], call(settings, &SettingsMenu::EffectsDown),
                call(settings, &SettingsMenu::EffectsUp));
    // The label text also names its object, here "Mouse speedLabel", while the controls of this
    // row are named after "Sensitivity".
    settingLabel(engine, d.box, "Mouse speed", rows[2]);
    Stepper mouse = stepper(engine, d.box, "Sensitivity", rows[2],
                            call(settings, &SettingsMenu::SensitivityDown),
                            call(settings, &SettingsMenu::SensitivityUp));
    settingLabel(engine, d.box, "Invert mouse Y", rows[3]);
    engine::Text& invert = toggle(engine, d.box, mainmenu::kInvertYButton, rows[3],
                                  call(settings, &SettingsMenu::ToggleInvertY));
    settingLabel(engine, d.box, "Graphics", rows[4]);
    engine::Text& quality = toggle(engine, d.box, mainmenu::kQualityButton, rows[4],
                                   call(settings, &SettingsMenu::ToggleQuality));
    button(engine, d.box, mainmenu::kSettingsDoneButton, "DONE", {0.0f, -228.0f},
           call(settings, &SettingsMenu::Close));

    // The presses are bound before these refs are filled, so all of them must be set before the
    // scene takes its first input.
    settings.Panel = d.shade.ref();
    settings.MusicBar = engine::refTo(&music.bar);
    settings.MusicValue = engine::refTo(&music.value);
    settings.EffectsBar = engine::refTo(&effects.bar);
    settings.EffectsValue = engine::refTo(&effects.value);
    settings.SensitivityBar = engine::refTo(&mouse.bar);
    settings.SensitivityValue = engine::refTo(&mouse.value);
    settings.InvertYValue = engine::refTo(&invert);
    settings.QualityValue = engine::refTo(&quality);
    settings.Sound_Touch = widgets::clickSound();
}

// The box reaches 260 to the right of the centre, while the widest button of the column, Play,
// starts at 420 - 150 = 270.
void buildExitWindow(engine::Engine& engine, engine::Object& ui, menus::MainMenu& menu) {
    // Narrow enough to stand clear of the menu's column of buttons.
    auto [shade, box] = dialog(engine, ui, mainmenu::kExitWindow, {520.0f, 360.0f});
    widgets::text(engine, box, "Question", "Leave the hunt?", {0.0f, 100.0f}, 40);
    // At x = -115 and 115, answers 200 wide leave 30 between them; the two rows, 100 apart and 70
    // high, leave 30 as well.
    const glm::vec2 answer{200.0f, 70.0f};
    button(engine, box, "ExitYesButton", "YES", {-115.0f, -10.0f},
           call(menu, &menus::MainMenu::Exityes), "Button", answer);
    button(engine, box, "ExitNoButton", "NO", {115.0f, -10.0f},
           call(menu, &menus::MainMenu::ExitNo), "Button", answer);
    button(engine, box, "RateNowButton", "RATE US", {-115.0f, -110.0f},
           call(menu, &menus::MainMenu::RateNow), "Button", answer);
    button(engine, box, "RateLaterButton", "LATER", {115.0f, -110.0f},
           call(menu, &menus::MainMenu::Ratelater), "Button", answer);
    menu.Exit = shade.ref();
}

void buildMenu(engine::Engine& engine, engine::Object& ui) {
    engine::Object& holder = engine.createObject("MainMenu");
    auto& menu = holder.addComponent<menus::MainMenu>();

    // No picture of its own: the beach shows through around the buttons.
    engine::Object& mainPanel = engine.createObject("MainPanel", &ui);
    widgets::text(engine, mainPanel, "Title", "APEX HUNT", {0.0f, 250.0f}, 84).rect.size.x = 900.0f;
    // The buttons stand in a column on the right, clear of the predator in the middle and of the
    // menu banner, which the ad network puts on the left (README, ads).
    constexpr float kColumn = 420.0f;
    // Leaving the menu through play brings the menu's interstitial (placement 0).
    button(engine, mainPanel, mainmenu::kPlayButton, "PLAY", {kColumn, 110.0f},
           call(menu, &menus::MainMenu::play), "Button", {300.0f, 90.0f})
        .object()
        .addComponent<ads::Ad>()
        .argu = kMenuPlacement;
    const struct {
        const char* name;
        const char* label;
        void (menus::MainMenu::*operation)();
    } column[] = {
        {"MoreGamesButton", "MORE GAMES", &menus::MainMenu::moregames},
        {"RateButton", "RATE", &menus::MainMenu::rate},
        {"ExitButton", "EXIT", &menus::MainMenu::ExitWindow},
    };
    // The entries land at -65, -145 and -225. Buttons 64 high in steps of 80 leave gaps of 16, and
    // a fourth entry at -305 would still end above the screen's lower edge at -360.
    float y = -65.0f;  // under the settings button, which the settings screen adds
    for (const auto& entry : column) {
        button(engine, mainPanel, entry.name, entry.label, {kColumn, y},
               call(menu, entry.operation), "Button", kColumnButton);
        y -= 80.0f;
    }
    engine::Button& volume = button(engine, mainPanel, mainmenu::kVolumeButton, "",
                                    {560.0f, 290.0f}, call(menu, &menus::MainMenu::triggerAudio),
                                    menus::MainMenu::kVolumeOnSprite, {80.0f, 80.0f});
    engine::Text& score = widgets::text(engine, mainPanel, "Score", "", {-520.0f, 290.0f});
    // The settings button at y = 15 is one step of 80 above the column's first entry, so the two
    // values move together. Both dialogs are made after the main panel, since their shades have to
    // lie over it.
    buildSettings(engine, ui, mainPanel, {kColumn, 15.0f});
    buildExitWindow(engine, ui, menu);

    menu.MainPanel = mainPanel.ref();
    menu.volumeBtn = engine::refTo(&volume);
    menu.Score = engine::refTo(&score);
}

void buildConsent(engine::Engine& engine) {
    engine::Object& ui = widgets::canvas(engine, "ConsentCanvas", 10);
    engine::Object& holder = engine.createObject("Privacy");
    auto& consent = holder.addComponent<menus::privacy>();
    // Below the menu's title, so that the title still shows above it.
    auto [shade, panel] = dialog(engine, ui, mainmenu::kPrivacyPanel, {900.0f, 460.0f});
    // This replaces the centred offset that dialog() sets. The box, 460 high, now tops out at 180,
    // just under the title, whose text area is 126 high around 250 and so ends at 187.
    panel.getComponent<engine::Image>()->rect.offset = {0.0f, -50.0f};
    // Two lines of their own, each centred, rather than one line wrapped against the left.
    widgets::text(engine, panel, "Notice", "We keep your progress, coins and ad settings",
                  {0.0f, 160.0f})
        .rect.size.x = 800.0f;
    widgets::text(engine, panel, "NoticeEnd", "on this device.", {0.0f, 120.0f}).rect.size.x =
        800.0f;
    button(engine, panel, mainmenu::kAgreeButton, "AGREE", {0.0f, -40.0f},
           call(consent, &menus::privacy::Agree), "Button", {280.0f, 80.0f});
    button(engine, panel, mainmenu::kPolicyButton, "PRIVACY POLICY", {-200.0f, -170.0f},
           call(consent, &menus::privacy::link), "Button", {300.0f, 70.0f});
    button(engine, panel, mainmenu::kQuitButton, "QUIT", {200.0f, -170.0f},
           call(consent, &menus::privacy::Exit));
    consent.priv_Policy = shade.ref();
}

}  // namespace

void buildMainMenuScene(engine::Engine& engine) {
    buildBackdrop(engine);
    // Coming back to the menu finds the player that is already running, so no second tune starts.
    MenuMusicPlayer::ensure(engine);
    engine::Object& ui = widgets::canvas(engine, "MenuCanvas");
    buildMenu(engine, ui);
    buildConsent(engine);
    engine.createObject("FbAnalytics").addComponent<ads::FbAnalytics>();
}

}  // namespace scenes
