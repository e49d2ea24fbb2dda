// The game installed as a Linux desktop expects it: `cmake --install` and the Debian package lay out the
// executable and its manual page, the copyright and changelog, the launcher entry, the icons and the
// software centre's entry, at the modes Debian gives them, and nothing else; the installed game runs
// from where it lands, and the package says what it is, where it belongs and what it needs.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "backends/system/system_device.h"
#include "support/program_run.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

/// The icon sizes of the hicolor theme's application icons.
constexpr int kIconSides[] = {16, 24, 32, 48, 64, 128, 256};

std::string icon_file(int side) {
    const std::string n = std::to_string(side);
    return "share/icons/hicolor/" + n + "x" + n + "/apps/hero-city.png";
}

constexpr const char* kScalableIcon = "share/icons/hicolor/scalable/apps/hero-city.svg";

/// The game's place under the prefix: bin/ for `cmake --install`, games/ in the Debian package, as
/// Debian keeps its games.
constexpr const char* kInstalledGame = "bin/hero-city";
constexpr const char* kPackagedGame = "games/hero-city";

/// What an install puts under its prefix, and only that, sorted, with `game` the executable's place.
std::vector<std::string> installed_files(const std::string& game) {
    std::vector<std::string> files = {
        game,
        "share/applications/hero-city.desktop",
        "share/doc/hero-city/changelog.gz",
        "share/doc/hero-city/copyright",
        "share/man/man6/hero-city.6.gz",
        "share/metainfo/com.herocity.game.metainfo.xml",
    };
    for (int side : kIconSides)
        files.push_back(icon_file(side));
    files.push_back(kScalableIcon);
    std::sort(files.begin(), files.end());
    return files;
}

/// The permission bits a file has, as `ls -l` writes them after the type: the executable runs for
/// everyone, every other file and folder is readable by everyone and written by its owner alone.
std::string expected_mode(const std::string& file) {
    return file == kInstalledGame || file == kPackagedGame ? "rwxr-xr-x" : "rw-r--r--";
}
constexpr const char* kFolderMode = "rwxr-xr-x";

std::string mode_text(fs::perms p) {
    const struct {
        fs::perms bit;
        char letter;
    } bits[] = {{fs::perms::owner_read, 'r'},  {fs::perms::owner_write, 'w'},  {fs::perms::owner_exec, 'x'},
                {fs::perms::group_read, 'r'},  {fs::perms::group_write, 'w'},  {fs::perms::group_exec, 'x'},
                {fs::perms::others_read, 'r'}, {fs::perms::others_write, 'w'}, {fs::perms::others_exec, 'x'}};
    std::string out;
    for (const auto& b : bits)
        out += (p & b.bit) != fs::perms::none ? b.letter : '-';
    return out;
}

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

    /// The build tree installed under a prefix of this test; the prefix.
    std::string install() {
        const std::string prefix = root_ + "/usr";
        const ProgramRun install = run({CMAKE_COMMAND, "--install", HERO_CITY_BUILD_DIR, "--prefix", prefix});
        EXPECT_EQ(install.exit_code, 0) << install.out << install.err;
        return prefix;
    }

    /// The Debian package of the build tree, packed into a folder of this test.
    std::string pack() {
        const std::string out = root_ + "/package";
        const ProgramRun pack = run({CPACK_COMMAND, "-G", "DEB", "--config",
                                     std::string(HERO_CITY_BUILD_DIR) + "/CPackConfig.cmake", "-B", out});
        EXPECT_EQ(pack.exit_code, 0) << pack.out << pack.err;
        std::vector<std::string> debs;
        for (const fs::directory_entry& entry : fs::directory_iterator(out))
            if (entry.path().extension() == ".deb") debs.push_back(entry.path().string());
        EXPECT_EQ(debs.size(), 1u) << pack.out;
        return debs.empty() ? "" : debs.front();
    }

    /// The text of the gzip file at `path`, after checking that it was packed as Debian packs its
    /// documents (gzip -9n): no file name and no time in the header, the best compression.
    std::string gunzipped(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        unsigned char header[10] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        EXPECT_TRUE(in && header[0] == 0x1f && header[1] == 0x8b) << path << " is not gzip";
        constexpr unsigned char kNameFlag = 0x08;
        constexpr unsigned char kBestCompression = 2;
        EXPECT_EQ(header[3] & kNameFlag, 0) << path << " keeps its file name";
        EXPECT_EQ(header[4] | header[5] | header[6] | header[7], 0) << path << " keeps a time";
        EXPECT_EQ(header[8], kBestCompression) << path << " was not packed with -9";
        const ProgramRun text = run({GZIP, "-dc", path});
        EXPECT_EQ(text.exit_code, 0) << text.err;
        return text.out;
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

TEST_F(Install, TheGameItsDocumentsItsLauncherEntryAndItsIconsAndNothingElseLandUnderThePrefix) {
    const std::string prefix = install();
    EXPECT_EQ(files_below(prefix), installed_files(kInstalledGame));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix)) {
        const std::string file = fs::relative(entry.path(), prefix).string();
        SCOPED_TRACE(file);
        EXPECT_EQ(mode_text(entry.status().permissions()),
                  entry.is_directory() ? kFolderMode : expected_mode(file));
    }

    for (int side : kIconSides) {
        SCOPED_TRACE(icon_file(side));
        int width = 0, height = 0, channels = 0;
        ASSERT_EQ(stbi_info((prefix + "/" + icon_file(side)).c_str(), &width, &height, &channels), 1)
            << "not a PNG";
        EXPECT_EQ(width, side);
        EXPECT_EQ(height, side);
        EXPECT_EQ(channels, 4) << "an icon needs its clear corners";
    }

    // The installed game carries its city and needs no file of the build tree.
    expect_game_plays(prefix + "/" + kInstalledGame);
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
    const std::string deb = pack();
    ASSERT_FALSE(deb.empty());
    EXPECT_EQ(fs::path(deb).filename().string().rfind(std::string("hero-city_") + HERO_CITY_VERSION + "_", 0),
              0u)
        << "Debian's own file name: " << deb;

    // dpkg-deb -c lists one entry a line: type and mode, owner, size, time, the path last; files
    // start with "-", folders with "d". Every entry belongs to root, as dpkg installs it.
    const ProgramRun contents = run({DPKG_DEB, "-c", deb});
    ASSERT_EQ(contents.exit_code, 0) << contents.err;
    std::vector<std::string> files;
    for (const std::string& line : lines_of(contents.out)) {
        SCOPED_TRACE(line);
        if (line.empty()) continue;
        const std::size_t path = line.find("./usr/");
        ASSERT_NE(path, std::string::npos) << "outside /usr";
        const std::string file = line.substr(path + 6);
        const bool folder = line[0] == 'd';
        EXPECT_EQ(line.substr(0, 20), std::string(folder ? "d" : "-")
                                          .append(folder ? kFolderMode : expected_mode(file))
                                          .append(" root/root"));
        if (line[0] != 'd') files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, installed_files(kPackagedGame));

    // The packaged executable is stripped: it still plays.
    const std::string unpacked = root_ + "/unpacked";
    const ProgramRun extract = run({DPKG_DEB, "-x", deb, unpacked});
    ASSERT_EQ(extract.exit_code, 0) << extract.err;
    expect_game_plays(unpacked + "/usr/" + kPackagedGame);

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

/// Straight RGBA pixels of a PNG file; empty when it cannot be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
Picture load_png(const std::string& path) {
    Picture out;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &out.width, &out.height, &channels, 4);
    if (pixels == nullptr) return out;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(out.width) * out.height * 4);
    stbi_image_free(pixels);
    return out;
}

TEST_F(Install, TheScalableIconIsThePictureOfTheLargeOnes) {
    if (std::string(RSVG_CONVERT).empty()) GTEST_SKIP() << "rsvg-convert is not installed";
    const std::string prefix = install();
    // What a desktop's SVG renderer makes of it at 256 pixels is the drawn 256-pixel icon, but for
    // the edges the drawn one keeps on whole pixels: a shift of at most half a pixel, which moves a
    // block of 4 x 4 pixels by at most 32 of 255, while a shape missing, misplaced or miscoloured
    // shows in every block it covers.
    const std::string rendered = root_ + "/scalable-256.png";
    const ProgramRun render =
        run({RSVG_CONVERT, "-w", "256", "-h", "256", "-o", rendered, prefix + "/" + kScalableIcon});
    ASSERT_EQ(render.exit_code, 0) << render.out << render.err;
    const Picture vector = load_png(rendered);
    const Picture drawn = load_png(prefix + "/" + icon_file(256));
    constexpr int kSide = 256;
    constexpr int kBlock = 4;
    ASSERT_EQ(vector.width, kSide);
    ASSERT_EQ(vector.height, kSide);
    ASSERT_EQ(vector.rgba.size(), drawn.rgba.size());
    // A block's colour as seen over black, and its coverage, each 0 to 255.
    const auto block = [](const Picture& p, int bx, int by, int channel) {
        int sum = 0;
        for (int y = by * kBlock; y < (by + 1) * kBlock; ++y) {
            for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
                sum += channel == 3 ? px[3] : px[channel] * px[3] / 255;
            }
        }
        return sum / (kBlock * kBlock);
    };
    int worst = 0;
    for (int by = 0; by < kSide / kBlock; ++by)
        for (int bx = 0; bx < kSide / kBlock; ++bx)
            for (int channel = 0; channel < 4; ++channel)
                worst =
                    std::max(worst, std::abs(block(vector, bx, by, channel) - block(drawn, bx, by, channel)));
    EXPECT_LE(worst, 32) << "a block of the scalable icon unlike the drawn one";
}

/// A Debian control-style text (the machine-readable copyright) as paragraphs of fields; a
/// continuation line (starting with a space) joins its field's value after a newline.
using Paragraph = std::vector<std::pair<std::string, std::string>>;
std::vector<Paragraph> paragraphs_of(const std::string& text) {
    std::vector<Paragraph> out(1);
    for (const std::string& line : lines_of(text)) {
        if (line.empty()) {
            if (!out.back().empty()) out.emplace_back();
        } else if (line[0] == ' ' && !out.back().empty()) {
            out.back().back().second.append("\n").append(line, 1);
        } else {
            const std::size_t colon = line.find(':');
            const std::size_t value = line.find_first_not_of(' ', colon + 1);
            out.back().emplace_back(
                line.substr(0, colon),
                colon == std::string::npos || value == std::string::npos ? "" : line.substr(value));
        }
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

std::string field_of(const Paragraph& paragraph, const std::string& name) {
    for (const auto& [field, value] : paragraph)
        if (field == name) return value;
    return "";
}

TEST_F(Install, TheCopyrightIsMachineReadableAndSpellsOutEveryLicenceItNames) {
    const std::vector<Paragraph> copyright =
        paragraphs_of(read_file(install() + "/share/doc/hero-city/copyright"));
    ASSERT_GE(copyright.size(), 3u);
    EXPECT_EQ(field_of(copyright[0], "Format"),
              "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    EXPECT_EQ(field_of(copyright[0], "Upstream-Name"), "Hero City");

    // The game's own files are the Hero City developers' with every right kept; code of others
    // built into the executable carries its own notice. Each licence named is spelt out in a
    // paragraph of its own, as a licence that is no common Debian one must be.
    EXPECT_EQ(field_of(copyright[1], "Files"), "*");
    EXPECT_EQ(field_of(copyright[1], "Copyright"), "2026 Hero City developers");
    EXPECT_EQ(field_of(copyright[1], "License"), "proprietary");
    std::vector<std::string> named;
    std::vector<std::string> spelt_out;
    for (std::size_t i = 1; i < copyright.size(); ++i) {
        const Paragraph& paragraph = copyright[i];
        const std::string licence = field_of(paragraph, "License");
        SCOPED_TRACE("paragraph " + std::to_string(i) + ", licence " + licence);
        ASSERT_FALSE(licence.empty()) << "every paragraph after the header names its licence";
        if (!field_of(paragraph, "Files").empty()) {
            EXPECT_FALSE(field_of(paragraph, "Copyright").empty());
            named.push_back(licence);
        } else {
            EXPECT_NE(licence.find('\n'), std::string::npos) << "a licence paragraph with no text";
            spelt_out.push_back(licence.substr(0, licence.find('\n')));
        }
    }
    for (const std::string& licence : named) {
        SCOPED_TRACE(licence);
        EXPECT_NE(std::find(spelt_out.begin(), spelt_out.end(), licence), spelt_out.end());
    }
    ASSERT_NE(std::find(spelt_out.begin(), spelt_out.end(), "proprietary"), spelt_out.end());
    EXPECT_NE(read_file(root_ + "/usr/share/doc/hero-city/copyright").find("All rights reserved."),
              std::string::npos);
}

TEST_F(Install, TheChangelogIsADebianOneForThisVersion) {
    const std::string prefix = install();
    const std::string changelog = root_ + "/changelog";
    std::ofstream(changelog) << gunzipped(prefix + "/share/doc/hero-city/changelog.gz");
    if (std::string(DPKG_PARSECHANGELOG).empty()) GTEST_SKIP() << "dpkg-parsechangelog is not installed";
    const struct {
        const char* field;
        std::string value;
    } fields[] = {{"Source", "hero-city"}, {"Version", HERO_CITY_VERSION}, {"Distribution", "unstable"}};
    for (const auto& field : fields) {
        SCOPED_TRACE(field.field);
        const ProgramRun parse = run({DPKG_PARSECHANGELOG, "-l", changelog, "-S", field.field});
        EXPECT_EQ(parse.exit_code, 0) << parse.err;
        EXPECT_EQ(parse.out, field.value + "\n");
        EXPECT_EQ(parse.err, "") << "dpkg-parsechangelog's warnings";
    }
}

TEST_F(Install, TheManualPageNamesEveryOptionTheGameTakes) {
    const std::string prefix = install();
    const std::string page = gunzipped(prefix + "/share/man/man6/hero-city.6.gz");
    ASSERT_EQ(page.rfind(".TH HERO-CITY 6 ", 0), 0u) << "a page of section 6, the games";
    const ProgramRun help = run({prefix + "/" + kInstalledGame, "--help"});
    ASSERT_EQ(help.exit_code, 0) << help.err;
    int options = 0;
    for (const std::string& line : lines_of(help.out)) {
        const std::size_t start = line.find("--");
        if (line.rfind("  -", 0) != 0 || start == std::string::npos) continue;
        const std::string option = line.substr(start, line.find_first_of(" ,", start) - start);
        SCOPED_TRACE(option);
        ++options;
        // troff writes a dash that must stay a hyphen-minus as "\-".
        std::string troff;
        for (char c : option)
            troff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(troff), std::string::npos);
    }
    EXPECT_GT(options, 10) << help.out;
}

TEST_F(Install, TheSoftwareCentreEntryIsValidAndNamesTheGameAndThisRelease) {
    const std::string prefix = install();
    const SystemDevice::Settings device;
    const std::string metainfo =
        read_file(prefix + "/share/metainfo/" + device.application_id + ".metainfo.xml");
    ASSERT_FALSE(metainfo.empty()) << "named after the game's application identifier";
    EXPECT_NE(metainfo.find("<id>" + device.application_id + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">hero-city.desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(metainfo.find(std::string("<release version=\"") + HERO_CITY_VERSION + "\""),
              std::string::npos);

    if (std::string(APPSTREAMCLI).empty()) GTEST_SKIP() << "appstreamcli is not installed";
    // The whole tree: the entry, the launcher entry it names and the icons, with pedantic hints too.
    const ProgramRun validate = run({APPSTREAMCLI, "validate-tree", "--no-net", "--pedantic", prefix});
    EXPECT_EQ(validate.exit_code, 0) << validate.out << validate.err;
    EXPECT_EQ(lines_of(validate.out).size(), 1u) << "only the verdict: " << validate.out;
}

TEST_F(Install, LintianFindsNothingInThePackageButTheBuildersPlaceholderAddress) {
    if (std::string(LINTIAN).empty()) GTEST_SKIP() << "lintian is not installed";
    const std::string deb = pack();
    ASSERT_FALSE(deb.empty());
    const ProgramRun lint =
        run({LINTIAN, "--display-info", "--pedantic", "--suppress-tags",
             // A build with no -DHERO_CITY_MAINTAINER= keeps the address nobody reads; a packager sets one.
             "bogus-mail-host,bogus-mail-host-in-debian-changelog,"
             // Pieces of the game's log lines that the compiler stores split at other places.
             "spelling-error-in-binary",
             deb});
    std::vector<std::string> tags;
    for (const std::string& line : lines_of(lint.out))
        if (line.size() > 2 && line[1] == ':' && line[0] != 'N') tags.push_back(line);
    EXPECT_EQ(tags, std::vector<std::string>{}) << lint.err;
    EXPECT_EQ(lint.exit_code, 0) << lint.out << lint.err;
}

}  // namespace
}  // namespace hero_city
