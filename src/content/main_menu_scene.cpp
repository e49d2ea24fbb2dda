// The main menu scene.
#include "content/main_menu_scene.h"

#include <memory>

#include "content/menu_widgets.h"
#include "frontend/consent_toggle.h"
#include "frontend/information_provider.h"
#include "frontend/main_menu.h"
#include "frontend/play_sound_script.h"
#include "platform/animation/animator.h"
#include "platform/ui/camera.h"

namespace hero_city {

namespace {

// Each area is centre x, centre y, width and height, as fractions of the screen with y growing
// upward. This title spans 0.68 to 0.80 in height, which leaves the strip above it free.
constexpr ScreenArea kTitleArea{0.5f, 0.74f, 0.6f, 0.12f};
constexpr ScreenArea kPlayArea{0.5f, 0.54f, 0.3f, 0.14f};
constexpr ScreenArea kHelpArea{0.5f, 0.38f, 0.24f, 0.1f};
constexpr ScreenArea kExitArea{0.5f, 0.25f, 0.24f, 0.1f};
constexpr float kLinkRowY = 0.08f;
constexpr float kLinkWidth = 0.18f;
constexpr float kLinkHeight = 0.09f;
constexpr ScreenArea kSoundArea{0.93f, 0.72f, 0.08f, 0.12f};
// Beside the top banner, which takes the top centre.
constexpr ScreenArea kConsentArea{0.13f, 0.92f, 0.22f, 0.09f};
// Dialogues: a question above two answers.
constexpr ScreenArea kQuestionArea{0.5f, 0.6f, 0.7f, 0.14f};
// Yes spans 0.25 to 0.45 across and No 0.55 to 0.75, so the two answers keep a gap of 0.1 around
// the middle of the screen.
constexpr ScreenArea kYesArea{0.35f, 0.35f, 0.2f, 0.12f};
constexpr ScreenArea kNoArea{0.65f, 0.35f, 0.2f, 0.12f};
constexpr ScreenArea kHelpTextArea{0.5f, 0.55f, 0.8f, 0.5f};
constexpr ScreenArea kHelpCloseArea{0.5f, 0.15f, 0.2f, 0.1f};

constexpr float kPanelSoundSeconds = 0.4f;

// The compiler joins these pieces into one string, so each piece but the last must keep its
// trailing space; without it the text would read "use thehero's buttons".
constexpr const char* kHelpText =
    "Pick a mission, then the hero it needs. Move with the left stick, look with the right, and use the "
    "hero's buttons to fire, fly and climb. Finish every objective before the time runs out.";

void add_information_provider(SceneBuilder& b) {
    auto& provider = b.object("Information Provider").add_component<InformationProvider>();
    // A reference, not a copy: the lines below fill the provider's Android record in place.
    AppInfo& info = provider.androidAppInfo;
    info.companyName = "Hero City Games";
    info.appName = "Hero City";
    info.bundleIdentifier = "com.herocity.game";
    info.icon = menu_picture("Hero City Icon");
    // Replaced by the running application's store page when the provider starts.
    info.rateUsLink = "https://hero-city.example/rate";
    info.moreFunLink = kMoreGamesLink;
    info.privacyPolicyLink = kPrivacyPolicyLink;
    provider.iOSAppID = "sim-ios-app";
    // Assigned last so that the iOS record takes every field set above; a field set on `info`
    // after this line would reach Android alone.
    provider.iOSAppInfo = info;
}

/// Each time `panel` shows, its controller enters its one state again, whose script plays a whoosh.
void add_opening_sound(SceneObject& panel) {
    auto& sound = panel.add_component<PlaySoundScript>();
    sound.soundClip = std::make_shared<const AudioClip>(AudioClip{"Panel Open", kPanelSoundSeconds});
    auto& animator = panel.add_component<Animator>();
    // The state refers to the sound script only weakly. The panel owns the script, so the two must
    // stay on the same object for the sound to last as long as the panel.
    animator.states = {AnimatorState{"Open", {WeakRef<AnimationStateScript>(&sound)}}};
}

/// A yes/no dialogue "<prefix> Dialogue": Yes runs `yes_actions` and closes it, No closes it.
SceneObject& add_dialogue(SceneBuilder& b, const std::string& prefix, SceneObject& canvas,
                          const std::string& question, std::vector<ButtonAction> yes_actions) {
    SceneObject& dialogue = place_panel(b, prefix + " Dialogue", &canvas, "Dialogue Background");
    add_opening_sound(dialogue);
    place_label(b, prefix + " Question", &dialogue, kQuestionArea, question);
    Button& yes = place_button(b, prefix + " Yes Button", &dialogue, kYesArea, "Yes", std::move(yes_actions));
    // Appended after the caller's actions, and a click runs them in order, so the dialogue closes
    // only once the answer has been carried out. The action needs the button's own object to hold
    // its switch, so it can be made only after the button is placed.
    yes.onClick.push_back(panel_action(yes.object(), dialogue, false));
    Button& no = place_button(b, prefix + " No Button", &dialogue, kNoArea, "No", {});
    no.onClick = {panel_action(no.object(), dialogue, false)};
    return dialogue;
}

}  // namespace

// Builds in dependency order: the menu script first, because button actions bind to it, then the
// canvas and its buttons, then the panels. Buttons that open a panel start without actions and are
// wired once that panel exists. Object names form the click paths listed in the header, so
// renaming one breaks whoever finds it by path.
void build_main_menu_scene(SceneBuilder& builder) {
    add_information_provider(builder);
    // The listener: the panels' sounds play where it is.
    builder.object("Menu Camera").add_component<Camera>().is_main = true;
    auto& menu = builder.object("Main Menu").add_component<MainMenu>();
    menu.NextScene = Scenes::LevelSelection;
    menu.SequenceID = 0;

    // No parent, so the canvas is a root; all the buttons and panels below hang from it.
    SceneObject& canvas = place_panel(builder, "Main Menu Canvas", nullptr, "Menu Background");
    place_label(builder, "Menu Title", &canvas, kTitleArea, "Hero City");
    place_button(builder, "Play Button", &canvas, kPlayArea, "Play",
                 {ButtonAction::bind(menu, &MainMenu::PlayBtn)});
    // Help and Exit get empty action lists here because the panels they open are not built yet;
    // their `onClick` is set further down.
    Button& help = place_button(builder, "Help Button", &canvas, kHelpArea, "Help", {});
    Button& exit = place_button(builder, "Exit Button", &canvas, kExitArea, "Exit", {});
    // One row per link button: object name, caption and the menu method a click runs. A further
    // row would also push the Reset button, which takes the next free place, 0.2 to the right and
    // off the screen's edge.
    const struct {
        const char* name;
        const char* caption;
        void (MainMenu::*operation)();
    } links[] = {
        {"Rate Button", "Rate Us", &MainMenu::ShowRateUs},
        {"More Games Button", "More Games", &MainMenu::MoreFunBtn},
        {"Privacy Button", "Privacy Policy", &MainMenu::Privacy},
    };
    float x = 0.2f;
    for (const auto& link : links) {
        place_button(builder, link.name, &canvas, {x, kLinkRowY, kLinkWidth, kLinkHeight}, link.caption,
                     {ButtonAction::bind(menu, link.operation)});
        // The links stand at 0.2, 0.4 and 0.6, and the loop leaves x at 0.8 for the Reset button.
        x += 0.2f;
    }
    Button& reset = place_button(builder, "Reset Button", &canvas, {x, kLinkRowY, kLinkWidth, kLinkHeight},
                                 "New Game", {});
    place_sound_toggle(builder, &canvas, kSoundArea);
    // Placed with an empty caption because the toggle is handed the label to write to.
    Button& consent = place_button(builder, "Consent Button", &canvas, kConsentArea, "", {});
    auto& consent_toggle = consent.object().add_component<ConsentToggle>();
    // The dereference relies on `place_button` adding a text label to every button, even one with
    // an empty caption.
    consent_toggle.caption = *consent.object().get_component<TextLabel>();
    consent.onClick = {ButtonAction::bind(consent_toggle, &ConsentToggle::Toggle)};
    menu.revokeConsent = consent;

    SceneObject& help_screen = place_panel(builder, "Help Screen", &canvas, "Help Background");
    add_opening_sound(help_screen);
    place_label(builder, "Help Text", &help_screen, kHelpTextArea, kHelpText);
    Button& close_help =
        place_button(builder, "Help Close Button", &help_screen, kHelpCloseArea, "Close", {});
    close_help.onClick = {panel_action(close_help.object(), help_screen, false)};
    // The switch sits on the Help button, outside the panel it shows, while the closing switch
    // sits on the Close button inside it.
    help.onClick = {panel_action(help.object(), help_screen, true)};
    menu.HelpScreen = help_screen;

    SceneObject& exit_dialogue = add_dialogue(builder, "Exit", canvas, "Leave Hero City?",
                                              {ButtonAction::bind(menu, &MainMenu::Exit)});
    exit.onClick = {panel_action(exit.object(), exit_dialogue, true)};
    menu.ExitDialogue = exit_dialogue;

    // One slip of a finger must not wipe the unlocked levels: a new game asks first.
    SceneObject& reset_dialogue =
        add_dialogue(builder, "Reset", canvas, "Start a new game? Every unlocked level will be locked again.",
                     {ButtonAction::bind(menu, &MainMenu::ResetSaveData)});
    // Panels are built active. The menu script is given the help screen and the exit dialogue but
    // not this one, so it is hidden here; without this line the question would stand open when the
    // scene starts.
    reset_dialogue.set_active(false);
    reset.onClick = {panel_action(reset.object(), reset_dialogue, true)};
}

}  // namespace hero_city
