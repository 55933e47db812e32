#pragma once

#include "engine/assets/asset.h"
#include "engine/core/color.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"

namespace Taviolo {

/// The colours that leaderboards, chat and club wars share. Templates name it "ui_palette/Palette".
class UiColorPalette final : public Asset {
public:
    /// Clear for no team.
    Color GetColorForClubWarTeam(Gamedata::ClubWarTeam team) const;

    SERIALIZED(Color, EvenLeaderboardRowColor);
    SERIALIZED(Color, OddLeaderboardRowColor);
    SERIALIZED(Color, PlayerLeaderboardRowColor);
    SERIALIZED(Color, SelectedRowColor);
    SERIALIZED(Color, IncomingMessageColor);
    SERIALIZED(Color, OutgoingMessageColor);
    SERIALIZED(Color, AdminMessageColor);
    SERIALIZED(Color, ClubWarTeamAColor);
    SERIALIZED(Color, ClubWarTeamBColor);
    SERIALIZED(Color, ClubWarTeamCColor);
};

}  // namespace Taviolo
