// The newsletter: a page of the game's news for each language, which the inbox opens in its browser and
// whose date tells the client whether the player has read it.

#include "sandbox/social/newsletter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace Taviolo::Sandbox {
namespace {

constexpr size_t MAX_CODE_LENGTH = 16;
constexpr const char* DAY_NAMES[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MONTH_NAMES[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

/// A language's code, as "en" or "pt-BR": letters and hyphens.
bool IsLanguageCode(std::string_view code) {
    return !code.empty() && code.size() <= MAX_CODE_LENGTH &&
           std::isalpha(static_cast<unsigned char>(code[0])) && std::ranges::all_of(code, [](char letter) {
               return std::isalpha(static_cast<unsigned char>(letter)) != 0 || letter == '-';
           });
}

}  // namespace

std::optional<Engine::HttpResponse> NewsletterPage(std::string_view path, Engine::DateTime published) {
    if (!path.starts_with(NEWSLETTER_PATH)) {
        return std::nullopt;
    }
    const std::string_view code = path.substr(NEWSLETTER_PATH.size());
    if (!IsLanguageCode(code)) {
        return std::nullopt;
    }
    Engine::HttpResponse page{.Status = Engine::HttpStatus::OK};
    page.Body = fmt::format(
        "<!doctype html><html lang=\"{0}\"><head><meta charset=\"utf-8\"><title>Taviolo</title></head>"
        "<body><h1>News from the Heroes' Road</h1><p>{1}</p></body></html>",
        code, HttpDate(published));
    page.Headers["Content-Type"] = "text/html; charset=utf-8";
    page.Headers["Last-Modified"] = HttpDate(published);
    return page;
}

std::string HttpDate(Engine::DateTime moment) {
    return fmt::format("{0}, {1:02} {2} {3:04} {4:02}:{5:02}:{6:02} GMT",
                       DAY_NAMES[static_cast<int>(moment.DayOfWeek())], moment.Day(),
                       MONTH_NAMES[moment.Month() - 1], moment.Year(), moment.Hour(), moment.Minute(),
                       moment.Second());
}

}  // namespace Taviolo::Sandbox
