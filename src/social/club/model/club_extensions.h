#pragma once

#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Engine {
class Font;
}

/// The club rules that every screen shares: text limits, what each role may do, and the names of roles and
/// policies.
namespace Taviolo::ClubExtensions {

inline constexpr int MIN_CLUB_NAME_LENGTH = 4;
inline constexpr int MAX_CLUB_NAME_LENGTH = 64;
inline constexpr int MAX_CLUB_DESCRIPTION_LENGTH = 256;

// `role` is that of the player who acts.
bool AllowsSendingInvites(Serverproto::ClubRole role);
bool AllowsManagingInvites(Serverproto::ClubRole role);
bool AllowsManagingSettings(Serverproto::ClubRole role);
bool AllowsPromoting(Serverproto::ClubRole role, Serverproto::ClubRole otherRole);
bool AllowsDemoting(Serverproto::ClubRole role, Serverproto::ClubRole otherRole);
bool AllowsKicking(Serverproto::ClubRole role, Serverproto::ClubRole otherRole);
bool AllowsSetClubWarNodeTarget(Serverproto::ClubRole role);
/// Another member's squad.
bool AllowsMoveClubWarSquad(Serverproto::ClubRole role);

std::string GetLocalizationKey(Serverproto::ClubRole role);
std::string GetLocalizationKey(Serverproto::ClubInvitePolicy policy);
std::string GetLocalizationKey(Serverproto::ClubInvitePolicyFilter filter);

/// Whether the name's and the description's fields let that character through, whatever their font can draw.
bool IsAllowedInClubName(char32_t character);
bool IsAllowedInClubDescription(char32_t character);
// Filters of text fields: each gives the typed character back, or 0 to refuse it.
char32_t ClubNameInputValidator(const Ref<Font>& font, char32_t addedChar);
char32_t ClubDescriptionInputValidator(const Ref<Font>& font, char32_t addedChar);
/// The text key that tells the player why the name's filter refused a character.
const char* ClubNameRefusalKey(char32_t refused);

}  // namespace Taviolo::ClubExtensions
