// A fresh folder under the system's temporary folder for a test that needs real files, removed with
// everything in it when the test is done.
#pragma once
#include <string>

namespace hero_city {

class TemporaryFolder {
public:
    /// Makes "<tmp>/hero-city-<purpose>-XXXXXX"; the test fails when it cannot be made.
    explicit TemporaryFolder(const std::string& purpose);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace hero_city
