/*
 * Picks a text in the language of the player's last sign-in and falls back on English. Wordings
 * that the server brings itself are looked up in a span, while the game's own texts are sought
 * line by line in the language's file on each call. Both take the language from the world's
 * `Logins`.
 */
#include "sandbox/core/logins.h"

#include <algorithm>
#include <optional>

#include "sandbox/core/content_host.h"
#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {
namespace {

constexpr std::string_view ENGLISH = "English";

std::string_view In(std::span<const Wording> wordings, std::string_view language) {
    const auto found = std::ranges::find(wordings, language, &Wording::Language);
    return found != wordings.end() ? found->Text : std::string_view();
}

/// The text of `key` in one language's file, if it has one.
std::optional<std::string> TextIn(World& world, std::string_view language, std::string_view key) {
    if (language.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> texts =
        world.Content().Read("/localization/current/Loc_" + std::string(language) + ".txt");
    if (!texts) {
        return std::nullopt;
    }
    // With the bar included, the key "Shop" does not match a line that begins "ShopTitle|".
    const std::string line = std::string(key) + "|";
    for (size_t start = 0; start < texts->size();) {
        const size_t end = std::min(texts->find('\n', start), texts->size());
        if (std::string_view(*texts).substr(start, end - start).starts_with(line)) {
            std::string text = texts->substr(start + line.size(), end - start - line.size());
            if (!text.empty() && text.back() == '\r') {
                text.pop_back();
            }
            // A key with nothing after its bar counts as found, so the caller gets the empty text
            // and not the English one. In a span of wordings, an empty text does fall back.
            return text;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::string TextInSignInLanguage(World& world, std::string_view key) {
    if (std::optional<std::string> own = TextIn(world, world.Memory<Logins>().Language, key)) {
        return *std::move(own);
    }
    return TextIn(world, ENGLISH, key).value_or(std::string(key));
}

std::string_view InSignInLanguage(World& world, std::span<const Wording> wordings) {
    const std::string_view own = In(wordings, world.Memory<Logins>().Language);
    return own.empty() ? In(wordings, ENGLISH) : own;
}

}  // namespace Taviolo::Sandbox
