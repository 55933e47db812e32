#pragma once

#include <cstdint>
#include <string>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class SystemDialogManager;

/// Sends friend requests, behind a scrim.
class PlayerServiceUtility final : public Object, public Loggable<LogCategory::Service> {
public:
    /// From a profile, with alerts and analytics. With a full list nothing is sent and no callback runs.
    void AddFriend(const std::string& friendPlayerId, int friendListCount, Action successCallback,
                   Action failureCallback, Predicate silence);

    /// From an invitation link: the caller tells the player how it went.
    void AddFriendFromInvite(const std::string& friendPlayerId, Action successCallback,
                             Callback<void(int64_t code)> failureCallback, Predicate silence);

    void ShowErrorMessage(const Predicate& silence, int64_t errorCode, Action acknowledged);
    void SendFriendInviteTelemetry(int64_t referenceId, const std::string& targetPlayerId);

private:
    void SendFriendRequest(const std::string& friendPlayerId, int64_t referenceId, Action success,
                           Callback<void(int64_t code)> failure, Predicate silence);

    Inject<DispatchSystem> _dispatch{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<SystemDialogManager> _dialogManager{this};
    Inject<PlayerDomainController> _playerDc{this};
};

}  // namespace Taviolo
