/*
 * Serves the build's game data, texts and bundles out of one folder, with changes held in memory
 * on top and nothing written back. `Describe` and `Read` draw on the same private readers, so a
 * replaced file, a text rewrite or a changed bundle alters both what is sent and the version
 * announced for it. Game data must pass `SetGamedata` before anything reads its tables. Texts
 * share one version taken over all their bytes, while bundles take theirs from the metadata, which
 * carries the size and CRC of each changed bundle that it lists.
 */
#include "sandbox/core/content_host.h"

#include <fmt/format.h>

#include <limits>
#include <set>

#include "engine/assets/bundle_archive.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "sandbox/core/server_clock.h"

namespace Taviolo::Sandbox {
namespace {

constexpr const char* GAMEDATA_FILE = "gamedata/gamedata-static.bin";
constexpr const char* TEXTS_FOLDER = "content/localization";
constexpr const char* BUNDLES_FOLDER = "content/assets";
constexpr const char* BUNDLE_METADATA = "metadata";
/// The file that an enlarged bundle gains; no template names it.
constexpr const char* FILLER_FILE = "filler.bin";

/// Bytes that no packer makes smaller, the same at every call: a generator of its own, so that no test's
/// draws from the shared one change.
std::string Filler(size_t bytes) {
    std::string filler(bytes, '\0');
    // The start must not be zero: shifts and xors of zero give zero again, and the filler would
    // then be one repeated byte that packs to almost nothing.
    uint64_t state = 0x9e3779b97f4a7c15u;
    for (char& byte : filler) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<char>(state >> 56);
    }
    return filler;
}

/// The offset of a season's first day, and of its end, in its table.
constexpr flatbuffers::voffset_t BEGIN_FIELD = Gamedata::PassportSeason::VT_BEGINTIMESTAMP;
constexpr flatbuffers::voffset_t END_FIELD = Gamedata::PassportSeason::VT_ENDTIMESTAMP;

// C++ division rounds towards zero, so -5 / 30 gives 0; this gives -1. `ScheduleSeasonsAround`
// needs that when `now` lies before the first season.
int64_t FloorDivide(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

ContentHost::ContentHost(std::filesystem::path buildFolder) : _buildFolder(std::move(buildFolder)) {
    SetGamedata(Files::Read(_buildFolder / GAMEDATA_FILE));
    // Runs after `SetGamedata` because it walks the tables without checking them. Game data set
    // later is not rescheduled by this class; its caller may use the static method on the bytes
    // first.
    ScheduleSeasonsAround(_gamedataFiles.back(), ServerClock::UtcNow().ToUnixSeconds());
}

void ContentHost::ScheduleSeasonsAround(std::string& gamedataBytes, int64_t now) {
    const auto* seasons =
        flatbuffers::GetRoot<Gamedata::StaticGamedata>(gamedataBytes.data())->PassportSeason();
    if (seasons == nullptr || seasons->size() == 0) {
        return;
    }
    const Gamedata::PassportSeason* first = nullptr;
    for (const auto* season : *seasons) {
        // A season includes its first second and excludes its end, so of two back to back only the
        // later one runs at the shared moment.
        if (season->BeginTimestamp() <= now && now < season->EndTimestamp()) {
            return;
        }
        if (first == nullptr || season->BeginTimestamp() < first->BeginTimestamp()) {
            first = season;
        }
    }
    // Widening before the subtraction lets an end that precedes its beginning come out negative
    // instead of wrapping round. The check below then also keeps zero from reaching the division.
    const int64_t length = static_cast<int64_t>(first->EndTimestamp()) - first->BeginTimestamp();
    if (length <= 0) {
        return;
    }
    // With a first season from 100 to 130 and `now` at 205, the division gives 3 and the shift is
    // 90, so it runs from 190 to 220. With `now` at 95 it gives -1, and the season moves back to
    // 70 to 100.
    const int64_t shift = FloorDivide(now - first->BeginTimestamp(), length) * length;
    for (const auto* season : *seasons) {
        // The tables lie in `gamedataBytes`, which this host owns and may change.
        auto* table = reinterpret_cast<flatbuffers::Table*>(const_cast<Gamedata::PassportSeason*>(season));
        const int64_t begin = season->BeginTimestamp() + shift;
        const int64_t end = season->EndTimestamp() + shift;
        // The fields hold 32 unsigned bits, so a season that would move outside them keeps the
        // dates it had, while the others still move.
        if (begin < 0 || end > std::numeric_limits<uint32_t>::max()) {
            continue;
        }
        table->SetField<uint32_t>(BEGIN_FIELD, static_cast<uint32_t>(begin), 0);
        table->SetField<uint32_t>(END_FIELD, static_cast<uint32_t>(end), 0);
    }
}

const Gamedata::StaticGamedata& ContentHost::GamedataRoot() const {
    return *flatbuffers::GetRoot<Gamedata::StaticGamedata>(_gamedataFiles.back().data());
}

void ContentHost::SetGamedata(std::string bytes) {
    flatbuffers::Verifier verifier(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // The null argument means that no file identifier is asked for; only the structure of the
    // buffer is checked.
    if (!verifier.VerifyBuffer<Gamedata::StaticGamedata>(nullptr)) {
        throw std::runtime_error("The sandbox's game data is damaged");
    }
    // Adding at the end of a deque leaves its other elements where they are, so roots handed out
    // by `GamedataRoot` earlier stay valid. A vector could move the strings.
    _gamedataFiles.push_back(std::move(bytes));
}

const std::string& ContentHost::ServedGamedata() const {
    // Bytes given to `ServeOtherGamedata` keep precedence even after a later `SetGamedata`, which
    // then changes only what `GamedataRoot` reads.
    return _servedGamedata ? *_servedGamedata : _gamedataFiles.back();
}

void ContentHost::Describe(MetadataResponse& metadata) const {
    metadata.set_gamedata_version(VersionOf(ServedGamedata()));
    metadata.set_loc_version(VersionOf(AllTexts()));
    metadata.set_bundle_version(VersionOf(BundleMetadata()));
}

std::optional<std::string> ContentHost::Read(std::string_view path) const {
    enum Step { KIND, VERSION, NAME, STEP_COUNT };
    const std::vector<std::string> steps = Strings::Split(path, '/', Strings::EmptyPieces::Drop);
    // Dropping empty pieces makes the leading slash count for nothing, so
    // "/localization/VERSION/Loc_English.txt" has exactly three steps. Names that begin with a
    // dot, ".." among them, find nothing.
    if (steps.size() != STEP_COUNT || steps[NAME].starts_with('.')) {
        return std::nullopt;
    }
    if (steps[KIND] == "gamedata" && steps[NAME] == "gamedata-static.bin") {
        return ServedGamedata();
    }
    if (steps[KIND] == "localization") {
        return ReadTexts(Files::Below(_buildFolder / TEXTS_FOLDER, steps[NAME]));
    }
    if (steps[KIND] == "assets") {
        return ReadBundle(steps[NAME]);
    }
    return std::nullopt;
}

std::string ContentHost::VersionOf(std::string_view bytes) const {
    // The revision lets `Republish` change a version whose bytes are the same: a CRC of 0x1f at
    // revision 2 reads "0000001f.2".
    return fmt::format("{:08x}.{}", Encoding::Crc32(bytes), _revision);
}

std::string ContentHost::AllTexts() const {
    // With an error code the iterator does not throw for an absent folder but comes out at its
    // end, so the texts are empty and still have a version.
    std::error_code missing;
    // A directory lists its files in no set order. The set sorts them, as the CRC over the joined
    // texts would otherwise differ for the same files.
    const std::set<std::filesystem::path> files(
        std::filesystem::directory_iterator(_buildFolder / TEXTS_FOLDER, missing), {});
    std::string texts;
    for (const std::filesystem::path& file : files) {
        texts += ReadTexts(file).value_or("");
    }
    return texts;
}

void ContentHost::SetTextRewrite(TextRewrite rewrite) {
    _textRewrite = std::move(rewrite);
    // The cached texts came from the former rewrite and would go on being served in place of the
    // new one's.
    _rewrittenTexts.clear();
}

std::optional<std::string> ContentHost::ReadTexts(const std::filesystem::path& file) const {
    if (!_textRewrite) {
        return Files::TryRead(file);
    }
    const std::string name = file.filename().string();
    if (const auto rewritten = _rewrittenTexts.find(name); rewritten != _rewrittenTexts.end()) {
        return rewritten->second;
    }
    std::optional<std::string> bytes = Files::TryRead(file);
    if (bytes) {
        bytes = _textRewrite(name, std::move(*bytes));
        // Only files that were found are kept, so an absent one is looked for again at the next
        // call.
        _rewrittenTexts.emplace(name, *bytes);
    }
    return bytes;
}

void ContentHost::EnlargeBundle(const std::string& name, size_t bytes) {
    RewriteBundle(name, [&name, bytes](std::map<std::string, std::string, std::less<>>& files) {
        // Without this, a second call would count the earlier filler among the other files and
        // come out at the wrong size.
        files.erase(FILLER_FILE);
        const size_t others = Engine::BundleArchive{name, files}.Pack().size();
        // Where the other files pack to 3,000 bytes and 10,000 are asked for, the filler has
        // 7,000; its own entry in the archive adds a little more. A bundle already that large
        // gains an empty file.
        files[FILLER_FILE] = Filler(bytes > others ? bytes - others : 0);
    });
}

void ContentHost::RewriteBundle(const std::string& name, const BundleRewrite& rewrite) {
    if (!rewrite) {
        _changedBundles.erase(name);
        return;
    }
    // This reads the bundle as it is served now, so a second rewrite works on the result of the
    // first until a null one discards both.
    const std::optional<std::string> built = ReadBundle(name);
    if (!built || name == BUNDLE_METADATA) {
        throw std::invalid_argument("No bundle was built as " + name);
    }
    Engine::BundleArchive archive = Engine::BundleArchive::Unpack(*built);
    rewrite(archive.Files);
    _changedBundles.insert_or_assign(name, archive.Pack());
}

std::optional<std::string> ContentHost::ReadBundle(const std::string& name) const {
    if (name == BUNDLE_METADATA) {
        return BundleMetadata();
    }
    if (const auto changed = _changedBundles.find(name); changed != _changedBundles.end()) {
        return changed->second;
    }
    return Files::TryRead(Files::Below(_buildFolder / BUNDLES_FOLDER, name));
}

std::string ContentHost::BundleMetadata() const {
    std::string built = Files::TryRead(_buildFolder / BUNDLES_FOLDER / BUNDLE_METADATA).value_or("");
    // With nothing changed the built bytes go out untouched, unparsed and possibly empty, which
    // keeps their CRC and so their version.
    if (_changedBundles.empty()) {
        return built;
    }
    Serverproto::AssetBundleMetadata metadata;
    if (!metadata.ParseFromString(built)) {
        throw std::runtime_error("The sandbox's bundle metadata is damaged");
    }
    for (Serverproto::BundleInfo& info : *metadata.mutable_bundle_info()) {
        // Only bundles that the metadata lists are updated; no entry is added for another one.
        if (const auto changed = _changedBundles.find(info.bundle_name()); changed != _changedBundles.end()) {
            info.set_download_size_byte(changed->second.size());
            info.set_crc(Encoding::Crc32(changed->second));
        }
    }
    return metadata.SerializeAsString();
}

}  // namespace Taviolo::Sandbox
