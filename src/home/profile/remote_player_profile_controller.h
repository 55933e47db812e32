#pragma once

#include <string>
#include <vector>

#include "home/profile/player_profile_controller.h"

namespace Taviolo {

class ClubServiceUtility;
class PlayerDomainController;
class PlayerServiceUtility;

/// Another player's profile: the player can be asked as a friend, invited to the club, or challenged on the
/// hill with their defence squad.
class RemotePlayerProfileController final : public APlayerProfileController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;

    /// The squad that defends the player on the hill: a defence squad first, else a hill squad.
    static std::optional<Gamedata::GameMode> DefenceGameMode(const Serverproto::Player& player);

protected:
    Ref<GameStateTransitionContext> CreateContext() override;
    void HandleDispatchAction(DPlayerProfileAction action) override;
    void LoadProfileInfo(Loaded success, Callback<void(int64_t)> failure) override;
    void InitializeView() override;
    void InitializeAsync(Action finished) override;

private:
    void ChallengeOnTheHill();
    void AddFriend();

    Inject<PlayerServiceUtility> _playerServiceUtility{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    std::string _playerId;
    std::vector<Serverproto::Friend> _friends;
    bool _isClubMate = false;
};

}  // namespace Taviolo
