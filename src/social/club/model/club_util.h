#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ClubDomainController;
class GamedataDomainController;
class PlayerDomainController;

/// The player's own support requests, and the wait before joining another club, which grows with each club
/// that is left soon after the last.
class ClubUtil final : public Object {
public:
    /// In seconds. The last duration serves all higher levels.
    static uint64_t GetJoinClubLockDuration(uint64_t level, const Gamedata::Constants& constants);
    /// The level that leaving now would give.
    static uint64_t GetNextJoinClubLockLevel(uint64_t leftClubTimestamp, uint64_t currentLevel,
                                             const Gamedata::Constants& constants);

    /// Null for a type that the game data lacks.
    const Gamedata::ClubSupportRequest* GetSupportDefinition(Serverproto::ClubSupportRequestType type) const;
    /// The request that keeps the player from asking for that kind of help, or null.
    Message<Serverproto::ClubSupportRequest> GetClubSupportRequestForLocalPlayer(
        Serverproto::ClubSupportRequestType type) const;
    bool ClubSupportRequestAllEnabled() const;

private:
    Inject<ClubDomainController> _clubDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
};

}  // namespace Taviolo
