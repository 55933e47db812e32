/*
 * Reads a link's text into a place and a sub-location, and judges the link by its text alone.
 * Control runs from ParseUri, which cuts the text into host, path and query, to LinkAction, which
 * hands the path to ParseLocation and keeps the query as the sub-location. IsWellFormed then says
 * whether that pair is whole. The methods share no state, and bad input comes back as an empty
 * optional, `INVALID` or false.
 */
#include <algorithm>
#include <span>

#include "app/services/deep_link_handler.h"
#include "engine/core/strings.h"

namespace Taviolo {

namespace {

bool IsSchemeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<uint64_t> DeepLinkHandler::ParseId(std::string_view text) {
    // Checking the digits first refuses signs and spaces, so "+5" and " 5" are no ids, while "007"
    // passes this check.
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) {
        return std::nullopt;
    }
    return Strings::Parse<uint64_t>(text);
}

bool DeepLinkHandler::IsWellFormed(Location location, std::string_view subLocation) {
    // The text before the first colon, or all of it when there is none: "12:3" gives "12", and
    // ":3" gives an empty text, which is no id.
    const std::string_view first = subLocation.substr(0, subLocation.find(':'));
    switch (location) {
        case Location::UnitDetails:
        case Location::SpellUpgrade:
        case Location::ThaumarStone:
            // The whole sub-location must be the id here, so "12:3" is refused, though
            // UnitAbilityUpgrade below accepts it for its first part.
            return ParseId(subLocation).has_value();
        case Location::UnitAbilityUpgrade:
            return ParseId(first).has_value();
        case Location::Campaign:
            return subLocation.empty() || ParseId(first).has_value();
        case Location::UnitInventory:
        case Location::DailyActivities:
        case Location::Friends:
        case Location::Achievements:
        case Location::DailyEvents:
        case Location::ScheduledEvents:
        case Location::Shipments:
        case Location::Store:
        case Location::Pvp:
        case Location::Tower:
        case Location::Home:
        case Location::DailyLogin:
        case Location::ClubList:
        case Location::ClubHub:
        case Location::ClubDonations:
        case Location::SpellInventory:
        case Location::ClubDungeon:
        case Location::Inbox:
        case Location::PassportSeason:
        case Location::KothLobby:
        case Location::ClubWar:
        case Location::StoreTab:
        case Location::EmailConnect:
        case Location::Raids:
        case Location::Expeditions:
        case Location::SocialPvp:
            return true;
        case Location::INVALID:
        case Location::ThaumarTome:
            return false;
    }
    // Reached by a number that is no known place, since ParseLocation casts any value up to 65535
    // without looking it up.
    return false;
}

DeepLinkHandler::Location DeepLinkHandler::ParseLocation(std::string_view text) {
    if (const std::optional<uint64_t> value = ParseId(text)) {
        // The range is checked before the cast: "65535" is cast as it is, "70000" becomes
        // `INVALID`.
        return *value <= UINT16_MAX ? static_cast<Location>(*value) : Location::INVALID;
    }
    // Cased once, not once for every name.
    const std::string upper = Strings::ToUpper(text);
    for (const Location location : std::span(Gamedata::EnumValuesDeepLinkLocation())) {
        if (upper == Strings::ToUpper(Gamedata::EnumNameDeepLinkLocation(location))) {
            return location;
        }
    }
    return Location::INVALID;
}

/// scheme ":" "//" authority path ["?" query] ["#" fragment], as written.
std::optional<DeepLinkHandler::ParsedUri> DeepLinkHandler::ParseUri(std::string_view uri) {
    const size_t colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(uri[0])) ||
        !std::all_of(uri.begin(), uri.begin() + static_cast<ptrdiff_t>(colon), IsSchemeCharacter) ||
        uri.substr(colon + 1, 2) != "//") {
        return std::nullopt;
    }
    std::string_view rest = uri.substr(colon + 3);
    // The fragment goes first, so that a slash or question mark inside it is not taken for the
    // start of the path or query.
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
        rest = rest.substr(0, hash);
    }
    ParsedUri parsed;
    const size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    // User info must go before the port: in "user:pw@host" the last colon belongs to the user
    // info, and cutting there first would leave "user" as the host.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    if (const size_t port = authority.rfind(':'); port != std::string_view::npos) {
        authority = authority.substr(0, port);
    }
    parsed.Host = authority;
    const size_t question = rest.find('?');
    parsed.Path = rest.substr(0, question);
    if (question != std::string_view::npos) {
        parsed.Query = rest.substr(question);
    }
    return parsed;
}

DDeepLinkAction DeepLinkHandler::LinkAction(const ParsedUri& uri) {
    const size_t pathStart = uri.Path.find_first_not_of('/');
    const std::string_view path =
        pathStart == std::string::npos ? std::string_view() : std::string_view(uri.Path).substr(pathStart);
    const size_t queryStart = uri.Query.find_first_not_of('?');
    std::string subLocation = queryStart == std::string::npos ? "" : uri.Query.substr(queryStart);
    return DDeepLinkAction{ParseLocation(path), std::move(subLocation), false};
}

}  // namespace Taviolo
