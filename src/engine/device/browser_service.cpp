#include "engine/device/browser_service.h"

#include <SDL.h>

#include <array>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "engine/device/answer_later.h"

namespace Engine {

namespace {

constexpr std::array ALLOWED_PREFIXES = {
    "https://", "http://", "mailto:", "market://", "itms-apps://", "samsungapps://"};

bool IsAllowed(const std::string& url) {
    const auto beginsUrl = [&](const char* prefix) { return Strings::StartsWithIgnoreCase(url, prefix); };
    return Lists::Any(ALLOWED_PREFIXES, beginsUrl) &&
           !Lists::Any(Strings::ToCodePoints(url), &Unicode::IsControl);
}

}  // namespace

bool BrowserService::OpenUrl(const std::string& url) {
    if (!IsAllowed(url)) {
        // The rest of a link may carry a token.
        LogWarning("Refused to open a link that begins with \"" + url.substr(0, url.find_first_of(":?")) +
                   "\"");
        return false;
    }
    return Launch(url);
}

void BrowserService::LoadPage(const std::string& url, Callback<void(const std::string& error)> answer) {
    AnswerLater(std::move(answer), std::string(OpenUrl(url) ? "" : "The page could not be opened"));
}

bool BrowserService::Launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogWarning("No program would open the link");
        return false;
    }
    return true;
}

}  // namespace Engine
