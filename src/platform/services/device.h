// What the game asks of the device it runs on: platform, screen, vibration, network, links, folders.
#pragma once
#include <string>

namespace hero_city {

enum class PlatformKind { Desktop, Android };

/// Network reachability as the device reports it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Device {
public:
    virtual ~Device() = default;
    virtual PlatformKind platform() const = 0;
    virtual void vibrate() = 0;
    /// Screen size in pixels.
    virtual int screen_width() const = 0;
    virtual int screen_height() const = 0;
    /// Screen density in dots per inch.
    virtual float screen_dpi() const = 0;
    virtual void set_keep_screen_on(bool keep_on) = 0;
    /// Recorded for the desktop runner's pacing; never changes the headless step.
    virtual void set_target_frame_rate(int frames_per_second) = 0;
    virtual int target_frame_rate() const = 0;
    virtual NetworkReachability reachability() const = 0;
    /// Hands a link to the system's link opener and returns at once; the game keeps running. Only
    /// "market:", "https:" and "http:" links are opened (see link_policy.h); anything else is refused
    /// with a warning. False when the link was refused or the opener could not be started; how the
    /// opener ended is learnt later, at `poll`.
    virtual bool open_link(const std::string& url) = 0;
    virtual std::string application_id() const = 0;
    /// Writable folder kept across runs; the save file and the preference file live here.
    virtual std::string data_folder() const = 0;
    /// Asks for the run to end after the current frame: the world runs no frame after it.
    virtual void quit() = 0;
    virtual bool quit_requested() const = 0;
    /// Called by the world once a frame, on the main thread, before other hand-overs: the device
    /// reports what it learnt since (a link opener that failed, say) on the log.
    virtual void poll() {}
};

}  // namespace hero_city
