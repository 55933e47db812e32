/*
 * Gets a language's texts from two places: by address and cache entry through `GetData`, or from
 * the app's own resources. Either way the caller receives the raw text and parses it. A failed
 * download is logged and dispatched as a fatal action before the caller's `error` runs, whereas
 * missing built-in texts are only logged.
 */
#include "framework/localization/localization_service.h"

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/states/game_state_actions.h"

namespace Tessark {

namespace {

// The language is written by its name, so French at version 7 ends in
// "/localization/7/Loc_French.txt", and its cache file is "loc_French.bin".
constexpr std::string_view LOCALIZATION_URL_FORMAT = "{0}/localization/{1}/Loc_{2}.txt";
constexpr const char* CACHE_DIR = "localization";
constexpr std::string_view CACHE_FILE_NAME_FORMAT = "loc_{0}.bin";

}  // namespace

void LocalizationService::GetLocalization(GameLanguage language, const std::string& contentUrl,
                                          const std::string& version, TextLoaded finished, Action error) {
    // Replaced before the address and the cache name are built, so that both speak of English.
    if (!IsDefined(language)) {
        LogError("Unrecognized language: {0}.  Defaulting loc to English.", language);
        language = GameLanguage::English;
    }
    const auto failed = [this, error](int64_t errorCode, bool wasCachedCopyDamaged) {
        LogError("Failed to download localization. Error code [{0}]", errorCode);
        if (errorCode == InternalServiceError::DiskFull) {
            _dispatch->Dispatch(DFatalAction{DFatalAction::ReasonType::DiskFull});
        } else {
            _dispatch->Dispatch(
                DFatalAction{.ReasonDetail = wasCachedCopyDamaged ? "parse_loc" : "fetch_loc"});
        }
        error();
    };
    GetData(Format(LOCALIZATION_URL_FORMAT, contentUrl, version, language),
            DCacheInfo(version, CACHE_DIR, Format(CACHE_FILE_NAME_FORMAT, language)), std::move(finished),
            {this, failed});
}

bool LocalizationService::IsUsable(std::string_view bytes) const {
    return LocalizationManager::IsUsableTextFile(bytes);
}

void LocalizationService::GetFallback(GameLanguage language, TextLoaded finished) {
    // Only logged here, because `GetFallbackResourcePath` itself turns an unknown language into
    // English.
    if (!IsDefined(language)) {
        LogError("Could not find localization resource file for {0}.  Defaulting fallback loc to English.",
                 language);
    }
    const std::string path = GameLanguageUtility::GetFallbackResourcePath(language);
    const Ref<AsyncOperation> load = Resources::LoadAsync(path);
    // The operation holds this callback, so a strong reference to it in the capture would keep
    // both alive in a cycle.
    const auto completed = [this, load = Weak{load}, path, finished] {
        const Ref<TextAsset> texts = load->Result<TextAsset>();
        if (!texts) {
            LogError("The app lacks its built-in texts at {0}", path);
        }
        // Called even without an asset, since the loading that waits for `finished` would
        // otherwise never go on.
        finished(texts ? texts->Text() : "");
    };
    load->Completed.Add({this, completed});
}

}  // namespace Tessark
