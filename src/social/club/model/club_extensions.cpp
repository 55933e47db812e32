/*
 * Decides what a club role may do, which text key names a role or policy, and which characters
 * club texts accept. The functions keep no state. Role checks compare the acting player's role
 * with a minimum and, where another member is affected, with that member's role. The input
 * validators combine the character rules with what the font can draw.
 */
#include "social/club/model/club_extensions.h"

#include "engine/core/unicode.h"
#include "engine/text/font.h"

namespace Taviolo::ClubExtensions {
namespace {

using Serverproto::ClubRole;

// These minimums are compared with `>=`, so they rely on the numeric values of ClubRole rising
// with rank.
constexpr ClubRole MINIMUM_ROLE_TO_SEND_INVITES = Serverproto::MEMBER_ROLE;
constexpr ClubRole MINIMUM_ROLE_TO_MANAGE_INVITES = Serverproto::CO_LEADER_ROLE;
constexpr ClubRole MINIMUM_ROLE_TO_MANAGE_SETTINGS = Serverproto::CO_LEADER_ROLE;
constexpr ClubRole MINIMUM_ROLE_TO_PROMOTE_DEMOTE = Serverproto::CO_LEADER_ROLE;
constexpr ClubRole MINIMUM_ROLE_TO_KICK = Serverproto::CO_LEADER_ROLE;
constexpr ClubRole MINIMUM_ROLE_TO_SET_CLUB_WAR_NODE_TARGET = Serverproto::CO_LEADER_ROLE;
constexpr ClubRole MINIMUM_ROLE_TO_MOVE_CLUB_WAR_SQUAD = Serverproto::CO_LEADER_ROLE;

// Angle brackets and the backslash are barred from names but not from descriptions.
constexpr std::u32string_view MARKUP_CHARACTERS = U"<>\\";

}  // namespace

bool AllowsSendingInvites(ClubRole role) {
    return role >= MINIMUM_ROLE_TO_SEND_INVITES;
}

bool AllowsManagingInvites(ClubRole role) {
    return role >= MINIMUM_ROLE_TO_MANAGE_INVITES;
}

bool AllowsManagingSettings(ClubRole role) {
    return role >= MINIMUM_ROLE_TO_MANAGE_SETTINGS;
}

// The other member must rank strictly lower, so a co-leader may promote a member but not a fellow
// co-leader.
bool AllowsPromoting(ClubRole role, ClubRole otherRole) {
    return role >= MINIMUM_ROLE_TO_PROMOTE_DEMOTE && otherRole < role;
}

// Also needs a role below the other member's to move to, so a plain member cannot be demoted even
// by the leader.
bool AllowsDemoting(ClubRole role, ClubRole otherRole) {
    return AllowsPromoting(role, otherRole) && otherRole > Serverproto::MEMBER_ROLE;
}

bool AllowsKicking(ClubRole role, ClubRole otherRole) {
    return role >= MINIMUM_ROLE_TO_KICK && otherRole < role;
}

bool AllowsSetClubWarNodeTarget(ClubRole role) {
    return role >= MINIMUM_ROLE_TO_SET_CLUB_WAR_NODE_TARGET;
}

bool AllowsMoveClubWarSquad(ClubRole role) {
    return role >= MINIMUM_ROLE_TO_MOVE_CLUB_WAR_SQUAD;
}

std::string GetLocalizationKey(ClubRole role) {
    switch (role) {
        case Serverproto::LEADER_ROLE:
            return "CLUB_ROLE_LEADER";
        case Serverproto::CO_LEADER_ROLE:
            return "CLUB_ROLE_CO_LEADER";
        default:
            return "CLUB_ROLE_MEMBER";
    }
}

std::string GetLocalizationKey(Serverproto::ClubInvitePolicy policy) {
    switch (policy) {
        case Serverproto::OPEN_INVITE_POLICY:
            return "CLUB_SETTING_INVITE_POLICY_OPEN";
        case Serverproto::REQUEST_INVITE_POLICY:
            return "CLUB_SETTING_INVITE_POLICY_BY_REQUEST";
        default:
            return "CLUB_SETTING_INVITE_POLICY_INVITE_ONLY";
    }
}

// Maps each filter to its policy and reuses that policy's key, so both show the same text. Any
// other filter value falls back to invite-only.
std::string GetLocalizationKey(Serverproto::ClubInvitePolicyFilter filter) {
    switch (filter) {
        case Serverproto::OPEN_INVITE_POLICY_FILTER:
            return GetLocalizationKey(Serverproto::OPEN_INVITE_POLICY);
        case Serverproto::REQUEST_INVITE_POLICY_FILTER:
            return GetLocalizationKey(Serverproto::REQUEST_INVITE_POLICY);
        default:
            return GetLocalizationKey(Serverproto::INVITE_ONLY_INVITE_POLICY);
    }
}

// Builds on the description's rule, so whatever is refused there is refused in names as well.
bool IsAllowedInClubName(char32_t character) {
    return IsAllowedInClubDescription(character) &&
           MARKUP_CHARACTERS.find(character) == std::u32string_view::npos;
}

bool IsAllowedInClubDescription(char32_t character) {
    return !Unicode::IsControl(character);
}

// A null font refuses every character, since no glyph can be confirmed.
char32_t ClubNameInputValidator(const Ref<Font>& font, char32_t addedChar) {
    return IsAllowedInClubName(addedChar) && font && font->HasGlyph(addedChar) ? addedChar : 0;
}

// Only markup characters get the name-specific key. A control character or one that the font lacks
// gets the general key.
const char* ClubNameRefusalKey(char32_t refused) {
    const bool isMarkup = MARKUP_CHARACTERS.find(refused) != std::u32string_view::npos;
    return isMarkup ? "INPUT_REFUSED_CLUB_NAME_CHARACTER" : "INPUT_REFUSED_CHARACTER";
}

char32_t ClubDescriptionInputValidator(const Ref<Font>& font, char32_t addedChar) {
    return IsAllowedInClubDescription(addedChar) && font && font->HasGlyph(addedChar) ? addedChar : 0;
}

}  // namespace Taviolo::ClubExtensions
