/*
 * Fills the two player panels of the battle banner from the players' messages. The avatars are
 * initialized once the template has loaded, so SetPlayers has to come after that, and they are
 * shut down with the view. One helper serves both panels, so they follow the same rules.
 */
#include "social/pvp/widgets/pvp_battle_hud_view.h"

#include "engine/text/literal_text.h"
#include "home/widgets/player_avatar.h"

namespace Taviolo {

REGISTER_VIEW(PvpBattleHudView);

void PvpBattleHudView::ViewAssetLoaded() {
    Fields().PlayerOne.PlayerAvatar->Initialize(WidgetDependencies());
    Fields().PlayerTwo.PlayerAvatar->Initialize(WidgetDependencies());
}

void PvpBattleHudView::ViewShuttingDown() {
    Fields().PlayerOne.PlayerAvatar->Shutdown();
    Fields().PlayerTwo.PlayerAvatar->Shutdown();
}

void PvpBattleHudView::SetPlayers(const Serverproto::Player& playerOne,
                                  const Serverproto::Player& playerTwo) {
    SetPlayer(Fields().PlayerOne, playerOne);
    SetPlayer(Fields().PlayerTwo, playerTwo);
}

void PvpBattleHudView::SetPlayer(const PlayerContainer& panel, const Serverproto::Player& player) {
    panel.PlayerName->SetText(LiteralText(player.username()));
    // An unset protobuf string reads as empty, so a player without a club gets the localized
    // fallback instead of a blank line.
    panel.ClubName->SetText(player.club_name().empty() ? _lm->Localize("PVP_BATTLE_HUD_NO_CLUB")
                                                       : LiteralText(player.club_name()));
    panel.PlayerAvatar->SetData(player);
}

}  // namespace Taviolo
