#include "sandbox/core/content_host.h"

#include <fmt/format.h>

#include <limits>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace Taviolo::Sandbox {
namespace {

constexpr const char* GAMEDATA_FILE = "gamedata/gamedata-static.bin";
constexpr const char* TEXTS_FOLDER = "content/localization";
constexpr const char* BUNDLES_FOLDER = "content/assets";

/// The offset of a season's first day, and of its end, in its table.
constexpr flatbuffers::voffset_t BEGIN_FIELD = Gamedata::PassportSeason::VT_BEGINTIMESTAMP;
constexpr flatbuffers::voffset_t END_FIELD = Gamedata::PassportSeason::VT_ENDTIMESTAMP;

int64_t FloorDivide(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

ContentHost::ContentHost(std::filesystem::path buildFolder) : _buildFolder(std::move(buildFolder)) {
    SetGamedata(Files::Read(_buildFolder / GAMEDATA_FILE));
    ScheduleSeasonsAround(_gamedataFiles.back(), Clock::UtcNow().ToUnixSeconds());
}

void ContentHost::ScheduleSeasonsAround(std::string& gamedataBytes, int64_t now) {
    const auto* seasons =
        flatbuffers::GetRoot<Gamedata::StaticGamedata>(gamedataBytes.data())->PassportSeason();
    if (seasons == nullptr || seasons->size() == 0) {
        return;
    }
    const Gamedata::PassportSeason* first = nullptr;
    for (const auto* season : *seasons) {
        if (season->BeginTimestamp() <= now && now < season->EndTimestamp()) {
            return;
        }
        if (first == nullptr || season->BeginTimestamp() < first->BeginTimestamp()) {
            first = season;
        }
    }
    const int64_t length = static_cast<int64_t>(first->EndTimestamp()) - first->BeginTimestamp();
    if (length <= 0) {
        return;
    }
    const int64_t shift = FloorDivide(now - first->BeginTimestamp(), length) * length;
    for (const auto* season : *seasons) {
        // The tables lie in `gamedataBytes`, which this host owns and may change.
        auto* table = reinterpret_cast<flatbuffers::Table*>(const_cast<Gamedata::PassportSeason*>(season));
        const int64_t begin = season->BeginTimestamp() + shift;
        const int64_t end = season->EndTimestamp() + shift;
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
    if (!verifier.VerifyBuffer<Gamedata::StaticGamedata>(nullptr)) {
        throw std::runtime_error("The sandbox's game data is damaged");
    }
    _gamedataFiles.push_back(std::move(bytes));
}

void ContentHost::Describe(MetadataResponse& metadata) const {
    metadata.set_gamedata_version(VersionOf(_gamedataFiles.back()));
    metadata.set_loc_version(VersionOf(AllTexts()));
    metadata.set_bundle_version(
        VersionOf(Files::TryRead(_buildFolder / BUNDLES_FOLDER / "metadata").value_or("")));
}

std::optional<std::string> ContentHost::Read(std::string_view path) const {
    enum Step { KIND, VERSION, NAME, STEP_COUNT };
    const std::vector<std::string> steps = Strings::Split(path, '/', Strings::EmptyPieces::Drop);
    if (steps.size() != STEP_COUNT || steps[NAME].starts_with('.')) {
        return std::nullopt;
    }
    if (steps[KIND] == "gamedata" && steps[NAME] == "gamedata-static.bin") {
        return _gamedataFiles.back();
    }
    if (steps[KIND] == "localization") {
        return ReadTexts(Files::Below(_buildFolder / TEXTS_FOLDER, steps[NAME]));
    }
    if (steps[KIND] == "assets") {
        return Files::TryRead(Files::Below(_buildFolder / BUNDLES_FOLDER, steps[NAME]));
    }
    return std::nullopt;
}

std::string ContentHost::VersionOf(std::string_view bytes) const {
    return fmt::format("{:08x}.{}", Encoding::Crc32(bytes), _revision);
}

std::string ContentHost::AllTexts() const {
    std::error_code missing;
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
        _rewrittenTexts.emplace(name, *bytes);
    }
    return bytes;
}

}  // namespace Taviolo::Sandbox
