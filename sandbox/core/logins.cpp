#include "sandbox/core/logins.h"

#include <algorithm>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {
namespace {

constexpr std::string_view ENGLISH = "English";

std::string_view In(std::span<const Wording> wordings, std::string_view language) {
    const auto found = std::ranges::find(wordings, language, &Wording::Language);
    return found != wordings.end() ? found->Text : std::string_view();
}

}  // namespace

std::string_view InSignInLanguage(World& world, std::span<const Wording> wordings) {
    const std::string_view own = In(wordings, world.Memory<Logins>().Language);
    return own.empty() ? In(wordings, ENGLISH) : own;
}

}  // namespace Taviolo::Sandbox
