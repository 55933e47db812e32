/*
 * Runs the club leaderboard popup, which shows one board of rows and the details of one chosen
 * club. Opening settles the board against the known raids, loads the view and then fetches the
 * rows, in that order, because the answers to a fetch are written straight to the view. Later taps
 * arrive as dispatched actions that switch the board, load a club's details or leave for another
 * game state. The board and the club each have their own latest choice, so a slow answer cannot
 * overwrite what was chosen after it.
 */
#include "social/club/leaderboards/club_leaderboard_controller.h"

#include "events/raid/model/raid_domain_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "home/widgets/player_list_item.h"
#include "net/services/club_service.h"
#include "net/services/leaderboard_service.h"
#include "net/services/raid_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/club/leaderboards/club_leaderboard_view.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ClubLeaderboardController);

using Type = ClubLeaderboardType;

// --- Opening

void ClubLeaderboardController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    if (!_context) {
        // Every opener names a board; without one, the dungeon's is the board that every club has.
        _context = New<Context>(Type::ClubDungeon, 0);
    }
    // Has to come before the jobs: the tabs are set up from the context and the fetch picks its
    // request by it, so a later change would leave the two disagreeing.
    AdjustContextToRaids();
    const auto jobs = New<SyncJobExecutor>();
    jobs->Add({Weak{this}, &ClubLeaderboardController::LoadLeaderboardView});
    // Added after the view's job because ShowTheBoard uses _view without a null check.
    jobs->Add({Weak{this}, &ClubLeaderboardController::FetchLeaderboard});
    // A failed fetch still completes the opening, since ShowTheBoard calls its finished action
    // from done and not from success.
    jobs->Execute({this, [completed] { completed(); }});
}

// Replaces a raid board that would make no sense for the number of raids. With no raids it becomes
// the club dungeon with id 0. With a single raid of id 7, OverallRaidsRegional becomes
// SpecificRaidRegional with id 7, so the regional choice is kept. With two or more raids, or for a
// board that is not a raid board, the context stays as it was.
void ClubLeaderboardController::AdjustContextToRaids() {
    const auto& raids = _raidDc->GetRaidDefinitions();
    if (!IsRaidBoard(_context->LeaderboardType)) {
        return;
    }
    if (raids.empty()) {
        _context->LeaderboardType = Type::ClubDungeon;
        _context->LeaderboardContextId = 0;
    } else if (raids.size() == 1) {
        if (_context->LeaderboardType == Type::OverallRaidsGlobal) {
            _context->LeaderboardType = Type::SpecificRaidGlobal;
            _context->LeaderboardContextId = raids.front()->id();
        } else if (_context->LeaderboardType == Type::OverallRaidsRegional) {
            _context->LeaderboardType = Type::SpecificRaidRegional;
            _context->LeaderboardContextId = raids.front()->id();
        }
    }
}

void ClubLeaderboardController::LoadLeaderboardView(Action finished) {
    LoadView<ClubLeaderboardView>({this, [this, finished](const Ref<ClubLeaderboardView>& view) {
                                       // Stored before finished runs, because finished lets the
                                       // fetch start and the fetch needs the view.
                                       _view = view;
                                       view->InitializeTabs(
                                           _raidDc->GetRaidDefinitions(),
                                           PlayerExtensions::IsInAnyClub(_playerDc->Record()),
                                           _context->LeaderboardType, _context->LeaderboardContextId);
                                       finished();
                                   }});
}

void ClubLeaderboardController::TickUpdate() {
    APopupController::TickUpdate();
    // Ticks can come while the view is still loading, when _view is not yet set.
    if (_view) {
        _view->TickUpdate();
    }
}

// --- Boards

void ClubLeaderboardController::FetchLeaderboard(Action finished) {
    const uint64_t id = _context->LeaderboardContextId;
    switch (_context->LeaderboardType) {
        case Type::OverallRaidsGlobal:
            // Raid id 0 asks for the points over all raids, so the overall boards pass it whatever
            // id the context holds.
            FetchRaidLeaderboard(0, false, finished);
            return;
        case Type::OverallRaidsRegional:
            FetchRaidLeaderboard(0, true, finished);
            return;
        case Type::SpecificRaidGlobal:
            FetchRaidLeaderboard(id, false, finished);
            return;
        case Type::SpecificRaidRegional:
            FetchRaidLeaderboard(id, true, finished);
            return;
        case Type::ClubDungeon:
            FetchClubDungeonLeaderboard(finished);
            return;
        case Type::ClubDungeonMembers:
            FetchClubDungeonMembersLeaderboard(finished);
            return;
        case Type::Expedition:
            // No board of its own here; the opening still completes.
            break;
    }
    // Only the opening passes an action to run; a tab tap passes null, hence the check.
    if (finished) {
        finished();
    }
}

namespace {

std::vector<ClubLeaderboardListItemData> CreateClubLeaderboardData(
    const google::protobuf::RepeatedPtrField<Serverproto::ClubLeaderboardEntry>& entries,
    const GamedataDomainController& gamedata, const std::string& ownClubId) {
    std::vector<ClubLeaderboardListItemData> rows;
    rows.reserve(static_cast<size_t>(entries.size()));
    // The rank is counted from the order of the reply, not read from the entry: the first entry
    // gets 1 and the third gets 3. Sorting or filtering the entries before this loop would
    // therefore change the ranks shown.
    int32_t rank = 0;
    for (const Serverproto::ClubLeaderboardEntry& entry : entries) {
        // Icon may be null when there is no item for the avatar id; the row then hides its avatar.
        rows.push_back({.Entry = Share(entry),
                        .Rank = ++rank,
                        .Icon = gamedata.GetInventoryItem(entry.avatar_id()),
                        .IsLocalPlayersClub = entry.id() == ownClubId});
    }
    return rows;
}

std::vector<Ref<PlayerListItemData>> CreatePlayerLeaderboardData(
    const google::protobuf::RepeatedPtrField<Serverproto::PlayerLeaderboardEntry>& entries,
    const std::string& ownId) {
    std::vector<Ref<PlayerListItemData>> rows;
    rows.reserve(static_cast<size_t>(entries.size()));
    int rank = 0;
    for (const Serverproto::PlayerLeaderboardEntry& entry : entries) {
        // An entry without a player is no special case: protobuf returns a default message for it,
        // whose id is empty.
        rows.push_back(New<PlayerListItemData>(entry, ++rank, entry.player().id() == ownId));
    }
    return rows;
}

}  // namespace

// Reply has to be named at each call, since it cannot be deduced from the braced callback that the
// callers pass.
template <class Reply>
RpcCallbacks<Reply> ClubLeaderboardController::ShowTheBoard(Callback<void(const Message<Reply>&)> shown,
                                                            const char* failureFormat, Action finished) {
    // Taken before the request goes out and copied into each callback. If board A is tapped and
    // then board B, A's ticket counts as left: A's late answer skips the rows, the error text and
    // the scrim, and only B's answer touches them.
    const LatestChoice::Ticket board = _boardChoice.Choose();
    // The details of a club of the board left go with it: the new board's rows choose their own.
    _clubChoice.Leave();
    _view->ShowLeaderboardLoadingScrim(true);
    // Clears the message of an earlier failure, which would otherwise stay over the new board.
    _view->ShowErrorMessage(false);
    return {.success = {this,
                        [board, shown](const Message<Reply>& reply) {
                            if (!board.IsLeft()) {
                                shown(reply);
                            }
                        }},
            .failure = {this,
                        [this, board, failureFormat](int64_t code) {
                            // Logged ahead of the ticket check, so the failure of a board already
                            // left still reaches the log.
                            LogError(failureFormat, code);
                            if (!board.IsLeft()) {
                                _view->ShowErrorMessage(true);
                            }
                        }},
            .done = {this,
                     [this, board, finished] {
                         // The scrim stands for the board on show, whose own answer lifts it.
                         if (!board.IsLeft()) {
                             _view->ShowLeaderboardLoadingScrim(false);
                         }
                         // Outside the ticket check on purpose: if a tab is tapped during the
                         // opening, the first request is overtaken, but the opening still waits
                         // for its finished action.
                         if (finished) {
                             finished();
                         }
                     }},
            .silence = {this, &ClubLeaderboardController::IsShutdown}};
}

void ClubLeaderboardController::FetchRaidLeaderboard(uint64_t raidId, bool regional, Action finished) {
    auto request = NewMessage<Serverproto::GetRaidLeaderboardRequest>();
    request->set_raid_id(raidId);
    request->set_regional(regional);
    const auto shown = [this](const Message<Serverproto::GetRaidLeaderboardResponse>& reply) {
        // The player's club is read when the answer arrives, not when the request is sent, so the
        // highlighted row follows a change of club made in between.
        _view->SetClubData(
            CreateClubLeaderboardData(reply->leaderboard(), *_gamedataDc, _playerDc->Record().club_id()));
        _view->SetLeaderboardExpiration(reply->leaderboard_expiry_time());
    };
    _raidService->GetRaidLeaderboard(request, ShowTheBoard<Serverproto::GetRaidLeaderboardResponse>(
                                                  {this, shown}, "Error Code: {0}", finished));
}

void ClubLeaderboardController::FetchClubDungeonLeaderboard(Action finished) {
    auto request = NewMessage<Serverproto::ClubLeaderboardRequest>();
    request->set_type(Serverproto::CLUB_LEADERBOARD_TYPE_DUNGEON);
    const auto shown = [this](const Message<Serverproto::ClubLeaderboardResponse>& reply) {
        _view->SetClubData(
            CreateClubLeaderboardData(reply->entries(), *_gamedataDc, _playerDc->Record().club_id()));
        // The view is shared by all boards, so the expiry time set by a raid board has to be
        // replaced here.
        _view->SetLeaderboardExpiration(0);
    };
    _leaderboardService->ClubLeaderboard(request,
                                         ShowTheBoard<Serverproto::ClubLeaderboardResponse>(
                                             {this, shown}, "error {0} getting leaderboard", finished));
}

void ClubLeaderboardController::FetchClubDungeonMembersLeaderboard(Action finished) {
    auto request = NewMessage<Serverproto::ClubMemberLeaderboardRequest>();
    request->set_type(Serverproto::CLUB_MEMBER_LEADERBOARD_TYPE_DUNGEON);
    const auto shown = [this](const Message<Serverproto::ClubMemberLeaderboardResponse>& reply) {
        // Rows of players instead of clubs; the own row is found by the player's id, not by the
        // club's.
        _view->SetPlayerData(CreatePlayerLeaderboardData(reply->entries(), _playerDc->Record().id()));
        _view->SetLeaderboardExpiration(0);
    };
    _leaderboardService->ClubMemberLeaderboard(request,
                                               ShowTheBoard<Serverproto::ClubMemberLeaderboardResponse>(
                                                   {this, shown}, "error {0} getting leaderboard", finished));
}

// --- Taps

void ClubLeaderboardController::HandleDispatchAction(DCLubLeaderboardTabAction action) {
    // The context is updated even without a view: the opening reads it only when the view has
    // loaded, so a choice made before then is still the one shown and fetched.
    _context->LeaderboardType = action.LeaderboardType;
    _context->LeaderboardContextId = action.LeaderboardContextId;
    if (_view) {
        FetchLeaderboard(nullptr);
    }
}

void ClubLeaderboardController::HandleDispatchAction(DClubLeaderboardListItemAction action) {
    if (action.Entry) {
        // The rank passed on is the entry's own, from the server, not the position that was
        // counted for the row.
        LoadClubDetails(action.Entry->id(), action.Entry->current_score(), action.Entry->rank());
    }
}

// Shared by row taps and by the my-club button. The score and rank come from the caller and are
// passed through to the view, as only the club itself is taken from the answer.
void ClubLeaderboardController::LoadClubDetails(const std::string& clubId, uint64_t score, int32_t rank) {
    if (!_view) {
        return;
    }
    // A club chosen since, by a row or "my club", takes the details and their scrim.
    const LatestChoice::Ticket club = _clubChoice.Choose();
    _view->ChooseClub(clubId);
    _view->ShowClubLoadingScrim(true);
    auto request = NewMessage<Serverproto::ClubRequest>();
    request->set_id(clubId);
    // The silence covers success, failure and done together, so an overtaken request neither fills
    // the card nor lifts the scrim that a newer choice has raised. ShowTheBoard cannot work this
    // way, because its done still has to run the finished action.
    _clubService->GetClub(
        request,
        {.success = {this,
                     [this, score, rank](const Message<Serverproto::ClubResponse>& reply) {
                         _view->SelectClub(Share(reply->club()), score, rank);
                     }},
         .failure = {this,
                     [this, clubId](int64_t code) {
                         // The id is captured by value: the parameter is a reference, and its
                         // string may be gone when the answer arrives.
                         LogError("Error getting club with id {0}, err code {1}", clubId, code);
                         // The card shows no club rather than one that its "View club" would
                         // not lead to.
                         _view->ShowClubNotLoaded();
                         _dispatchSystem->Dispatch(DAlertTextAction{
                             _lm->Localize("CLUB_LEADERBOARD_CLUB_ERROR"), DAlertTextViewConfig::Negative});
                     }},
         .done = {this, [this] { _view->ShowClubLoadingScrim(false); }},
         .silence = club.SilenceOnceLeft({this, &ClubLeaderboardController::IsShutdown})});
}

void ClubLeaderboardController::HandleDispatchAction(DClubLeaderboardViewMyClubAction action) {
    const Serverproto::Player& player = _playerDc->Record();
    if (!_view || !PlayerExtensions::IsInAnyClub(player)) {
        return;
    }
    // The details wait from the tap: the club's place comes first, and then its page.
    const LatestChoice::Ticket club = _clubChoice.Choose();
    // A copy, because player refers to the live record, whose club may change before the answer
    // comes.
    const std::string ownClub = player.club_id();
    // The player's own club is the one chosen from the tap: the club shown until now takes a tap again.
    _view->ChooseClub(ownClub);
    _view->ShowClubLoadingScrim(true);
    auto request = NewMessage<Serverproto::GetClubRaidLeaderboardRankRequest>();
    request->set_raid_id(action.LeaderboardContextId);
    // True for boards 1 and 3 only; for SpecificRaidGlobal, which is 2, the worldwide place is
    // asked for.
    request->set_regional(IsRegionalBoard(action.LeaderboardType));
    // There is no done callback here to lift the scrim. Each path of success and failure ends in
    // LoadClubDetails, which makes a new choice, raises the scrim again and lowers it once the
    // club itself has been answered. If this request is silenced, the scrim belongs to the newer
    // choice.
    _raidService->GetClubRaidLeaderboardRank(
        request,
        {.success = {this,
                     [this, ownClub](const Message<Serverproto::GetClubRaidLeaderboardRankResponse>& reply) {
                         // A club without a place on the board comes back without an entry: its
                         // details are still the player's own club's, with no points and no rank.
                         if (!reply->has_club_leaderboard_entry()) {
                             LoadClubDetails(ownClub, 0, 0);
                             return;
                         }
                         const auto& entry = reply->club_leaderboard_entry();
                         LoadClubDetails(entry.id(), entry.current_score(), entry.rank());
                     }},
         .failure = {this,
                     [this, ownClub](int64_t code) {
                         LogWarning("couldn't load club raid leaderboard rank, failed with error code {0}",
                                    code);
                         LoadClubDetails(ownClub, 0, 0);
                     }},
         // A row chosen while the place was on its way keeps the details: the player's club follows no more.
         .silence = club.SilenceOnceLeft({this, &ClubLeaderboardController::IsShutdown})});
}

void ClubLeaderboardController::HandleDispatchAction(DClubLeaderboardViewAction action) {
    switch (action.ActionType) {
        case DClubLeaderboardViewAction::Type::GoToClubProfile:
            if (action.Club) {
                EnterState<SocialGameState>(
                    New<SocialGameState::ClubHubContext>(action.Club->id(), ClubHubRosterSortMode::Default));
            }
            break;
        case DClubLeaderboardViewAction::Type::GoToPlayerProfile:
            // A protobuf profile that was never filled has an empty id, which names no player to
            // open, so the tap does nothing.
            if (action.PlayerProfile && !action.PlayerProfile->id().empty()) {
                EnterState<PlayerProfileGameState>(
                    New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.PlayerProfile->id()));
            }
            break;
    }
}

}  // namespace Taviolo
