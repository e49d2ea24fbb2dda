// The device of a desktop run: links through the system's opener, the network from the machine's
// interfaces, and what a window backend reports of its screen.
#pragma once
#include <sys/types.h>
#include <chrono>
#include <string>
#include <vector>

#include "platform/services/device.h"

namespace hero_city {

/// Main thread only. Link openers run beside the game and are reaped at `poll`, never waited for:
/// an opener may stay until the browser it started is closed.
class SystemDevice final : public Device {
public:
    struct Settings {
        std::string data_folder;          ///< reported to the game; never touched here
        std::string opener = "xdg-open";  ///< program found on PATH (or a path) given the link
        std::string application_id = "com.herocity.game";
        int screen_width = 1920;  ///< pixels, until a window reports its own
        int screen_height = 1080;
        float screen_dpi = 96.0f;
    };

    explicit SystemDevice(Settings settings);
    /// Reaps openers that have ended; those still running are left to the system.
    ~SystemDevice() override;
    SystemDevice(const SystemDevice&) = delete;
    SystemDevice& operator=(const SystemDevice&) = delete;

    PlatformKind platform() const override { return PlatformKind::Desktop; }
    /// A desktop has no motor; counted only.
    void vibrate() override { ++vibrations_; }
    int screen_width() const override { return settings_.screen_width; }
    int screen_height() const override { return settings_.screen_height; }
    float screen_dpi() const override { return settings_.screen_dpi; }
    /// Kept for the window backend, which holds the screen saver off while it is set.
    void set_keep_screen_on(bool keep_on) override { keep_screen_on_ = keep_on; }
    void set_target_frame_rate(int frames_per_second) override { target_frame_rate_ = frames_per_second; }
    int target_frame_rate() const override { return target_frame_rate_; }
    /// Local network while some interface other than loopback is up, running and has an address;
    /// asked of the system at most once a second, since the ad manager asks every frame.
    NetworkReachability reachability() const override;
    /// Starts the opener with the link as its one argument (no shell), stdin from /dev/null.
    bool open_link(const std::string& url) override;
    std::string application_id() const override { return settings_.application_id; }
    std::string data_folder() const override { return settings_.data_folder; }
    void quit() override { quit_requested_ = true; }
    bool quit_requested() const override { return quit_requested_; }
    /// Reaps openers that have ended; one that failed or was killed is logged as an error.
    void poll() override;

    /// What a window backend found: pixels, and dots per inch.
    void set_screen(int width, int height, float dpi);
    bool keep_screen_on() const { return keep_screen_on_; }
    int vibration_count() const { return vibrations_; }
    /// Openers started and not yet reaped.
    std::size_t running_openers() const { return running_.size(); }

private:
    struct RunningOpener {
        pid_t pid = 0;
        std::string url;
    };
    /// True when `opener` has ended (and is reaped), after logging how, if it failed.
    static bool reap_if_ended(const RunningOpener& opener, const std::string& program, bool log_outcome);

    Settings settings_;
    std::vector<RunningOpener> running_;
    mutable std::chrono::steady_clock::time_point reachability_checked_{};
    mutable NetworkReachability reachability_ = NetworkReachability::NotReachable;
    mutable bool reachability_known_ = false;
    int target_frame_rate_ = -1;  // -1: the platform's own pace, until the game sets one
    int vibrations_ = 0;
    bool keep_screen_on_ = false;
    bool quit_requested_ = false;
};

}  // namespace hero_city
