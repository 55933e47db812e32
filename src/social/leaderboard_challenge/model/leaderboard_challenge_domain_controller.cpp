/*
 * Keeps the leaderboard challenges, the player's standing in each and the boards fetched so far,
 * and updates them from dispatched actions. Definitions come from two sources: home's reply
 * replaces only the list, while the loaded action also rebuilds the standings and the milestone
 * items. Work that needs definitions goes through DoWithDefinitions, which runs it at once or
 * after a fetch. One run of a challenge is identified by definition id and start time together;
 * cached boards add the board type to that key. Initialize must come first, since without
 * registration no reply would reach the handlers.
 */
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

#include <memory>

#include "app/services/feature_lock_controller.h"
#include "battle/model/battle_actions.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "events/model/event_extensions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/time/chronos.h"
#include "home/model/home_actions.h"
#include "net/services/leaderboard_challenge_service.h"
#include "net/services/leaderboard_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {
namespace {

using Controller = LeaderboardChallengeDomainController;
using Board = LeaderboardChallengeTypes;

/// Null when the player is not ranked on that board.
Message<Serverproto::LeaderboardChallengeScoringInfo> GetScoringInfo(
    const Serverproto::LeaderboardChallengeStatus& status, Board board) {
    switch (board) {
        case Board::Personal:
            return Share(status.personal_score_info());
        case Board::Global:
            return Share(status.global_score_info());
        case Board::ClubGlobal:
            return Share(status.club_score_info());
        default:
            return nullptr;
    }
}

// The board requests are different types with the same identifier field, hence a template.
template <class TRequest>
Message<TRequest> NewBoardRequest(const Serverproto::LeaderboardChallengeIdentifier& identifier) {
    const auto request = NewMessage<TRequest>();
    *request->mutable_leaderboard_challenge() = identifier;
    return request;
}

}  // namespace

void LeaderboardChallengeDomainController::Initialize() {
    _dispatch->Register(this);
}

void LeaderboardChallengeDomainController::Shutdown() {
    _dispatch->Unregister(this);
}

// A null definition gives a null status, so callers can pass in the result of a search that found
// nothing.
Controller::Status LeaderboardChallengeDomainController::GetStatus(const Definition& definition) const {
    if (!definition) {
        return nullptr;
    }
    // A standing belongs to the challenge rather than to one of its boards, so its key carries
    // Board::None.
    return Lists::ValueOr(_statusLookup,
                          {Board::None, definition->definition_id(), definition->start_time()});
}

// The id alone is not enough: definition 7 may be listed with start times 100 and 200, and only
// the pair tells the two runs apart.
Controller::Definition LeaderboardChallengeDomainController::GetLeaderboardChallengeDefinition(
    uint64_t definitionID, uint64_t startTime) const {
    return Lists::FindOrDefault(_definitions, [&](const Definition& definition) {
        return definition->definition_id() == definitionID && definition->start_time() == startTime;
    });
}

std::pair<Controller::Definition, Controller::Status>
LeaderboardChallengeDomainController::GetLeaderboardChallenge(uint64_t definitionID,
                                                              uint64_t startTime) const {
    const Definition definition = GetLeaderboardChallengeDefinition(definitionID, startTime);
    return {definition, GetStatus(definition)};
}

// Answers with the latest running run of a definition and its standing. If there is no such run,
// or it has no standing, the challenges are fetched and the search is repeated; the callback then
// gets whatever there is, possibly two nulls.
void LeaderboardChallengeDomainController::GetDefinition(uint64_t definitionId,
                                                         Callback<void(Definition, Status)> callback) {
    const auto findRunning = [this, definitionId] {
        const DateTime now = Chronos::SyncedRealTimeUtc();
        Definition latest;
        for (const Definition& definition : _definitions) {
            // Both bounds are strict, so a run does not count at its exact start or end. Of two
            // running at once, started at 100 and 200, the one from 200 is kept whatever their
            // order in the list.
            const bool isRunning = EventExtensions::ToDateTime(definition->start_time()) < now &&
                                   now < EventExtensions::ToDateTime(definition->end_time());
            if (definition->definition_id() == definitionId && isRunning &&
                (!latest || definition->start_time() > latest->start_time())) {
                latest = definition;
            }
        }
        return latest;
    };
    const auto answer = [this, findRunning, callback] {
        const Definition latest = findRunning();
        callback(latest, GetStatus(latest));
    };
    const auto find = [this, findRunning, answer] {
        // The home screen's list carries no standings: the fresh one is searched again.
        if (GetStatus(findRunning())) {
            answer();
        } else {
            FetchDefinitions({this, answer});
        }
    };
    DoWithDefinitions({this, find});
}

// A hidden_start_time of 0 means the board is never hidden. Otherwise it is hidden strictly
// between that time and the end: with 100 and 200, hidden at 150 but shown at 100 and from 200 on.
bool LeaderboardChallengeDomainController::IsLeaderboardHidden(
    const Serverproto::LeaderboardChallengeDefinition& definition) {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    return definition.hidden_start_time() != 0 &&
           EventExtensions::ToDateTime(definition.hidden_start_time()) < now &&
           now < EventExtensions::ToDateTime(definition.end_time());
}

void LeaderboardChallengeDomainController::ActivateLeaderboardChallenge(uint64_t definitionID,
                                                                        uint64_t startTime) {
    for (const Definition& definition : _definitions) {
        if (definition->definition_id() == definitionID && definition->start_time() == startTime) {
            // Changes the stored definition in place; the next reply replaces the list, and this
            // mark with it.
            definition->set_is_activated(true);
        }
    }
}

bool LeaderboardChallengeDomainController::IsItemLeaderboardChallengeMilestonePointsItem(
    uint64_t itemId) const {
    return _milestonePointItems.contains(itemId);
}

void LeaderboardChallengeDomainController::GetLeaderboard(
    Callback<void(const Entries&)> action, LeaderboardChallengeTypes type,
    const Serverproto::LeaderboardChallengeIdentifier& identifier, Predicate isShutdown,
    Callback<void(int64_t code)> error) {
    // There is no board to ask for, so none of the callbacks is called.
    if (type == Board::None) {
        return;
    }
    const DLeaderboardIdentifier key{type, identifier.definition_id(), identifier.start_time()};
    // The reply's hook has stored the rows by then.
    const Action success{this, [this, action, key] { action(_leaderboardCache[key].Rows); }};
    // A board whose asker has gone by its answer drops its callbacks, and with them its claim.
    auto scrim = std::make_shared<ScrimHold>();
    scrim->Take(_dispatch.Get());
    const Action done{this, [scrim] { scrim->Release(); }};

    if (type == Board::Personal) {
        _leaderboardService->GetLeaderboardChallengeLeaderboard(
            NewBoardRequest<Serverproto::GetLeaderboardChallengeLeaderboardRequest>(identifier),
            {success, error, done, isShutdown});
    } else if (type == Board::Global) {
        _leaderboardService->GetLeaderboardChallengeGlobalLeaderboard(
            NewBoardRequest<Serverproto::GetLeaderboardChallengeGlobalLeaderboardRequest>(identifier),
            {success, error, done, isShutdown});
    } else {
        _leaderboardService->GetLeaderboardChallengeClubLeaderboard(
            NewBoardRequest<Serverproto::GetLeaderboardChallengeClubLeaderboardRequest>(identifier),
            {success, error, done, isShutdown});
    }
}

void LeaderboardChallengeDomainController::HandleDispatchAction(DHomeScheduledEventsResponse action) {
    // The standings stay in _statusLookup and are still found by id and start time for runs that
    // remain listed. A newly listed run has none until the challenges are fetched.
    _definitions = std::move(action.LeaderboardChallengeDefinitions);
    _hasDefinitions = true;
    _dispatch->Dispatch(DLeaderboardChallengesUpdatedAction{});
}

void LeaderboardChallengeDomainController::HandleDispatchAction(
    DLeaderboardChallengeDefinitionsLoadedAction action) {
    _definitions = std::move(action.Definitions);
    _hasDefinitions = true;
    _statusLookup.clear();
    _milestonePointItems.clear();
    for (const Definition& definition : _definitions) {
        const DLeaderboardIdentifier key{Board::None, definition->definition_id(), definition->start_time()};
        // A definition without a status gets a null entry, which GetDefinition takes as a reason
        // to fetch.
        _statusLookup[key] = Lists::FindOrDefault(action.Statuses, [&](const Status& status) {
            return status->challenge_id() == key.DefinitionID && status->start_time() == key.StartTime;
        });
        _milestonePointItems.insert(definition->milestone_point_item_id());
    }
}

void LeaderboardChallengeDomainController::HandleDispatchAction(
    DLeaderboardChallengeLeaderboardLoadedAction action) {
    CachedLeaderboard& board =
        _leaderboardCache[{action.Type, action.LeaderboardChallengeID, action.StartTime}];
    // The rows go into the cache first, since GetLeaderboard's callback reads them from there.
    board = {.Rows = std::move(action.Leaderboard), .IsFetched = true};

    const auto [definition, status] =
        GetLeaderboardChallenge(action.LeaderboardChallengeID, action.StartTime);
    const LeaderboardChallengeEntry unranked = MakeOwnEntry(action.Type);
    // The pointer looks into board.Rows, so it must not be used after a row is added; the branch
    // that adds one returns.
    const auto* own = Lists::FindOrNull(board.Rows, [&](const auto& row) { return row.Id == unranked.Id; });
    if (own == nullptr) {
        // Once the challenge is over, a player missing from the board gets a last row. While it
        // runs, or when its definition is unknown, the board stays as received.
        if (definition &&
            EventExtensions::ToDateTime(definition->end_time()) < Chronos::SyncedRealTimeUtc()) {
            board.Rows.push_back(unranked);
        }
        return;
    }
    // The own row just received overwrites rank and points in the standing, if there is one for
    // this board. A score of 3000000000 becomes 2147483647, the largest int32_t.
    if (const auto scoringInfo = status ? GetScoringInfo(*status, action.Type) : nullptr) {
        scoringInfo->set_rank(own->Rank);
        // A board score takes the whole unsigned range; the standing holds what fits, never a wrapped value.
        scoringInfo->set_points(Saturating::Cast<int32_t>(own->Score));
    }
}

void LeaderboardChallengeDomainController::HandleDispatchAction(DBattleStartedAction) {
    _cachedBattleStartEarnedLCPoints.clear();
}

void LeaderboardChallengeDomainController::HandleDispatchAction(DInventoryDeltaAction action) {
    // The lock is checked before loading, so a locked feature causes no fetch. The action is
    // captured by value, as the points may be added only when a fetch answers.
    if (action.Delta && IsFeatureUnlocked()) {
        DoWithDefinitions({this, [this, action] { AddEarnedPoints(action); }});
    }
}

// The challenges stay, being everyone's; the standing in each, the boards as they stood around the player and
// the points earned in the battle under way are the account's, and another taken over on the device would
// see them as its own until a fetch of the challenges came, which home's reply does not bring.
void LeaderboardChallengeDomainController::HandleDispatchAction(DPlayerChangeProcessedAction action) {
    if (!action.AnotherAccountTookOver) {
        return;
    }
    // With the standings gone, the next GetDefinition finds none and fetches the challenges again.
    _statusLookup.clear();
    _leaderboardCache.clear();
    _cachedBattleStartEarnedLCPoints.clear();
}

bool LeaderboardChallengeDomainController::IsFeatureUnlocked() {
    return _featureLockController->IsUnlocked(Gamedata::LockableFeature::LeaderboardChallenge, false);
}

// The action may run inside this call or later, so callers must not rely on either. Home's reply
// also sets _hasDefinitions, so the action can meet definitions that have no standings.
void LeaderboardChallengeDomainController::DoWithDefinitions(Action action) {
    if (_hasDefinitions) {
        action();
    } else {
        FetchDefinitions(action);
    }
}

// Passes its action as done, where FetchDefinitions passes it as success; the two are not
// interchangeable for an action that needs the definitions.
void LeaderboardChallengeDomainController::LoadDefinitions(Action known) {
    if (_hasDefinitions) {
        known();
        return;
    }
    const auto failed = [this](int64_t code) {
        LogError("Error getting current leaderboard challenge definitions, err code {0}", code);
    };
    _lcService->GetCurrentLeaderboardChallenges(
        NewMessage<Serverproto::GetCurrentLeaderboardChallengesRequest>(),
        {.failure = {this, failed}, .done = known});
}

// Asks the server even with definitions at hand, which GetDefinition needs when only the standings
// are missing.
void LeaderboardChallengeDomainController::FetchDefinitions(Action fetched) {
    const auto failed = [this](int64_t code) {
        LogError("Error getting current leaderboard challenge definitions, err code {0}", code);
    };
    _lcService->GetCurrentLeaderboardChallenges(
        NewMessage<Serverproto::GetCurrentLeaderboardChallengesRequest>(),
        {.success = fetched, .failure = {this, failed}});
}

// Builds the row of the player, or of the player's club for ClubGlobal. The board handler finds
// the own row by its Id and appends the entry itself when there is none; rank and score are not
// filled in.
LeaderboardChallengeEntry LeaderboardChallengeDomainController::MakeOwnEntry(
    LeaderboardChallengeTypes type) const {
    const Serverproto::Player& player = _playerDC->Record();
    if (type == Board::ClubGlobal) {
        return {.Id = player.club_id(),
                .PrimaryName = player.club_name(),
                .AvatarId = player.club_avatar_id(),
                .IsClub = true};
    }
    return {.Id = player.id(), .PrimaryName = player.username(), .AvatarId = player.avatar_id()};
}

}  // namespace Taviolo
