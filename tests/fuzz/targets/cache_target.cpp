#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "framework/localization/localization_manager.h"
#include "framework/localization/localization_service.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/input_frames.h"
#include "fuzz/targets/loopback_http.h"
#include "fuzz/targets/quiet_log.h"
#include "fuzz/targets/scratch_folder.h"

namespace Taviolo::Fuzz {

namespace {

/// What the content server sends: a text file that the game can use.
constexpr std::string_view SERVED = "HOME_PLAYER_LEVEL|Level {0}\nFUZZ_TITLE|The keep\n";
/// Where the service keeps the texts of a language, as the service names them.
constexpr const char* CACHE_FOLDER = "localization";
constexpr const char* CACHE_FILE = "loc_English.bin";
constexpr const char* DIGEST_ENDING = ".sha256";
/// The longest name of a folder.
constexpr size_t MAX_NAME_BYTES = 255;
/// Frames for the answer from the cache or the server, and the file work on the loader thread.
constexpr int MAX_FRAMES = 4;

/// How the kept file, or its digest, stands on the device.
enum class Kept : uint8_t { AsGiven, Missing, Folder, DigestOfFileThenGiven, GivenThenDigestOfFile };

/// The texts of one version as the device keeps them: a version, the kept file, and its digest, each a frame
/// of the input whose kind says how it stands.
struct CachedTexts {
    std::string Version;
    Kept FileKept = Kept::AsGiven;
    std::string File;
    Kept DigestKept = Kept::AsGiven;
    std::string Digest;
};

CachedTexts CachedTextsOf(std::string_view input) {
    std::vector<InputFrame> frames = ReadFrames(input);
    frames.resize(3);
    return {.Version = frames[0].Bytes,
            .FileKept = static_cast<Kept>(frames[1].Kind % 3),
            .File = frames[1].Bytes,
            .DigestKept = static_cast<Kept>(frames[2].Kind % 5),
            .Digest = frames[2].Bytes};
}

/// The version comes from the server, and names a folder of its own: a plain step, neither empty nor "." nor
/// "..", that fits a name.
bool CanNameFolder(std::string_view version) {
    return !version.empty() && version != "." && version != ".." && version.size() <= MAX_NAME_BYTES &&
           version.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void Put(const std::filesystem::path& path, Kept kept, const std::string& given, const std::string& file) {
    switch (kept) {
        case Kept::Missing:
            return;
        case Kept::Folder:
            std::filesystem::create_directories(path);
            return;
        case Kept::DigestOfFileThenGiven:
            Files::Write(path, Encoding::Sha256(file) + given);
            return;
        case Kept::GivenThenDigestOfFile:
            Files::Write(path, given + Encoding::Sha256(file));
            return;
        default:
            Files::Write(path, given);
            return;
    }
}

/// Puts the kept texts in place, if their version can name a folder; false if it cannot.
bool Keep(const std::filesystem::path& cache, const CachedTexts& texts) {
    if (!CanNameFolder(texts.Version)) {
        return false;
    }
    const std::filesystem::path file = cache / CACHE_FOLDER / texts.Version / CACHE_FILE;
    std::filesystem::create_directories(file.parent_path());
    Put(file, texts.FileKept, texts.File, texts.File);
    Put(file.string() + DIGEST_ENDING, texts.DigestKept, texts.Digest, texts.File);
    return true;
}

/// Every file below the folder, but those of the service's own folder in the cache.
std::vector<std::filesystem::path> StrayFiles(const std::filesystem::path& root) {
    const std::string own = (root / "cache" / CACHE_FOLDER).string() + "/";
    std::vector<std::filesystem::path> strays;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_directory() && !entry.path().string().starts_with(own)) {
            strays.push_back(entry.path());
        }
    }
    return strays;
}

/// How the service answered: outlives the input, should the answer come later.
class Outcome final : public Object {
public:
    std::optional<std::string> Loaded;
    bool HasFailed = false;
};

class CacheSession {
public:
    CacheSession()
        : _http([this](const HttpRequest&) {
              ++_downloads;
              return HttpResponse{.Status = HttpStatus::OK, .Body = std::string(SERVED)};
          }) {
        _service = _http.Scope().Instantiate<LocalizationService>();
    }
    ~CacheSession() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    CacheSession(const CacheSession&) = delete;
    CacheSession& operator=(const CacheSession&) = delete;

    void Play(const CachedTexts& texts) {
        std::filesystem::remove_all(_root);
        Folders::SetRoot(_root);
        const bool isKept = Keep(Folders::Cache(), texts);
        _downloads = 0;
        const auto outcome = New<Outcome>();
        _service->GetLocalization(
            GameLanguage::English, _http.Url(""), texts.Version,
            {outcome, [raw = outcome.Get()](const std::string& bytes) { raw->Loaded = bytes; }},
            {outcome, [raw = outcome.Get()] { raw->HasFailed = true; }});
        if (!_http.StepUntil([&] { return outcome->Loaded || outcome->HasFailed; }, MAX_FRAMES)) {
            return;  // a version that no address can hold waits behind the network dialog
        }
        Check(texts, isKept, outcome->Loaded);
    }

private:
    void Check(const CachedTexts& texts, bool isKept, const std::optional<std::string>& loaded) const {
        if (!loaded) {
            if (CanNameFolder(texts.Version)) {
                __builtin_trap();  // the server answered, and the texts were not kept
            }
            return;
        }
        const std::filesystem::path file = Folders::Cache() / CACHE_FOLDER / texts.Version / CACHE_FILE;
        if (_downloads == 0) {
            // From the device: only a file that is there, whole, as its digest says, and usable.
            const std::string digest = texts.DigestKept == Kept::DigestOfFileThenGiven
                                           ? Encoding::Sha256(texts.File) + texts.Digest
                                       : texts.DigestKept == Kept::GivenThenDigestOfFile
                                           ? texts.Digest + Encoding::Sha256(texts.File)
                                           : texts.Digest;
            const bool isSound =
                isKept && texts.FileKept == Kept::AsGiven &&
                (texts.DigestKept == Kept::AsGiven || texts.DigestKept == Kept::DigestOfFileThenGiven ||
                 texts.DigestKept == Kept::GivenThenDigestOfFile) &&
                digest == Encoding::Sha256(texts.File) && LocalizationManager::IsUsableTextFile(texts.File);
            if (!isSound || *loaded != texts.File) {
                __builtin_trap();  // a damaged, missing or unusable file served as good
            }
        } else if (*loaded != SERVED || Files::TryRead(file) != SERVED ||
                   Files::TryRead(file.string() + DIGEST_ENDING) != Encoding::Sha256(SERVED)) {
            __builtin_trap();  // the download, or what was kept of it
        }
        if (!StrayFiles(_root).empty()) {
            __builtin_trap();  // a file outside the service's folder
        }
    }

    const std::filesystem::path _root = ScratchFolder("cache");
    std::atomic<int> _downloads = 0;
    LoopbackHttp _http;
    Ref<LocalizationService> _service;
};

}  // namespace

// The texts of a language in the cache, as a damaged disk or another hand may leave them beside their
// digest, and the version that the server names, which becomes a folder: three frames of the input. The
// service loads them only when they are whole and usable, and otherwise fetches them again from a server on
// the loopback and keeps them with their digest; nothing is written outside its folder. The fuzzer keeps one
// server for all its inputs; the tests start one for each.
void CachedDigests(std::string_view input) {
    const LogHook quietEngine([](LogSeverity, std::string_view) {});
    const QuietLog quiet(LogCategory::Localization);
    const QuietLog quietService(LogCategory::Service);
#ifdef TAVIOLO_FUZZING
    // Never destroyed: at the program's exit the engine's own statics, which the requests use, go first.
    static CacheSession& s_session = *new CacheSession;
    s_session.Play(CachedTextsOf(input));
#else
    {
        CacheSession session;
        session.Play(CachedTextsOf(input));
    }
    Folders::SetRoot({});
#endif
}

}  // namespace Taviolo::Fuzz
