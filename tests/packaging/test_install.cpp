// The game installed as a Linux desktop expects it: `cmake --install` and the Debian package lay out the
// executable, its launcher entry and its icons and nothing else, the installed game runs from where
// it lands, and the package says what it is, where it belongs and what it needs.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

/// What an install puts under its prefix, and only that.
const std::vector<std::string> kInstalledFiles = {
    "bin/hero-city",
    "share/applications/hero-city.desktop",
    "share/icons/hicolor/256x256/apps/hero-city.png",
    "share/icons/hicolor/64x64/apps/hero-city.png",
};

class Install : public ::testing::Test {
protected:
    ProgramRun run(const std::vector<std::string>& words) {
        const std::string n = std::to_string(runs_++);
        return run_program(words, root_ + "/out-" + n + ".txt", root_ + "/err-" + n + ".txt");
    }

    /// The game at `executable` plays a little of level 1 as a player starts it, with no data folder
    /// named, and keeps its progress in the player's XDG data folder.
    void expect_game_plays(const std::string& executable) {
        const std::string xdg = root_ + "/xdg-" + std::to_string(runs_);
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        const ProgramRun game =
            run({executable, "--headless", "--level", "1", "--max-frames", "120", "--quiet"});
        EXPECT_EQ(game.exit_code, 0) << game.out << game.err;
        EXPECT_TRUE(fs::is_regular_file(xdg + "/hero-city/SavedGame.json")) << game.out << game.err;
    }

    TemporaryFolder temporary_{"install"};
    const std::string& root_ = temporary_.path();
    int runs_ = 0;
};

/// Every regular file below `prefix`, as paths relative to it, sorted.
std::vector<std::string> files_below(const fs::path& prefix) {
    std::vector<std::string> out;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix))
        if (!entry.is_directory()) out.push_back(fs::relative(entry.path(), prefix).string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

bool has_line(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = lines_of(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(Install, TheGameItsLauncherEntryAndItsIconsAndNothingElseLandUnderThePrefix) {
    const std::string prefix = root_ + "/usr";
    const ProgramRun install = run({CMAKE_COMMAND, "--install", HERO_CITY_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(install.exit_code, 0) << install.out << install.err;
    EXPECT_EQ(files_below(prefix), kInstalledFiles);

    const struct {
        const char* file;
        int side;
    } icons[] = {{"share/icons/hicolor/64x64/apps/hero-city.png", 64},
                 {"share/icons/hicolor/256x256/apps/hero-city.png", 256}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.file);
        int width = 0, height = 0, channels = 0;
        ASSERT_EQ(stbi_info((prefix + "/" + icon.file).c_str(), &width, &height, &channels), 1)
            << "not a PNG";
        EXPECT_EQ(width, icon.side);
        EXPECT_EQ(height, icon.side);
        EXPECT_EQ(channels, 4) << "an icon needs its clear corners";
    }

    // The installed game carries its city and needs no file of the build tree.
    expect_game_plays(prefix + "/bin/hero-city");
}

TEST_F(Install, TheLauncherEntryStartsTheInstalledGameWithItsIconAndIsValid) {
    const std::string entry = read_file(HERO_CITY_DESKTOP_ENTRY);
    ASSERT_FALSE(entry.empty()) << "no entry at " << HERO_CITY_DESKTOP_ENTRY;
    EXPECT_TRUE(has_line(entry, "[Desktop Entry]"));
    EXPECT_TRUE(has_line(entry, "Type=Application"));
    EXPECT_TRUE(has_line(entry, "Name=Hero City"));
    EXPECT_TRUE(has_line(entry, "Exec=hero-city")) << "the installed executable's name";
    EXPECT_TRUE(has_line(entry, "Icon=hero-city")) << "the installed icons' name";
    EXPECT_TRUE(has_line(entry, "Categories=Game;ActionGame;"));

    if (std::string(DESKTOP_FILE_VALIDATE).empty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    const ProgramRun validate = run({DESKTOP_FILE_VALIDATE, HERO_CITY_DESKTOP_ENTRY});
    EXPECT_EQ(validate.exit_code, 0) << validate.out << validate.err;
    EXPECT_EQ(validate.out + validate.err, "") << "no warnings or hints either";
}

/// The value of `field` in a package's control data ("Field: value" lines); empty when absent.
std::string control_field(const std::string& info, const std::string& field) {
    for (const std::string& line : lines_of(info)) {
        const std::string start = " " + field + ": ";
        if (line.rfind(start, 0) == 0) return line.substr(start.size());
    }
    return "";
}

TEST_F(Install, TheDebianPackageCarriesTheSameFilesAndSaysWhatItIsAndNeeds) {
    const std::string out = root_ + "/package";
    const ProgramRun pack = run({CPACK_COMMAND, "-G", "DEB", "--config",
                                 std::string(HERO_CITY_BUILD_DIR) + "/CPackConfig.cmake", "-B", out});
    ASSERT_EQ(pack.exit_code, 0) << pack.out << pack.err;
    std::vector<std::string> debs;
    for (const fs::directory_entry& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".deb") debs.push_back(entry.path().string());
    ASSERT_EQ(debs.size(), 1u) << pack.out;
    const std::string& deb = debs.front();
    EXPECT_EQ(fs::path(deb).filename().string().rfind(std::string("hero-city_") + HERO_CITY_VERSION + "_", 0),
              0u)
        << "Debian's own file name: " << deb;

    // dpkg-deb -c lists one entry a line, the path last; files start with "-", folders with "d".
    const ProgramRun contents = run({DPKG_DEB, "-c", deb});
    ASSERT_EQ(contents.exit_code, 0) << contents.err;
    std::vector<std::string> files;
    for (const std::string& line : lines_of(contents.out)) {
        if (line.empty() || line[0] == 'd') continue;
        const std::size_t path = line.find("./usr/");
        ASSERT_NE(path, std::string::npos) << "outside /usr: " << line;
        files.push_back(line.substr(path + 6));
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, kInstalledFiles);

    // The packaged executable is stripped: it still plays.
    const std::string unpacked = root_ + "/unpacked";
    const ProgramRun extract = run({DPKG_DEB, "-x", deb, unpacked});
    ASSERT_EQ(extract.exit_code, 0) << extract.err;
    expect_game_plays(unpacked + "/usr/bin/hero-city");

    const ProgramRun info = run({DPKG_DEB, "-I", deb});
    ASSERT_EQ(info.exit_code, 0) << info.err;
    EXPECT_EQ(control_field(info.out, "Package"), "hero-city");
    EXPECT_EQ(control_field(info.out, "Version"), HERO_CITY_VERSION);
    EXPECT_EQ(control_field(info.out, "Section"), "games");
    EXPECT_NE(control_field(info.out, "Maintainer").find('<'), std::string::npos) << "a name and an address";
    EXPECT_EQ(control_field(info.out, "Description"), "single-player 3D superhero game set in one city");
    const std::string depends = control_field(info.out, "Depends");
    for (const char* library : {"libsdl2-2.0-0", "libgl1", "libc6"}) {
        SCOPED_TRACE(library);
        EXPECT_NE(depends.find(library), std::string::npos) << depends;
    }
}

}  // namespace
}  // namespace hero_city
