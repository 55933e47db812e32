/*
 * Opens links in whatever program the system has for them. OpenUrl filters a link by how it begins
 * and what characters it holds, and only then calls the virtual Launch, so a derived class that
 * replaces Launch still gets filtered links from it. LoadPage goes through OpenUrl as well and
 * turns its result into an answer for the next frame.
 */
#include "engine/device/browser_service.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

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

#if defined(__linux__) && !defined(__ANDROID__)
/// The program that a Linux desktop opens links with. The system hands the link to it from a process of its
/// own and reports success whether or not it is there, so it is looked for first.
constexpr std::string_view LINK_OPENER = "xdg-open";

bool IsOnThePath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return false;
    }
    for (const std::string& folder : Strings::Split(path, ':')) {
        // An empty entry, as in "/bin::/usr/bin", would mean the current folder to a shell; here
        // it is passed over.
        if (folder.empty()) {
            continue;
        }
        std::error_code error;
        // With an error code this does not throw, so a folder that is missing or unreadable only
        // moves the search on. It follows symbolic links, so a link to a program counts as a
        // regular file.
        const auto status = std::filesystem::status(std::filesystem::path(folder) / program, error);
        if (!error && std::filesystem::is_regular_file(status) &&
            (status.permissions() & (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec)) != std::filesystem::perms::none) {
            return true;
        }
    }
    return false;
}
#endif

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
    // The link is opened during this call; only the answer waits.
    AnswerLater(std::move(answer), std::string(OpenUrl(url) ? "" : "The page could not be opened"));
}

bool BrowserService::Launch(const std::string& url) {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!IsOnThePath(LINK_OPENER)) {
        LogWarning("No program would open the link: " + std::string(LINK_OPENER) + " is not installed");
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogWarning("No program would open the link");
        return false;
    }
    return true;
}

}  // namespace Engine
