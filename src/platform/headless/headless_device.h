// A device with no screen, no motor and no network stack: it reports what it was set to and records
// what the game asked of it.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/device.h"

namespace hero_city {

class HeadlessDevice final : public Device {
public:
    /// `data_folder`: the folder reported to the game; the device never touches it itself.
    explicit HeadlessDevice(std::string data_folder) : data_folder_(std::move(data_folder)) {}

    PlatformKind platform() const override { return platform_; }
    void vibrate() override { ++vibrations_; }
    int screen_width() const override { return screen_width_; }
    int screen_height() const override { return screen_height_; }
    float screen_dpi() const override { return screen_dpi_; }
    void set_keep_screen_on(bool keep_on) override { keep_screen_on_ = keep_on; }
    void set_target_frame_rate(int frames_per_second) override { target_frame_rate_ = frames_per_second; }
    int target_frame_rate() const override { return target_frame_rate_; }
    NetworkReachability reachability() const override { return reachability_; }
    /// Accepts only "market:", "https:" and "http:" links (scheme in any case); anything else is refused
    /// with a warning. Both kinds are recorded apart.
    bool open_link(const std::string& url) override;
    std::string application_id() const override { return application_id_; }
    std::string data_folder() const override { return data_folder_; }
    void quit() override { quit_requested_ = true; }
    bool quit_requested() const override { return quit_requested_; }

    // What the test or the headless runner sets.
    void set_platform(PlatformKind kind) { platform_ = kind; }
    /// Pixels, and dots per inch.
    void set_screen(int width, int height, float dpi) {
        screen_width_ = width;
        screen_height_ = height;
        screen_dpi_ = dpi;
    }
    void set_reachability(NetworkReachability r) { reachability_ = r; }
    void set_application_id(std::string id) { application_id_ = std::move(id); }

    // What the game did.
    int vibration_count() const { return vibrations_; }
    /// Accepted links, oldest first: what a real device would have handed to its opener.
    const std::vector<std::string>& opened_links() const { return opened_links_; }
    /// Refused links, oldest first.
    const std::vector<std::string>& refused_links() const { return refused_links_; }
    bool keep_screen_on() const { return keep_screen_on_; }

private:
    std::string data_folder_;
    std::string application_id_ = "com.herocity.game";
    PlatformKind platform_ = PlatformKind::Desktop;
    int screen_width_ = 1920;
    int screen_height_ = 1080;
    float screen_dpi_ = 96.0f;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    int target_frame_rate_ = -1;  // -1: the platform's own pace, until the game sets one
    bool keep_screen_on_ = false;
    bool quit_requested_ = false;
    int vibrations_ = 0;
    std::vector<std::string> opened_links_;
    std::vector<std::string> refused_links_;
};

}  // namespace hero_city
