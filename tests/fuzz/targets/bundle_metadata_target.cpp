#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "framework/bundles/bundle_manager.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/loopback_http.h"
#include "fuzz/targets/quiet_log.h"
#include "fuzz/targets/scratch_folder.h"

namespace Taviolo::Fuzz {

namespace {

/// The bundles that the build made, as the content server publishes them.
constexpr const char* BUNDLES_FOLDER = TAVIOLO_BUILD_DIR "/content/assets";
/// Bundles of the build that the server's manifest lists, with what they need: the manifest of the whole
/// build took a third of each input to read.
constexpr size_t MANIFEST_BUNDLES = 8;
/// Frames for the manifest, or a bundle, to be fetched, checked and opened, with their retries.
constexpr int MAX_FRAMES = 30;

/// Serves the input as the metadata, and the build's bundles by their names, with a manifest of a few.
class BundleServer {
public:
    void Set(std::string metadata) {
        const std::lock_guard lock(_mutex);
        _metadata = std::move(metadata);
    }

    HttpResponse Answer(const HttpRequest& request) {
        const std::string name = request.Url.substr(request.Url.rfind('/') + 1);
        const std::lock_guard lock(_mutex);
        if (name == BundleManager::METADATA_FILE_NAME) {
            return {.Status = HttpStatus::OK, .Body = _metadata};
        }
        const std::optional<std::string> bundle = Bundle(name);
        return {.Status = bundle ? HttpStatus::OK : HttpStatus::NOT_FOUND, .Body = bundle.value_or("")};
    }

    /// None for a name that the build has no bundle of.
    std::optional<std::string> Bundle(const std::string& name) {
        if (name.empty() || name.starts_with('.')) {
            return std::nullopt;
        }
        const auto kept = _bundles.find(name);
        if (kept != _bundles.end()) {
            return kept->second;
        }
        std::optional<std::string> bytes = Files::TryRead(Files::Below(BUNDLES_FOLDER, name));
        if (bytes && name == BundleManager::MANIFEST_BUNDLE_NAME) {
            bytes = SmallManifest(*bytes);
        }
        return _bundles[name] = std::move(bytes);
    }

private:
    /// The build's manifest bundle, listing only its first few bundles and what they need.
    static std::string SmallManifest(std::string_view bundle) {
        BundleArchive archive = BundleArchive::Unpack(bundle);
        std::string& json = archive.Files.at(std::string(BundleManifest::FILE_NAME));
        const Ref<BundleManifest> whole = BundleManifest::FromJson(json);
        const auto small = New<BundleManifest>();
        const std::vector<std::string> names = whole->AllBundles();
        for (size_t i = 0; i < std::min(names.size(), MANIFEST_BUNDLES); ++i) {
            std::vector<std::string> needed = whole->AllDependencies(names[i]);
            for (const std::string& dependency : needed) {
                small->Add(dependency, whole->HashOf(dependency), whole->AllDependencies(dependency));
            }
            small->Add(names[i], whole->HashOf(names[i]), std::move(needed));
        }
        json = small->ToJson();
        return archive.Pack();
    }

    std::mutex _mutex;
    std::string _metadata;
    std::map<std::string, std::optional<std::string>> _bundles;
};

/// Whether the metadata lets a download of the bundle through: it names no CRC, or the bundle's own.
bool IsCrcRight(const AssetBundleMetadata& metadata, const std::string& bundle, const std::string& bytes) {
    const uint32_t crc = metadata.GetCrc(bundle);
    return crc == 0 || crc == Encoding::Crc32(bytes);
}

class Outcome final : public Object {
public:
    std::optional<bool> HasLoaded;
    int Loads = 0;
    std::optional<bool> HasOpened;
};

class MetadataSession {
public:
    MetadataSession() : _http([this](const HttpRequest& request) { return _server.Answer(request); }) {
        std::filesystem::remove_all(_root);
        Folders::SetRoot(_root);
        // An app that ships no bundles of its own: every bundle comes from the server, by what the metadata
        // says of it, and the app's own manifest, which is the same for every input, is not read for each.
        Folders::SetPackaged(_root / "packaged");
        _bundles = _http.Scope().Instantiate<BundleManager>();
    }
    ~MetadataSession() {
        _bundles->Shutdown();
        Folders::SetRoot({});
        Folders::SetPackaged({});
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    MetadataSession(const MetadataSession&) = delete;
    MetadataSession& operator=(const MetadataSession&) = delete;

    void Play(std::string_view input) {
        _server.Set(std::string(input));
        const auto outcome = New<Outcome>();
        _bundles->LoadManifest(_http.Url("/assets/fuzz"), {outcome, [raw = outcome.Get()](bool success) {
                                                               raw->HasLoaded = success;
                                                               ++raw->Loads;
                                                           }});
        if (!_http.StepUntil([&] { return outcome->HasLoaded.has_value(); }, MAX_FRAMES)) {
            return;
        }
        CheckManifest(*outcome);
        if (*outcome->HasLoaded) {
            OpenFirstBundle(outcome);
        }
    }

private:
    /// Loaded once, and only from metadata that parses and lets the manifest's download through.
    void CheckManifest(const Outcome& outcome) {
        if (outcome.Loads != 1) {
            __builtin_trap();
        }
        const std::optional<AssetBundleMetadata>& metadata = _bundles->Metadata();
        const std::string manifest = BundleManager::MANIFEST_BUNDLE_NAME;
        const bool mayLoad =
            metadata && IsCrcRight(*metadata, manifest, _server.Bundle(manifest).value_or(""));
        if (*outcome.HasLoaded != mayLoad) {
            __builtin_trap();  // a version loaded against its metadata, or a sound one refused
        }
    }

    /// The first bundle that the metadata lists and the manifest has opens only if the metadata's CRC lets
    /// it through, whether it came from the server or the cache.
    void OpenFirstBundle(const Ref<Outcome>& outcome) {
        std::string name;
        for (const Message<Serverproto::BundleInfo>& bundle : _bundles->Metadata()->BundleInfos()) {
            if (bundle->bundle_name() != BundleManager::MANIFEST_BUNDLE_NAME &&
                _bundles->BundleExists(bundle->bundle_name())) {
                name = bundle->bundle_name();
                break;
            }
        }
        if (name.empty()) {
            return;
        }
        _bundles->OpenBundle(
            name,
            {outcome,
             [raw = outcome.Get()](const Ref<AssetBundle>& bundle) { raw->HasOpened = bundle != nullptr; }},
            true);
        if (!_http.StepUntil([&] { return outcome->HasOpened.has_value(); }, MAX_FRAMES)) {
            return;
        }
        if (*outcome->HasOpened &&
            !IsCrcRight(*_bundles->Metadata(), name, _server.Bundle(name).value_or(""))) {
            __builtin_trap();  // a bundle that the metadata's CRC refuses, opened as good
        }
        if (*outcome->HasOpened) {
            _bundles->CloseBundle(name, true);
        }
    }

    const std::filesystem::path _root = ScratchFolder("bundles");
    BundleServer _server;
    LoopbackHttp _http;
    Ref<BundleManager> _bundles;
};

}  // namespace

// The metadata that the content server publishes beside the bundles of a version: each bundle's size, CRC
// and place in the download order. A bundle manager loads the version from a loopback server that serves
// the input as the metadata and the build's own bundles, under a manifest of a few, and opens the first
// bundle that it lists: the manifest loads once, and only when the metadata parses and its CRC lets the
// download through, and so does a bundle. The fuzzer keeps one server and its cache for all its inputs; the
// tests start one for each.
void BundleMetadata(std::string_view input) {
    const LogHook quietEngine([](LogSeverity, std::string_view) {});
    const QuietLog quiet(LogCategory::Asset);
    const QuietLog quietService(LogCategory::Service);
#ifdef TAVIOLO_FUZZING
    // Never destroyed: at the program's exit the engine's own statics, which the requests use, go first.
    static MetadataSession& s_session = *new MetadataSession;
    s_session.Play(input);
#else
    MetadataSession session;
    session.Play(input);
#endif
}

}  // namespace Taviolo::Fuzz
