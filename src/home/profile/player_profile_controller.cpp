/*
 * Loads a player's record, statistics and view through jobs, then fills the view from them. Each
 * job reports that it is done whether or not it succeeded, and FinishInitialization judges the
 * outcome by what is in _player, _playerStats and _view. A subclass supplies LoadProfileInfo and
 * may add work in InitializeAsync. The same three members later serve the ticks and the buttons.
 */
#include "home/profile/player_profile_controller.h"

#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "home/profile/player_profile_view.h"
#include "net/services/player_service.h"
#include "social/hub/social_game_state.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

namespace {

constexpr uint64_t LIFETIME_CLUB_DONATIONS =
    static_cast<uint64_t>(Gamedata::PlayerStat::LifetimeClubDonations);
constexpr uint64_t PVP_HIGHEST_SEASON_POINTS =
    static_cast<uint64_t>(Gamedata::PlayerStat::PvpHighestSeasonPoints);

}  // namespace

void APlayerProfileController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) {
                   const auto loaded = [this, done](Message<Serverproto::Player> player, Stats stats) {
                       _player = std::move(player);
                       _playerStats = std::move(stats);
                       done();
                   };
                   // A failed load finishes its job too, or the executor would wait for it.
                   // Nothing is stored then, and FinishInitialization finds the record missing.
                   LoadProfileInfo({this, loaded}, {this, [done](int64_t) { done(); }});
               }});
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadAndRegisterView<PlayerProfileView>(
                       {this,
                        [this, loaded](const Ref<PlayerProfileView>& view) {
                            _view = view;
                            loaded();
                        }},
                       false);
               }});
    jobs->Add({Weak{this}, [this](Action done) { InitializeAsync(done); }});
    jobs->Execute({this, [this, context] { FinishInitialization(context); }});
}

void APlayerProfileController::FinishInitialization(const Ref<GameStateTransitionContext>& context) {
    // Past this point the record, the statistics and the view are all set, which InitializeView
    // relies on when it uses them unchecked. What InitializeAsync did has no part in the check.
    if (!_player || !_playerStats || !_view) {
        FeatureInitializeFailed("request player profile failed");
        return;
    }
    _view->Show(true);
    InitializeView();
    ShowHud<DHudConfig>();
    FeatureInitializeFinish(context);
}

void APlayerProfileController::InitializeView() {
    // This comes before SetPvpData, which reads the squad rows' active state that SetPlayer sets.
    _view->SetPlayer(_player);
    const Gamedata::PvpRank* currentRank =
        _gamedataDC->GetPvpRankFromScore(_player->pvp_score().current_season_score());
    // A player without this statistic keeps 0, and the highest rank is then looked up for a score
    // of 0.
    uint64_t highestScore = 0;
    for (const Serverproto::PlayerStat& stat : *_playerStats) {
        if (stat.stat_id() == LIFETIME_CLUB_DONATIONS) {
            _view->SetClubDonations(stat.count());
        } else if (stat.stat_id() == PVP_HIGHEST_SEASON_POINTS) {
            highestScore = stat.count();
        }
    }
    if (_player->club_role() != Serverproto::INVALID_ROLE) {
        _view->SetClub(_player->club_name(), _gamedataDC->GetInventoryItem(_player->club_avatar_id()));
    } else {
        _view->SetClubEmpty();
    }
    _view->SetPvpData(currentRank, _player->pvp_score().current_season_score(),
                      _gamedataDC->GetPvpRankFromScore(highestScore));
}

void APlayerProfileController::TickUpdate() {
    AFeatureController::TickUpdate();
    // The view is null until its job has finished, and a tick before that has nothing to drive.
    if (_view) {
        _view->TickUpdate();
    }
}

// An override calls this first and then handles its own types, so a type not known here is passed
// over without an error.
void APlayerProfileController::HandleDispatchAction(DPlayerProfileAction action) {
    switch (action.ActionType) {
        using enum DPlayerProfileAction::Type;
        case AvatarChanged:
            if (_view) {
                _view->AvatarChanged();
            }
            return;
        case GoToClub:
            if (_player) {
                EnterState<SocialGameState>(
                    New<SocialGameState::ClubHubContext>(_player->club_id(), ClubHubRosterSortMode::Default));
            }
            return;
        case ShowVip:
            if (const Gamedata::VipPerks* perks = _gamedataDC->GetVipPerks()) {
                EnterState<StoreGameState>(
                    New<StoreGameState::DeepLinkToItemContext>(perks->UpgradePreviewDeepLinkStoreDefId()));
            }
            return;
        default:
            return;
    }
}

}  // namespace Taviolo
