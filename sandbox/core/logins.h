#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

namespace Taviolo::Sandbox {

class World;

/// The login tokens that are good, as `world.Memory<Logins>()`. They are never saved.
struct Logins {
    std::set<std::string> Tokens;
    /// The game language that the player last signed in with, by its name as the sign-in gives it
    /// ("German"); empty before the first sign-in. A change in the settings reaches the server only with the
    /// next sign-in.
    std::string Language;
};

/// One wording of a text that the server words itself, as the reason that it gives for a lock: the language,
/// by its name as the sign-in gives it, and the text in it.
struct Wording {
    std::string_view Language;
    std::string_view Text;
};

/// The wording in the language that the player signed in with; the English one where there is none in it, or
/// before any sign-in. Empty where there is neither.
std::string_view InSignInLanguage(World& world, std::span<const Wording> wordings);

/// The game's own text of `key` in the language that the player signed in with, as the content server serves
/// it; the English one where that language has none, or before any sign-in. The key itself where neither has.
std::string TextInSignInLanguage(World& world, std::string_view key);

}  // namespace Taviolo::Sandbox
