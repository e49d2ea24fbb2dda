// The device of a headless run: the system's own, except that the network is always there.
#pragma once
#include <memory>
#include <string>

#include "platform/services/device.h"

namespace hero_city {

/// The simulated ad network lives in the process, so the network it needs is always reachable; asking
/// the machine instead (whose answer changes with its interfaces and with the wall clock) would let
/// two runs of the same input differ. Every other call goes to the device it owns.
class SteadyNetworkDevice final : public Device {
public:
    explicit SteadyNetworkDevice(std::unique_ptr<Device> inner) : inner_(std::move(inner)) {}

    PlatformKind platform() const override { return inner_->platform(); }
    void vibrate() override { inner_->vibrate(); }
    int screen_width() const override { return inner_->screen_width(); }
    int screen_height() const override { return inner_->screen_height(); }
    float screen_dpi() const override { return inner_->screen_dpi(); }
    void set_keep_screen_on(bool keep_on) override { inner_->set_keep_screen_on(keep_on); }
    void set_target_frame_rate(int frames_per_second) override {
        inner_->set_target_frame_rate(frames_per_second);
    }
    int target_frame_rate() const override { return inner_->target_frame_rate(); }
    NetworkReachability reachability() const override {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    bool open_link(const std::string& url) override { return inner_->open_link(url); }
    std::string application_id() const override { return inner_->application_id(); }
    std::string data_folder() const override { return inner_->data_folder(); }
    void quit() override { inner_->quit(); }
    bool quit_requested() const override { return inner_->quit_requested(); }
    void poll() override { inner_->poll(); }

private:
    std::unique_ptr<Device> inner_;
};

}  // namespace hero_city
