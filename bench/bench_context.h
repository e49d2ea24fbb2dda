// A process context on the real services of a throw-away data folder, for benchmark worlds.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "backends/system/real_services.h"
#include "platform/core/process_context.h"

namespace hero_city::bench {

/// Makes its folder under the system's temporary folder and removes it with everything in it when
/// it goes. Declare it before the world that runs on it.
class BenchContext {
public:
    BenchContext() : folder_(make_folder()), context_(make_real_services(folder_.string(), 1)) {}
    ~BenchContext() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BenchContext(const BenchContext&) = delete;
    BenchContext& operator=(const BenchContext&) = delete;

    ProcessContext& context() { return context_; }

private:
    static std::filesystem::path make_folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hero-city-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("hero-city bench: no temporary data folder");
            std::exit(2);
        }
        return pattern;
    }

    std::filesystem::path folder_;
    ProcessContext context_;
};

}  // namespace hero_city::bench
