#pragma once

#include "framework/http/data_cache_service.h"
#include "framework/localization/localization_manager.h"

namespace Tessark {

class DispatchSystem;

/// Fetches a language's text file from the content server or the cache, and reads the one built into the app.
/// A failed download is fatal. A damaged file in the cache is fetched again at once; when no usable one
/// comes, the failure is a parse failure ("parse_loc"), since the file, not the network, was at fault.
class LocalizationService final : public ADataCacheService, public ILocalizationService {
public:
    LogCategory GetLogCategory() const override { return LogCategory::Localization; }

    void GetLocalization(GameLanguage language, const std::string& contentUrl, const std::string& version,
                         TextLoaded finished, Action error) override;
    void GetFallback(GameLanguage language, TextLoaded finished) override;

    /// The texts of one language take a few megabytes.
    static constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{64} << 20;

protected:
    bool IsUsable(std::string_view bytes) const override;
    std::uint64_t MaxFileBytes() const override { return MAX_FILE_BYTES; }

private:
    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Tessark
