// System device: the link opener started without a shell and reaped without blocking a frame, and the
// network read from the machine's interfaces.
#include "backends/system/system_device.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/core/process_context.h"
#include "platform/services/link_policy.h"

// POSIX leaves this declaration to the program. It is handed to the opener, which so inherits the
// game's environment.
extern char** environ;

namespace hero_city {

namespace {

constexpr auto kReachabilityRefresh = std::chrono::seconds(1);

// Does nothing when there is no current process context, so the device also works without one and
// the message is dropped.
template <class... Pieces>
void log_error(const Pieces&... pieces) {
    if (ProcessContext::has_current()) ProcessContext::current().log().error(pieces...);
}

// True at the first entry that passes every test. The system lists one entry per address, so an
// interface can appear several times. A failed query counts as no network.
bool has_usable_interface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
        // An interface without an address can be listed with a null pointer here, which must be
        // skipped before its family is read.
        if (a->ifa_addr == nullptr) continue;
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        // The family test matters because Linux also lists link-level entries for interfaces that
        // have no IP address. An interface can be up but not running, for example with its cable
        // unplugged.
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
                (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    // The entries belong to this list, so nothing may point into it afterwards; only the flag
    // leaves the loop.
    freeifaddrs(list);
    return found;
}

}  // namespace

SystemDevice::SystemDevice(Settings settings) : settings_(std::move(settings)) {}

SystemDevice::~SystemDevice() {
    // Logging is off, so destruction never touches the process context. The check does not wait,
    // so an opener that is still running cannot hold up shutdown.
    for (const RunningOpener& opener : running_)
        reap_if_ended(opener, settings_.opener, false);
}

void SystemDevice::set_screen(int width, int height, float dpi) {
    settings_.screen_width = width;
    settings_.screen_height = height;
    settings_.screen_dpi = dpi;
}

NetworkReachability SystemDevice::reachability() const {
    const auto now = std::chrono::steady_clock::now();
    // The flag forces the first query. The stored time starts at the clock's zero, and a steady
    // clock may have begun less than a second ago, which would pass the default answer off as a
    // fresh one.
    if (!reachability_known_ || now - reachability_checked_ >= kReachabilityRefresh) {
        reachability_ = has_usable_interface() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                               : NetworkReachability::NotReachable;
        reachability_checked_ = now;
        reachability_known_ = true;
    }
    return reachability_;
}

bool SystemDevice::open_link(const std::string& url) {
    if (!check_link_scheme(url)) return false;

    posix_spawn_file_actions_t actions;
    if (const int made = posix_spawn_file_actions_init(&actions); made != 0) {
        log_error("Could not prepare the link opener '", settings_.opener, "' for '", url,
                  "': ", std::strerror(made));
        return false;
    }
    // The opener must never read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The argument list needs writable characters, so the program and the link are copied into
    // strings that outlive the spawn call.
    std::string program = settings_.opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The spawn calls return their error number instead of setting errno, hence
    // `strerror(spawned)` below. The actions are destroyed before the result is tested, so both
    // outcomes release them.
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        log_error("Could not start the link opener '", settings_.opener, "' for '", url,
                  "': ", std::strerror(spawned));
        return false;
    }
    // Success means only that the opener started; whether it could open the link shows up later in
    // `poll`. The process id must stay listed until it is reaped, or the ended child would remain
    // as a zombie.
    running_.push_back(RunningOpener{pid, url});
    return true;
}

void SystemDevice::poll() {
    if (running_.empty()) return;
    // The predicate reaps as it tests. It runs exactly once per entry, which matters because a
    // process id must not be waited for again after it has been reaped.
    std::erase_if(running_, [this](const RunningOpener& opener) {
        return reap_if_ended(opener, settings_.opener, true);
    });
}

bool SystemDevice::reap_if_ended(const RunningOpener& opener, const std::string& program, bool log_outcome) {
    int status = 0;
    pid_t reaped = 0;
    do {
        // With WNOHANG the result is 0 while the opener runs, its id once it has ended, and
        // negative on failure. A call interrupted by a signal is repeated.
        reaped = waitpid(opener.pid, &status, WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == 0) return false;
    if (!log_outcome) return true;
    // A failed wait also ends in true, so the entry is dropped after one message and not retried
    // at every poll.
    if (reaped < 0) {
        log_error("Lost track of the link opener '", program, "' for '", opener.url,
                  "': ", std::strerror(errno));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        log_error("The link opener '", program, "' could not open '", opener.url, "': it ended with status ",
                  WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        log_error("The link opener '", program, "' for '", opener.url, "' was ended by signal ",
                  WTERMSIG(status));
    }
    return true;
}

}  // namespace hero_city
