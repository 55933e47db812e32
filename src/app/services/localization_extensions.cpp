/*
 * Turns a server error code into text for the player by way of the localization key that the code
 * maps to.
 */
#include "app/services/localization_extensions.h"

#include "net/rpc_extensions.h"
#include "proto/serverproto.h"

namespace Taviolo::LocalizationExtensions {

std::string LocalizeError(Tessark::LocalizationManager& lm, int64_t errorCode,
                          const std::string& fallbackLocKey) {
    const std::string key = RpcExtensions::GetLocalizationKey(errorCode);
    // A key that maps to no text ends as an empty string, so callers test for emptiness and not
    // null.
    const bool useFallback = key.empty() || (errorCode == Serverproto::Error && !fallbackLocKey.empty());
    return lm.LocalizeOrNull(useFallback ? fallbackLocKey : key).value_or("");
}

std::string LocalizeErrorOrCode(Tessark::LocalizationManager& lm, int64_t errorCode) {
    const std::string key = RpcExtensions::GetLocalizationKey(errorCode);
    return key.empty() ? lm.Localize("RPC_ERROR_CODE_FORMAT", errorCode) : lm.Localize(key);
}

}  // namespace Taviolo::LocalizationExtensions
