#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Engine {
class Font;
}

/// Questions about one player record, and the rules for the names and codes that a player types.
namespace Taviolo::PlayerExtensions {

inline constexpr int MIN_USERNAME_LENGTH = 4;
inline constexpr int MAX_USERNAME_LENGTH = 14;
inline constexpr uint64_t PORTRAIT_FRAME_COUNCIL_A = 6802166283781281;

bool IsInAnyClub(const Serverproto::Player& player);
int64_t GetItemCount(const Serverproto::Player& player, uint64_t contentId);
bool HasCouncilFrame(const Serverproto::Player& player);

/// The track is owned and unfinished, and its next reward is due.
bool IsDailyRewardClaimable(const Serverproto::DailyReward& reward);

/// How many periods of bonus generation are still to come.
int GetEnergyGenerateBonusCountRemaining(const Serverproto::Player& player, uint64_t energyItemId,
                                         uint32_t generateFrequencySeconds);
bool IsEnergyGenerateBonusActive(const Serverproto::Player& player, uint64_t energyItemId,
                                 uint32_t generateFrequencySeconds);

/// The id split in two by a blank; empty for null.
std::string CreatePrettyPlayerIdString(const Message<Serverproto::Player>& player);

bool IsUsernameValid(std::string_view name);
/// Control and white-space characters, and those that read as markup, are no part of a name.
bool IsAllowedInUsername(char32_t character);

// Filters of text fields: each gives the typed character back, or 0 to refuse it.
char32_t UsernameInputValidator(const Ref<Font>& fontAsset, char32_t addedChar);
char32_t RedemptionCodeInputValidator(char32_t addedChar);
/// The text keys that tell the player why those filters refused a character.
const char* UsernameRefusalKey(char32_t refused);
const char* RedemptionCodeRefusalKey(char32_t refused);

}  // namespace Taviolo::PlayerExtensions
