/*
 * Runs the profile screen of a player other than the local one. The transition context supplies
 * the player's id, which keys both the profile request and the search through the fetched friends
 * list. InitializeView combines the loaded record with that list to decide whether the view offers
 * a friend invite and a hill challenge. Button presses come back through HandleDispatchAction, and
 * a challenge turns the shown player's squad into the context of the squad selection state.
 */
#include "home/profile/remote_player_profile_controller.h"

#include "battle/squad/squad_select_game_state.h"
#include "home/profile/player_profile_game_state.h"
#include "home/profile/player_profile_view.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "player/services/player_service_utility.h"
#include "social/club/services/club_service_utility.h"

namespace Taviolo {

REGISTER_TYPE(RemotePlayerProfileController);

using Gamedata::GameMode;

// A context of another type leaves the id and the club flag as they were. Both are set before the
// base class runs, so whatever it starts from there already sees them.
void RemotePlayerProfileController::Initialize(const Ref<GameStateTransitionContext>& context) {
    if (const auto remote = Cast<PlayerProfileGameState::RemotePlayerTransitionContext>(context)) {
        _playerId = remote->PlayerId;
        _isClubMate = remote->IsClubMate;
    }
    APlayerProfileController::Initialize(context);
}

Ref<GameStateTransitionContext> RemotePlayerProfileController::CreateContext() {
    return New<PlayerProfileGameState::RemotePlayerTransitionContext>(_playerId);
}

void RemotePlayerProfileController::LoadProfileInfo(Loaded success, Callback<void(int64_t)> failure) {
    const auto request = NewMessage<Serverproto::PlayerProfileRequest>();
    request->set_id(_playerId);
    request->set_include_player(true);
    const auto loaded = [success, failure](const Message<Serverproto::PlayerProfileResponse>& reply) {
        // A reply without the record cannot be shown, whatever its code said.
        if (!reply->has_player()) {
            failure(0);
            return;
        }
        success(Share(reply->player()), Stats(reply->stats().begin(), reply->stats().end()));
    };
    _playerService->PlayerProfile(request, {.success = {this, loaded},
                                            .failure = failure,
                                            .silence = {this, &RemotePlayerProfileController::IsShutdown}});
}

// Clearing first keeps a second run from appending the same friends again. If no list arrives,
// `_friends` stays empty: the invite button then shows, and only a shared club allows a challenge.
void RemotePlayerProfileController::InitializeAsync(Action finished) {
    _friends.clear();
    const auto fetched = [this](const Message<Serverproto::FriendsListResponse>& reply) {
        _friends.insert(_friends.end(), reply->friends().begin(), reply->friends().end());
    };
    _playerService->FriendsList(NewMessage<Serverproto::FriendsListRequest>(),
                                {.success = {this, fetched},
                                 .done = finished,
                                 .silence = {this, &RemotePlayerProfileController::IsShutdown}});
}

// A defence squad wins wherever it stands in the list, so the loop returns at once for it but only
// remembers a plain hill squad. Squads of KOTH then KOTH_DEFENSE give KOTH_DEFENSE, KOTH alone
// gives KOTH, and neither gives no mode.
std::optional<GameMode> RemotePlayerProfileController::DefenceGameMode(const Serverproto::Player& player) {
    bool hasHillSquad = false;
    for (const Serverproto::PlayerSquadSelection& squad : player.squad_selections()) {
        if (squad.game_mode() == static_cast<int32_t>(GameMode::GAME_MODE_KOTH_DEFENSE)) {
            return GameMode::GAME_MODE_KOTH_DEFENSE;
        }
        hasHillSquad = hasHillSquad || squad.game_mode() == static_cast<int32_t>(GameMode::GAME_MODE_KOTH);
    }
    return hasHillSquad ? std::optional(GameMode::GAME_MODE_KOTH) : std::nullopt;
}

// Needs the loaded record, because `_player` is dereferenced here.
void RemotePlayerProfileController::InitializeView() {
    APlayerProfileController::InitializeView();
    _view->SetIsLocalPlayer(false);
    const auto friendEntry = std::ranges::find_if(
        _friends, [this](const Serverproto::Friend& entry) { return entry.profile().id() == _playerId; });
    const bool hasFriendEntry = friendEntry != _friends.end();
    const auto& local = _playerDC->Player();
    // The entry test must come first, as the end iterator cannot be read. A pending request has an
    // entry but another status, so it does not open the challenge.
    const bool isFriend = hasFriendEntry && friendEntry->status() == Serverproto::FRIEND_STATUS_FRIEND;
    // Two players without a club would have equal, empty ids, hence the test for an empty id
    // before the comparison.
    const bool sameClub = _player->club_role() != Serverproto::INVALID_ROLE && local &&
                          !_player->club_id().empty() && local->club_id() == _player->club_id();
    _view->SetCanChallengeKoth(isFriend || sameClub, DefenceGameMode(*_player));
    // A request under way, either way, hides the button too.
    _view->ShowFriendInvite(!hasFriendEntry);
    _view->SetRemotePlayerActiveBenefitsData(_player, _isClubMate);
}

void RemotePlayerProfileController::HandleDispatchAction(DPlayerProfileAction action) {
    APlayerProfileController::HandleDispatchAction(action);
    switch (action.ActionType) {
        using enum DPlayerProfileAction::Type;
        case AddFriend:
            // `using enum` brings in an enumerator of the same name that hides the method, so the
            // call needs `this->`.
            return this->AddFriend();
        case SendClubInvite:
            _clubServiceUtility->InviteToClub(_playerId, {this, &RemotePlayerProfileController::IsShutdown},
                                              nullptr);
            return;
        case KothChallenge:
            return ChallengeOnTheHill();
        default:
            return;
    }
}

void RemotePlayerProfileController::AddFriend() {
    // The count covers entries of every status, pending requests included.
    _playerServiceUtility->AddFriend(_playerId, static_cast<int>(_friends.size()),
                                     {this,
                                      [this] {
                                          // The view may be gone by the time the callback runs.
                                          if (_view) {
                                              _view->ShowFriendInvite(false);
                                          }
                                      }},
                                     nullptr, {this, &RemotePlayerProfileController::IsShutdown});
}

void RemotePlayerProfileController::ChallengeOnTheHill() {
    if (!_player) {
        return;
    }
    const std::optional<GameMode> mode = DefenceGameMode(*_player);
    const auto& squads = _player->squad_selections();
    // Without a mode the predicate matches nothing, so the search ends at `end()` and the check
    // below leaves before `squad` is read.
    const auto squad =
        std::ranges::find_if(squads, [mode](const Serverproto::PlayerSquadSelection& selection) {
            return mode && selection.game_mode() == static_cast<int32_t>(*mode);
        });
    if (!mode || squad == squads.end()) {
        LogError("We tried to challenge someones defences, but they didn't have a squad of defenders?");
        return;
    }
    // The outer loop runs over the squad's ids, so the units keep the squad's order, not the
    // inventory's: ids 7, 3 against definitions 3, 5, 7 give 7, 3. An id with no match is skipped.
    std::vector<Message<Serverproto::Unit>> units;
    for (const uint64_t id : squad->unit_ids()) {
        for (const Serverproto::Unit& unit : _player->unit_inventory()) {
            if (unit.definition_id() == id) {
                units.push_back(Share(unit));
            }
        }
    }
    std::vector<Message<Serverproto::Spell>> spells;
    for (const uint64_t id : squad->spell_ids()) {
        for (const Serverproto::Spell& spell : _player->spell_inventory()) {
            if (spell.definition_id() == id) {
                spells.push_back(Share(spell));
            }
        }
    }
    // The leader travels as an id of its own, since the unit list does not mark it.
    EnterState<SquadSelectGameState>(New<SquadSelectGameState::KothChallengeContext>(
        _playerId, _player->username(), std::move(units), std::move(spells), squad->leader_unit_id()));
}

}  // namespace Taviolo
