// The settings panel's ImGui window.
#include "backends/desktop/settings_panel.h"

#include <imgui.h>

namespace hero_city {

namespace {

constexpr float kPanelWidth = 520.0f;  // pixels
const ImVec4 kConflictColour(1.0f, 0.45f, 0.35f, 1.0f);
constexpr ImGuiWindowFlags kFixedWindow =
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;

}  // namespace

SettingsPanel::Choice SettingsPanel::draw(std::span<const Row> rows, int& volume_percent, bool& fullscreen,
                                          int width, int height) {
    Choice choice;
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(kPanelWidth, 0.0f));
    ImGui::SetNextWindowFocus();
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
                ImGui::PushID(static_cast<int>(i));
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                if (row.selected) {
                    ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, ImGui::GetColorU32(ImGuiCol_Header));
                }
                ImGui::TextUnformatted(row.label.data(), row.label.data() + row.label.size());
                ImGui::TableNextColumn();
                const std::string key = row.waiting ? std::string("press a key...") : std::string(row.key);
                if (ImGui::Button(key.c_str(), ImVec2(170.0f, 0.0f))) choice.rebind = static_cast<int>(i);
                ImGui::TableNextColumn();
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
    ImGui::End();
    if (!open) choice.close = true;
    return choice;
}

bool SettingsPanel::draw_opener(int width) {
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(width) * 0.5f, 8.0f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.0f));
    bool pressed = false;
    if (ImGui::Begin("##settings opener", nullptr,
                     kFixedWindow | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize))
        pressed = ImGui::Button("Settings (F1)");
    ImGui::End();
    return pressed;
}

}  // namespace hero_city
