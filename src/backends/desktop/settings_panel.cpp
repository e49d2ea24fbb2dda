// The settings panel's ImGui window.
#include "backends/desktop/settings_panel.h"

#include <imgui.h>

#include <algorithm>

namespace hero_city {

namespace {

// The row buttons inside have their own fixed width, so a change here moves only the spare room
// around the table.
constexpr float kPanelWidth = 520.0f;  // pixels
const ImVec4 kConflictColour(1.0f, 0.45f, 0.35f, 1.0f);
// The opener's place, in fractions of the screen: under the pause menu's last button, as wide as it.
constexpr float kOpenerCentreY = 0.06f;  // from the bottom
constexpr float kOpenerWidth = 0.24f;
constexpr float kOpenerHeight = 0.08f;
constexpr float kOpenerTextShare = 0.6f;  // of its height
const ImVec4 kOpenerFace(0.16f, 0.42f, 0.86f, 0.92f);
const ImVec4 kOpenerHovered(0.19f, 0.5f, 1.0f, 0.92f);
const ImVec4 kOpenerHeld(0.12f, 0.31f, 0.65f, 0.92f);
// Shared by both windows: neither can be dragged or folded, and ImGui writes no place for them to
// its ini file, since each draw call sets the place again.
constexpr ImGuiWindowFlags kFixedWindow =
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;

}  // namespace

// The window is declared afresh on each call, and a field of the returned choice is set only in
// the frame its widget is used, so the caller must act on it at once.
SettingsPanel::Choice SettingsPanel::draw(std::span<const Row> rows, int& volume_percent, bool& fullscreen,
                                          int width, int height) {
    Choice choice;
    // The last argument is the pivot: the window's own middle lands on the point, so at 1280 x 720
    // it stays centred on (640, 360) however tall its rows make it.
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // A height of 0 leaves that axis to the automatic fit, while the width stays fixed.
    ImGui::SetNextWindowSize(ImVec2(kPanelWidth, 0.0f));
    ImGui::SetNextWindowFocus();
    // ImGui sets this to false when the title bar's cross is clicked; it is read after the window
    // ends.
    bool open = true;
    if (ImGui::Begin("Settings", &open, kFixedWindow | ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted("Click a key (or Up, Down and Return), then press the new key or button.");
        ImGui::TextUnformatted("Escape keeps the old key.");
        if (ImGui::BeginTable("keys", 3)) {
            ImGui::TableSetupColumn("Action");
            ImGui::TableSetupColumn("Key");
            ImGui::TableSetupColumn("Also on this key");
            ImGui::TableHeadersRow();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const Row& row = rows[i];
                // Buttons are told apart by their text, so two rows both bound to "H" would clash
                // without the row number in their ids.
                ImGui::PushID(static_cast<int>(i));
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                if (row.selected) {
                    ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, ImGui::GetColorU32(ImGuiCol_Header));
                }
                // A string_view need not end in a null character, so its end is passed too.
                ImGui::TextUnformatted(row.label.data(), row.label.data() + row.label.size());
                ImGui::TableNextColumn();
                // The button needs null-terminated text, which a copy into a string guarantees.
                const std::string key = row.waiting ? std::string("press a key...") : std::string(row.key);
                if (ImGui::Button(key.c_str(), ImVec2(170.0f, 0.0f))) choice.rebind = static_cast<int>(i);
                ImGui::TableNextColumn();
                // The text goes through "%s" so that a percent sign in it is not read as a format.
                if (!row.conflicts.empty()) ImGui::TextColored(kConflictColour, "%s", row.conflicts.c_str());
                ImGui::PopID();
            }
            ImGui::EndTable();
        }
        if (ImGui::Button("Reset keys to defaults")) choice.reset = true;
        ImGui::Separator();
        choice.volume_changed = ImGui::SliderInt("Volume", &volume_percent, 0, 100, "%d%%");
        choice.fullscreen_changed = ImGui::Checkbox("Fullscreen (F11)", &fullscreen);
        if (ImGui::Button("Close (F1)")) choice.close = true;
    }
    // Must run even when Begin returned false, unlike EndTable, which belongs only to a table that
    // opened.
    ImGui::End();
    if (!open) choice.close = true;
    return choice;
}

bool SettingsPanel::draw_opener(int width, int height) {
    const ImVec2 screen(static_cast<float>(width), static_cast<float>(height));
    const ImVec2 size(screen.x * kOpenerWidth, screen.y * kOpenerHeight);
    // The centre sits at 94% of the height: on a 1280 x 720 screen the button is 307.2 x 57.6
    // around (640, 676.8).
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * (1.0f - kOpenerCentreY)), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(size);
    // Dressed as the pause menu's own buttons, so it reads as the menu's last row.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    // With no border here and no padding above, a button of the window's size fills it exactly.
    // Begin reads both, so they are pushed before it.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, std::min(size.x, size.y) * 0.25f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
    ImGui::PushStyleColor(ImGuiCol_Button, kOpenerFace);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, kOpenerHovered);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, kOpenerHeld);
    ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(1.0f, 1.0f, 1.0f, 0.7f));
    bool pressed = false;
    if (ImGui::Begin("##settings opener", nullptr,
                     kFixedWindow | ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground)) {
        ImGui::SetWindowFontScale(std::max(1.0f, size.y * kOpenerTextShare / ImGui::GetFontSize()));
        pressed = ImGui::Button("Settings (F1)", size);
    }
    ImGui::End();
    // The counts must match the four colours and four style values pushed above, or the opener's
    // look leaks into later windows.
    ImGui::PopStyleColor(4);
    ImGui::PopStyleVar(4);
    return pressed;
}

}  // namespace hero_city
