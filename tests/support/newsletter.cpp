/*
 * Builds game data text in which each language's newsletter address is the server's own page, and
 * hands it to the server. The list of addresses goes into the sample file first, and the seasons
 * are then set around the current time.
 */
#include "support/newsletter.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/clock.h"
#include "sandbox/server.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

/// Each field of the game data's newsletter addresses, with the code of its language.
constexpr std::pair<std::string_view, std::string_view> NEWSLETTER_LANGUAGES[] = {
    {"english", "en"},
    {"french", "fr"},
    {"german", "de"},
    {"italian", "it"},
    {"japanese", "ja"},
    {"korean", "ko"},
    {"russian", "ru"},
    {"spanish", "es"},
    {"chinese_simplified", "zh-Hans"},
    {"chinese_traditional", "zh-Hant"},
    {"portuguese_brazilian", "pt-BR"},
};

}  // namespace

void PublishTheNewsletter(Sandbox::Server& server) {
    std::string urls;
    for (const auto& [field, code] : NEWSLETTER_LANGUAGES) {
        // The separator is empty only while the list is, so two entries read: english: "...",
        // french: "...".
        urls += fmt::format("{0}{1}: \"{2}\"", urls.empty() ? "" : ", ", field, server.NewsletterUrl(code));
    }
    std::string file =
        SampleGamedataFileWith(fmt::format("{{constants: [{{newsletter_urls: {{{0}}}}}]}}", urls));
    // This edits the text in place, so it has to run before the move below gives the text away.
    Sandbox::ContentHost::ScheduleSeasonsAround(file, Engine::Clock::UtcNow().ToUnixSeconds());
    server.SetGamedata(std::move(file));
}

}  // namespace Taviolo
