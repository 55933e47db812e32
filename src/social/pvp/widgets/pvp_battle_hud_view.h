#pragma once

#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Taviolo {

class PlayerAvatar;

/// The banner of a battle against another player's squad: each player's picture, name and club, the local
/// player on the left.
class PvpBattleHudView final : public AStandardView {
public:
    struct PlayerContainer {
        SERIALIZED(Ref<Taviolo::PlayerAvatar>, PlayerAvatar);
        SERIALIZED(Ref<Label>, PlayerName);
        SERIALIZED(Ref<Label>, ClubName);
    };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(PlayerContainer, PlayerOne);
        SERIALIZED(PlayerContainer, PlayerTwo);
    };

    void SetPlayers(const Serverproto::Player& playerOne, const Serverproto::Player& playerTwo);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void SetPlayer(const PlayerContainer& panel, const Serverproto::Player& player);
};

}  // namespace Taviolo
