/*
 * Loads the parts of the battle HUD in two stages. The first group goes through one executor in a
 * fixed order; its completion callback queues the second group, whose own completion callback
 * marks the HUD as ready and announces it. Each job receives an action to call when it is done,
 * handed on through the loading and set-up callbacks, so a path that drops it holds up the stage
 * behind it. The battle configuration and the transition context decide which optional views are
 * loaded.
 */
#include "app/kit/dialogs/dialog_manager.h"
#include "battle/hud/battle_ability_tooltip_view.h"
#include "battle/hud/battle_activity_toast_view.h"
#include "battle/hud/battle_auto_battle_view.h"
#include "battle/hud/battle_boss_hud_view.h"
#include "battle/hud/battle_buff_icon_glossary_controller.h"
#include "battle/hud/battle_emote_view.h"
#include "battle/hud/battle_flying_alert_text_view.h"
#include "battle/hud/battle_flying_text_view.h"
#include "battle/hud/battle_health_bars_view.h"
#include "battle/hud/battle_menu_view.h"
#include "battle/hud/battle_player_hand_view.h"
#include "battle/hud/battle_turn_order_view.h"
#include "battle/hud/battle_view_controller.h"
#include "battle/model/battle_config.h"
#include "battle/services/battle.h"
#include "events/arena/battle/lta_pvp_battle_game_state.h"
#include "events/expedition/battle/club_expedition_battle_game_state.h"
#include "events/expedition/widgets/expedition_battle_view.h"
#include "events/raid/battle/raid_battle_game_state.h"
#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/club_war/battle/club_war_battle_game_state.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_game_state.h"
#include "social/pvp/koth/koth_battle_game_state.h"
#include "social/pvp/koth/koth_challenge_battle_game_state.h"
#include "social/pvp/widgets/pvp_battle_hud_view.h"

namespace Taviolo {

// Only queues the load: the job keeps the address of `member` and writes the view there once it
// arrives. `member` must therefore outlive the job, as a field of this controller does and a local
// would not.
template <class T>
void BattleViewController::AddViewJob(AJobExecutor& jobs, Ref<T>& member, bool startActive, Action setUp) {
    const auto load = [this, kept = &member, startActive, setUp](Action finished) {
        // The view is stored first because set-up actions, such as the one for `_autoBattleView`,
        // reach it through the member. `finished` comes last, so the job reports its end only
        // after set-up.
        const auto keep = [kept, setUp, finished](const Ref<T>& view) {
            *kept = view;
            setUp();
            finished();
        };
        LoadAndRegisterView<T>({this, keep}, startActive);
    };
    jobs.Add(AnonymousJob::Work{this, load});
}

/// These load in turn, so that each lies over the one before it.
void BattleViewController::LoadFirstViews() {
    const auto jobs = New<SyncJobExecutor>();
    AddViewJob(*jobs, _handView, false);
    AddViewJob(*jobs, _autoBattleView, true, {this, [this] { _autoBattleView->Initialize(*_battleConfig); }});
    AddViewJob(*jobs, _turnOrderView, true);
    // At most one of the three mode views is loaded, and an opponent takes precedence. A raid
    // context without `RaidStatus` fails its test and falls through to the expedition test,
    // instead of passing a null status on.
    if (const Serverproto::Player* opponent = FindOpponent()) {
        AddViewJob(
            *jobs, _pvpBattleHudView, true,
            {this, [this, opponent] { _pvpBattleHudView->SetPlayers(_playerDc->Record(), *opponent); }});
    } else if (const auto raid = Cast<RaidBattleGameState::TransitionContext>(_context);
               raid && raid->RaidStatus) {
        AddViewJob(*jobs, _bossHudView, true,
                   {this, [this, raid] {
                        _bossHudView->Initialize(*raid->RaidStatus,
                                                 std::vector<int>(raid->PersistentUnitsPerEncounter.begin(),
                                                                  raid->PersistentUnitsPerEncounter.end()),
                                                 raid->BattleIndex);
                    }});
    } else if (const auto expedition = Cast<ClubExpeditionBattleGameState::TransitionContext>(_context);
               expedition && expedition->BossRoomData) {
        AddViewJob(*jobs, _expeditionBattleView, true,
                   {this, [this] { _expeditionBattleView->Initialize(_context); }});
    }
    jobs->Execute({this, &BattleViewController::LoadRemainingViews});
}

/// The other player of a battle against another player's squad, from the reply that started it; null in
/// the other modes. The context holds the reply for as long as the battle lasts.
const Serverproto::Player* BattleViewController::FindOpponent() const {
    // Generic because the replies differ in type. A null reply gives null, which `LoadFirstViews`
    // treats like a battle without an opponent; a present one gives a non-null address, which must
    // not be used after the reply is gone.
    const auto opponentOf = [](const auto& reply) { return reply ? &reply->opponent() : nullptr; };
    if (const auto social = Cast<SocialPvpBattleGameState::TransitionContext>(_context)) {
        return opponentOf(social->FindMatchResponse);
    }
    if (const auto pvp = Cast<PvpBattleGameState::TransitionContext>(_context)) {
        return opponentOf(pvp->FindMatchResponse);
    }
    if (const auto arena = Cast<LtaPvpBattleGameState::TransitionContext>(_context)) {
        return opponentOf(arena->FindMatchResponse);
    }
    if (const auto koth = Cast<KothBattleGameState::TransitionContext>(_context)) {
        return opponentOf(koth->StartBattleResponse);
    }
    if (const auto challenge = Cast<KothChallengeBattleGameState::TransitionContext>(_context)) {
        return opponentOf(challenge->StartBattleResponse);
    }
    if (const auto war = Cast<ClubWarBattleGameState::TransitionContext>(_context)) {
        return opponentOf(war->StartBattleResponse);
    }
    return nullptr;
}

void BattleViewController::LoadRemainingViews() {
    const auto jobs = New<AsyncJobExecutor>();
    AddViewJob(*jobs, _healthBarsView, true);
    AddViewJob(*jobs, _flyingTextView, true);
    AddViewJob(*jobs, _activityToastView, false);
    if (_battleConfig->AllowEmotes) {
        jobs->Add({this, &BattleViewController::LoadEmoteView});
    }
    AddViewJob(*jobs, _tooltipView, false);
    AddViewJob(*jobs, _flyingAlertTextView, true);
    jobs->Add({this, &BattleViewController::LoadMenuView});
    jobs->Add({this, &BattleViewController::LoadGlossary});
    jobs->Add({this, [this](Action finished) { _dialogManager->Initialize(finished); }});
    jobs->Execute({this, &BattleViewController::FinishLoading});
}

/// A battle whose menu cannot be loaded is still played.
void BattleViewController::LoadMenuView(Action finished) {
    const auto setUp = [this, finished](const Ref<BattleMenuView>& view) {
        _menuView = view;
        view->Initialize(_battleConfig->AllowQuit, _battleConfig->AllowPause);
        if (!_battleConfig->QuitReason.empty()) {
            view->EnableQuit(_battleConfig->AllowQuit, _battleConfig->QuitReason);
        }
        finished();
    };
    // `finished` is passed here as well as captured by `setUp`: if the load fails, the job still
    // ends, though `_menuView` has not been assigned. Without it the second stage would wait for a
    // menu that does not come.
    _viewController->Load<BattleMenuView>({this, setUp}, {this, &BattleViewController::IsShutdown}, false,
                                          nullptr, finished);
}

/// The view is ready once every player's emotes have loaded.
void BattleViewController::LoadEmoteView(Action finished) {
    // `_emoteView` has to be set first, as the players' jobs call it. `finished` is handed on
    // rather than called, which keeps this job open until the nested executor is done.
    const auto loaded = [this, finished](const Ref<BattleEmoteView>& view) {
        _emoteView = view;
        LoadPlayerEmotes(finished);
    };
    LoadAndRegisterView<BattleEmoteView>({this, loaded}, true);
}

void BattleViewController::LoadPlayerEmotes(Action finished) {
    const auto jobs = New<AsyncJobExecutor>();
    const uint8_t localPlayerId = _battle->PlayerId();
    for (const Message<BattleBootstrap::Player>& player : _battle->GetAllPlayers()) {
        if (player->emotes().empty()) {
            continue;
        }
        // `player` is captured by value, since the loop's reference ends with its iteration while
        // the job can run later.
        const auto load = [this, player, localPlayerId](Action loaded) {
            std::vector<const Gamedata::InventoryItem*> emotes;
            for (const uint64_t emoteId : player->emotes()) {
                // An unknown id is logged and dropped while the rest still load: of three ids with
                // one unknown, two records reach the view in their original order. If none is
                // known, the view gets an empty list and `loaded` all the same.
                if (const auto* emote = _gamedataDc->TryGetEmote(emoteId)) {
                    emotes.push_back(emote);
                } else {
                    LogError("Failed to load emote with def id {0}", emoteId);
                }
            }
            _emoteView->LoadEmotesForPlayer(player->player_id(), player->player_id() == localPlayerId,
                                            std::move(emotes), loaded);
        };
        jobs->Add(AnonymousJob::Work{this, load});
    }
    jobs->Execute(finished);
}

void BattleViewController::LoadGlossary(Action finished) {
    const auto hide = [this, finished] {
        _battleBuffIconGlossaryController->Show(false);
        finished();
    };
    // Kept in the member before `Initialize`, because `hide` calls the glossary through that
    // member. The callback carries a weak reference to this controller, so waiting for it does not
    // keep the controller alive.
    _battleBuffIconGlossaryController = Scope().Instantiate<BattleBuffIconGlossaryController>();
    _battleBuffIconGlossaryController->Initialize(nullptr, {Weak{this}, hide});
}

void BattleViewController::FinishLoading() {
    UpdateBattleRoundsLabel(_battle->CurrentEncounterIndex, true);
    // Set before the cards are shown and the action is dispatched, so code run by either finds the
    // HUD already marked as initialized.
    _featureInitialized = true;
    if (_battleConfig->ShowCardsImmediately) {
        ShowCards(true);
    }
    _dispatchSystem->Dispatch(
        DBattleViewControllerAction{DBattleViewControllerAction::ActionType::FinishedLoading});
}

}  // namespace Taviolo
