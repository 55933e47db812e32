#include <span>
#include <string>

#include "app/services/deep_link_handler.h"
#include "engine/core/strings.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

namespace {

bool Holds(std::string_view text, std::string_view piece) {
    return piece.empty() || text.find(piece) != std::string_view::npos;
}

}  // namespace

// A link into the game from outside: a launch URI, or the place that a push message names. It is read as the
// handler reads it, its sub-location's parts too; what it names comes from the link as written.
void DeepLink(std::string_view input) {
    (void)DeepLinkHandler::ParseLocation(input);
    const std::optional<DeepLinkHandler::ParsedUri> uri = DeepLinkHandler::ParseUri(input);
    if (!uri) {
        return;
    }
    const bool pathSound = uri->Path.empty() || uri->Path.front() == '/';
    const bool querySound = uri->Query.empty() || uri->Query.front() == '?';
    if (!pathSound || !querySound || uri->Host.find_first_of("/?#@") != std::string::npos ||
        !Holds(input, uri->Host) || !Holds(input, uri->Path) || !Holds(input, uri->Query)) {
        __builtin_trap();
    }
    const DDeepLinkAction action = DeepLinkHandler::LinkAction(*uri);
    if (!Holds(uri->Query, action.SubLocation)) {
        __builtin_trap();
    }
    (void)DeepLinkHandler::ParseId(action.SubLocation);
    for (const std::string& part : Strings::Split(action.SubLocation, ':')) {
        (void)DeepLinkHandler::ParseId(part);
        (void)Strings::Parse<int32_t>(part);
    }
    // A place named by its name or by its number reads back as itself.
    const auto location = action.Location;
    const char* name = Gamedata::EnumNameDeepLinkLocation(location);
    if (name != nullptr && *name != '\0' && DeepLinkHandler::ParseLocation(name) != location) {
        __builtin_trap();
    }
    if (DeepLinkHandler::ParseLocation(std::to_string(static_cast<int>(location))) != location) {
        __builtin_trap();
    }
}

}  // namespace Taviolo::Fuzz
