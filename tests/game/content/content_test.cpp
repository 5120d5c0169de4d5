// Checks the committed art and sound the engine will load: every sprite sheet must point at a real
// picture and stay inside it, and every sound must be an Ogg Vorbis stream at the rate we master at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// None of the headers above belongs to the project, so the build has to define HM_SOURCE_ASSETS as
// something a path can be made from. Both content tests search below this directory.
const fs::path kAssets = HM_SOURCE_ASSETS;

// Returns at most count bytes. A shorter file gives just what it holds, and one that cannot be
// opened gives an empty vector because gcount() is then 0, so callers check the size instead of
// catching an error.
Bytes readHead(const fs::path& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Does no bounds check: the caller must make sure that at + 4 bytes exist. Each byte is widened
// before the shift, because an unsigned char would promote to int and 0x89 << 24 does not fit
// there. The bytes 00 00 01 40 give 320.
std::uint32_t bigEndian32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size from the IHDR chunk, which a valid PNG must put first, right after the signature.
std::optional<Size> pngSize(const Bytes& b) {
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test has to come first, since the signature comparison and every read below rely on
    // it. 24 bytes are the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4).
    if (b.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), b.begin())) return std::nullopt;
    // An IHDR chunk always holds 13 bytes of data; the length leaves out the type and the
    // checksum.
    if (bigEndian32(b, 8) != 13 || std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return std::nullopt;
    Size size{bigEndian32(b, 16), bigEndian32(b, 20)};
    if (size.width == 0 || size.height == 0) return std::nullopt;
    return size;
}

std::vector<fs::path> filesEndingWith(const fs::path& root, const std::string& suffix) {
    std::vector<fs::path> found;
    // Without this check the iterator would throw on a missing directory. An empty result lets the
    // caller's ASSERT_FALSE report the path instead.
    if (!fs::exists(root)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        // The strict comparison keeps the subtraction below from wrapping around, and also skips a
        // file whose whole name is the suffix, such as ".ogg".
        if (entry.is_regular_file() && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            found.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting makes failures appear in the same order on every
    // machine.
    std::sort(found.begin(), found.end());
    return found;
}

// The first 24 bytes of a PNG: the signature, then the first chunk's length, type, width and height.
Bytes pngHeader(std::uint32_t width, std::uint32_t height, const std::string& chunk = "IHDR") {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    // Byte by byte: GCC 12 at -O2 takes a range insert here for an out-of-bounds copy (-Warray-bounds).
    for (char c : chunk) b.push_back(static_cast<unsigned char>(c));
    for (std::uint32_t v : {width, height}) {
        // The counter must be signed: it ends the loop by reaching -8. Writes the top byte first,
        // so 320 becomes 00 00 01 40, the order bigEndian32 reads.
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
    }
    return b;
}

TEST(ContentPngHeader, ReadsSizeOnlyFromAWellFormedHeader) {
    const auto size = pngSize(pngHeader(320, 180));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 320u);
    EXPECT_EQ(size->height, 180u);
    // Four different bytes expose a swapped or dropped one, which a small number with zero bytes
    // could hide.
    const auto wide = pngSize(pngHeader(0x01020304, 7));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 0x01020304u) << "all four bytes, most significant first";

    Bytes badSignature = pngHeader(320, 180);
    badSignature[1] = 'J';
    const Bytes good = pngHeader(320, 180);
    // Each case breaks one thing in an otherwise good header, so a failure points at a single
    // check in pngSize. The truncated case keeps 20 bytes, which ends right after the width.
    const struct {
        const char* what;
        Bytes bytes;
    } bad[] = {{"empty", {}},
               {"truncated", Bytes(good.begin(), good.begin() + 20)},
               {"wrong signature", badSignature},
               {"first chunk not IHDR", pngHeader(320, 180, "IDAT")},
               {"zero width", pngHeader(0, 180)},
               {"zero height", pngHeader(320, 0)}};
    for (const auto& c : bad) EXPECT_FALSE(pngSize(c.bytes)) << c.what;
}

// ASSERT is used where later lines depend on the result, and it ends the whole test, so sheets
// after the failing one are not looked at. EXPECT notes the failure and goes on.
TEST(ContentSheets, EverySheetNamesAnExistingPictureAndStaysInsideIt) {
    const auto sheets = filesEndingWith(kAssets / "sprites", ".sheet.json");
    ASSERT_FALSE(sheets.empty()) << "no sprite sheets under " << kAssets / "sprites";
    // Lower-case and hyphenated; a part after "_" is how the circuit box names its tiles ("tile_1_c0r2").
    const std::regex spriteName("[a-z0-9]+(-[a-z0-9]+)*(_[a-z0-9]+)*");

    for (const auto& sheetPath : sheets) {
        SCOPED_TRACE(sheetPath.string());
        std::ifstream in(sheetPath);
        // With exceptions turned off, bad JSON comes back as a discarded value, so the failure is
        // reported with the sheet's path from the trace.
        const nlohmann::json sheet = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(sheet.is_discarded()) << "not valid JSON";
        ASSERT_TRUE(sheet.is_object());
        ASSERT_TRUE(sheet.contains("image") && sheet["image"].is_string());
        const fs::path image = sheet["image"].get<std::string>();
        // Joining an absolute path to kAssets would replace kAssets altogether, and a ".." part
        // could lead out of it, so both are refused before the picture is opened.
        ASSERT_TRUE(image.is_relative()) << "image paths are relative to assets/";
        ASSERT_EQ(std::count(image.begin(), image.end(), fs::path("..")), 0);
        const auto size = pngSize(readHead(kAssets / image, 24));
        ASSERT_TRUE(size) << kAssets / image << " is missing or not a PNG";
        ASSERT_TRUE(sheet.contains("pixelsPerUnit") && sheet["pixelsPerUnit"].is_number());
        EXPECT_GT(sheet["pixelsPerUnit"].get<double>(), 0.0);

        ASSERT_TRUE(sheet.contains("sprites") && sheet["sprites"].is_array());
        ASSERT_FALSE(sheet["sprites"].empty());
        // Made anew for each sheet: names must be unique within a sheet, but two sheets may share
        // one.
        std::set<std::string> names;
        for (const auto& sprite : sheet["sprites"]) {
            ASSERT_TRUE(sprite.contains("name") && sprite["name"].is_string());
            const std::string name = sprite["name"].get<std::string>();
            SCOPED_TRACE(name);
            EXPECT_TRUE(std::regex_match(name, spriteName)) << "sprite names are lower-case-hyphenated";
            EXPECT_TRUE(names.insert(name).second) << "duplicate sprite name";

            // A sprite without a rect yields null here, which then fails the array check instead
            // of throwing.
            const auto& rect = sprite.value("rect", nlohmann::json());
            ASSERT_TRUE(rect.is_array() && rect.size() == 4);
            // Checked before the conversion to long, which would silently cut 1.5 down to 1.
            ASSERT_TRUE(
                std::all_of(rect.begin(), rect.end(), [](const auto& v) { return v.is_number_integer(); }));
            const long x = rect[0], y = rect[1], w = rect[2], h = rect[3];
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0);
            // The right and bottom edges are exclusive. In a picture 320 wide, a sprite 32 wide
            // fits at x = 288, because 288 + 32 = 320, but not at 289.
            EXPECT_LE(x + w, static_cast<long>(size->width));
            EXPECT_LE(y + h, static_cast<long>(size->height));

            // Only the shape is checked: two numbers of any size, so a pivot may lie outside its
            // sprite.
            const auto& pivot = sprite.value("pivot", nlohmann::json());
            ASSERT_TRUE(pivot.is_array() && pivot.size() == 2 && pivot[0].is_number() &&
                        pivot[1].is_number());
        }
    }
}

TEST(ContentAudio, EverySoundIsAnOggVorbisStreamAt44100Hz) {
    const auto sounds = filesEndingWith(kAssets / "audio", ".ogg");
    ASSERT_FALSE(sounds.empty()) << "no sounds under " << kAssets / "audio";
    for (const auto& path : sounds) {
        SCOPED_TRACE(path.string());
        // First page: 27-byte header, a one-entry segment table, then the identification packet.
        const Bytes b = readHead(path, 58);
        // Must stop the test on a short file, because the fixed offsets below go up to byte 43. 58
        // is 27 + 1 + 30, the last being the length of the identification packet.
        ASSERT_EQ(b.size(), 58u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "OggS");
        // The packet starts at 28, after the header and the single segment entry. Type 1 marks it
        // as the identification packet; its name, a four-byte version, the channel count and the
        // rate follow.
        EXPECT_EQ(b[28], 0x01);
        EXPECT_EQ(std::string(b.begin() + 29, b.begin() + 35), "vorbis");
        const unsigned channels = b[39];
        // Vorbis stores numbers lowest byte first, the reverse of PNG, so bigEndian32 does not fit
        // here. 44100 is 0xAC44 and is stored as 44 AC 00 00.
        const std::uint32_t rate = std::uint32_t{b[40]} | (std::uint32_t{b[41]} << 8) |
                                   (std::uint32_t{b[42]} << 16) | (std::uint32_t{b[43]} << 24);
        EXPECT_TRUE(channels == 1 || channels == 2);
        EXPECT_EQ(rate, 44100u);
    }
}

}  // namespace
}  // namespace game
