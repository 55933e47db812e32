/*
 * Fetches experiment tags from central services as parsed JSON, and reports reached placements.
 */
#include "sdk/revenue/remote_tags.h"

#include "sdk/hub/kelvo_sdk.h"
#include "sdk/json/json_parser.h"

namespace Taviolo::RemoteTags {

using Plosk::Revenue::KelvoSDK;

void Get(const std::string& tag, Callback<void(const Plosk::JsonResult&)> received) {
    // Captures `received` by value, because the answer may come after Get has returned and its
    // parameter is gone.
    const auto parse = [received](const std::string& text, const std::string&) {
        if (!text.empty()) {
            received(Plosk::AJson::ParseString(text));
        }
    };
    KelvoSDK::Instance().ZarvoCentralServices->Tags().GetTag(tag, std::nullopt, {Unowned, parse}, [] {});
}

void Announce(const std::string& placement) {
    KelvoSDK::Instance().ZarvoCentralServices->TriggerEvent(placement);
    KelvoSDK::Instance().ZarvoMarketing->LogEvent(placement);
}

}  // namespace Taviolo::RemoteTags
