#include "battle/hud/battle_view_controller.h"

#include <algorithm>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/dialogs/quit_question.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "battle/hud/battle_ability_tooltip_view.h"
#include "battle/hud/battle_activity_toast_view.h"
#include "battle/hud/battle_auto_battle_view.h"
#include "battle/hud/battle_boss_hud_view.h"
#include "battle/hud/battle_buff_icon_glossary_controller.h"
#include "battle/hud/battle_choice_controller.h"
#include "battle/hud/battle_emote_view.h"
#include "battle/hud/battle_flying_alert_text_view.h"
#include "battle/hud/battle_flying_text_view.h"
#include "battle/hud/battle_health_bars_view.h"
#include "battle/hud/battle_menu_view.h"
#include "battle/hud/battle_message_controller.h"
#include "battle/hud/battle_player_hand_view.h"
#include "battle/hud/battle_turn_order_view.h"
#include "battle/hud/battle_unit_detail_popup_controller.h"
#include "battle/model/battle_config.h"
#include "battle/services/battle.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/stage/battle_fullscreen_input_handler.h"
#include "battle/stage/battle_unit.h"
#include "battle/stage/battle_units_controller.h"
#include "events/expedition/widgets/expedition_battle_view.h"
#include "events/raid/battle/raid_battle_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/popups/popup_view.h"
#include "framework/states/application_lifecycle_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "social/chat/model/chat_actions.h"
#include "social/chat/popup/chat_popup_controller.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/pvp/widgets/pvp_battle_hud_view.h"

namespace Taviolo {
namespace {

/// How far from a unit a long press still opens its details.
constexpr float LONG_PRESS_DISTANCE = 150.0f;

void ShowIfLoaded(const Ref<AView>& view, bool show) {
    if (view) {
        view->Show(show);
    }
}

template <class... Views>
void TickThoseLoaded(const Ref<Views>&... views) {
    ((views ? views->TickUpdate() : void()), ...);
}

uint64_t BestScoreOf(const Serverproto::LeaderboardChallengeStatus& status) {
    return status.has_personal_score_info() ? status.personal_score_info().points()
                                            : status.global_score_info().points();
}

}  // namespace

void BattleViewController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = context;

    _quitDialog = New<DialogContext>();
    _quitDialog->Text = _locManager->Localize("BATTLE_QUIT_DIALOG_MSG");
    _quitDialog->CancelText = _locManager->Localize("BATTLE_QUIT_DIALOG_CANCEL");
    _quitDialog->CancelType = DialogContext::CancelTypeEnum::ButtonAndScrim;
    _quitDialog->ButtonOneText = _locManager->Localize("BATTLE_QUIT_DIALOG_CONFIRM");
    _quitDialog->ButtonOneClicked = {Weak{this}, &BattleViewController::QuitBattle};
    _quitDialog->SwapConfirmAndCancel = true;

    LoadFirstViews();
}

void BattleViewController::TickUpdate() {
    AFeatureController::TickUpdate();
    _dialogManager->TickUpdate();
    TickThoseLoaded(_flyingTextView, _turnOrderView, _healthBarsView, _tooltipView, _emoteView, _bossHudView);
}

void BattleViewController::Shutdown() {
    _dialogManager->Shutdown();
    if (const auto glossary = std::exchange(_battleBuffIconGlossaryController, nullptr)) {
        glossary->Shutdown();
    }
    _activityScoreCache.clear();
    _quitScrim.Release();
    _viewController->Release(std::exchange(_menuView, nullptr));
    AFeatureController::Shutdown();
    // The battle's other controllers are shut down next, and must not reach for a released hand.
    _handView = nullptr;
}

Ref<BattleFullscreenInputHandler> BattleViewController::GetFullScreenInputHandler() const {
    return _handView ? _handView->GetFullScreenInputHandler() : nullptr;
}

void BattleViewController::ShowCards(bool show) {
    ShowIfLoaded(_handView, show);
}

Ref<RectTransform> BattleViewController::GetTutorialPointAtLookup(std::string_view pointAtView,
                                                                  std::string_view pointAtId) const {
    const Ref<AView> views[] = {_handView, _healthBarsView, _autoBattleView, _turnOrderView};
    for (const Ref<AView>& view : views) {
        if (view && view->TypeName() == pointAtView) {
            return view->GetPointAtObject(pointAtId);
        }
    }
    return nullptr;
}

// --- The course of the battle

void BattleViewController::HandleDispatchAction(DBattleAutoBattleStateChangedAction action) {
    if (action.Has(DBattleAutoBattleStateChangedAction::EnabledChanged)) {
        if (_autoBattleView && !action.Enabled) {
            _autoBattleView->SetDisabledState();
        }
        if (_flyingAlertTextView) {
            _flyingAlertTextView->SetEnabled(!action.Enabled);
        }
    }
    if (_autoBattleView && action.Has(DBattleAutoBattleStateChangedAction::LocalPlayerSpeedChanged)) {
        _autoBattleView->SetSpeed(action.Speed);
    }
}

void BattleViewController::HandleDispatchAction(DBattleEncounterAction action) {
    if (action.ActionType != DBattleEncounterAction::Type::Started) {
        return;
    }
    UpdateBattleRoundsLabel(action.EncounterIndex, false);
    // A raid fought in any order keeps its camera on the one enemy.
    const auto raid = Cast<RaidBattleGameState::TransitionContext>(_context);
    if (raid && _menuView && raid->RaidDefinition) {
        _menuView->ForceDisableAbilityCamera(raid->RaidDefinition->raid_type() ==
                                             Serverproto::NON_SEQUENTIAL);
    }
}

void BattleViewController::UpdateBattleRoundsLabel(int encounterIndex, bool silent) {
    if (!_battleConfig->ShowRounds) {
        return;
    }
    const int total = std::max(_battle->GetEncountersLength(), 1);
    const int round = std::min(encounterIndex, total - 1) + 1;
    if (_autoBattleView) {
        _autoBattleView->SetCurrentRound(round, total, silent);
    }
    if (_bossHudView) {
        _bossHudView->SetCurrentRound(round, total);
    }
}

void BattleViewController::HandleDispatchAction(DBattleCinematicAction action) {
    if (_bossHudView) {
        _bossHudView->SetVisible(action.ShowHud);
    }
    ShowIfLoaded(_expeditionBattleView, action.ShowHud);
    const bool showTexts = action.ActionType == DBattleCinematicAction::Type::Ended &&
                           action.CinematicType != CinematicType::BattleEnded;
    if (_flyingAlertTextView) {
        _flyingAlertTextView->SetEnabled(showTexts);
    }
    if (_flyingTextView) {
        _flyingTextView->SetEnabled(showTexts);
    }
}

void BattleViewController::HandleDispatchAction(DBattleConnectionAction action) {
    if (_autoBattleView) {
        _autoBattleView->ShowBadConnection(action.Status == BattleConnectionStatus::Bad);
    }
}

void BattleViewController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleTurnLimit> action) {
    if (_autoBattleView) {
        _autoBattleView->SetTurnsLeft(action.Msg->turns_left());
    }
}

void BattleViewController::HandleDispatchAction(DBattleEndedAction action) {
    EndBattle();
    if (action.IsPlayingCinematic || !_handView) {
        return;
    }
    if (action.Victory) {
        _handView->PlayVictoryAudio();
    } else {
        _handView->PlayDefeatAudio();
    }
}

void BattleViewController::EndBattle() {
    if (std::exchange(_battleHasEnded, true)) {
        return;
    }
    const Ref<AView> views[] = {_handView,         _autoBattleView, _healthBarsView, _tooltipView,
                                _pvpBattleHudView, _menuView,       _turnOrderView,  _flyingAlertTextView};
    for (const Ref<AView>& view : views) {
        ShowIfLoaded(view, false);
    }
    if (_flyingTextView) {
        _flyingTextView->Clear();
    }
    if (_menuView) {
        _menuView->ForceDisableAbilityCamera(false);
    }
    // The glossary stands over the menu, which has just gone: in a battle that the menu does not hold, it
    // would stay over the end's film.
    if (_battleBuffIconGlossaryController && _battleBuffIconGlossaryController->IsShowing()) {
        HideGlossary();
    }
    _dispatchSystem->Dispatch(DBattleUnitDetailPopupControllerAction{});
    _dispatchSystem->Dispatch(DChatPopupControllerAction{});
    _dispatchSystem->Dispatch(DAlertTextHideAction{});
    _quitScrim.Release();
}

// --- The menu

void BattleViewController::HandleDispatchAction(DViewAction action) {
    // A battle that has no menu, as the first one, has nothing to step back to: the key asks whether to quit,
    // as it does at home.
    if (!_battleConfig->AllowMenu && action.View != _menuView && !Cast<APopupView>(action.View)) {
        QuitQuestion::Ask(*_systemDialogManager, *_locManager);
        return;
    }
    if (!_menuView || !_battleBuffIconGlossaryController) {
        return;
    }
    if (action.View != _menuView) {
        // A popup over the battle, such as a unit's effects or the club chat, closes on its own back; that
        // back does not also open the menu, which would hold the battle behind the closed popup.
        if (_battleConfig->AllowMenu && !Cast<APopupView>(action.View)) {
            ShowMenu();
        }
    } else if (_battleBuffIconGlossaryController->IsShowing()) {
        HideGlossary();
    } else {
        _menuView->Show(false);
    }
}

void BattleViewController::HandleDispatchAction(DBattleHudViewAction) {
    ShowMenu();
}

void BattleViewController::HandleDispatchAction(DApplicationPauseAction action) {
    if (action.Pause && _battleConfig->AllowMenu) {
        ShowMenu();
    }
}

void BattleViewController::HandleDispatchAction(DBattleShownAction) {
    FeatureInitializeFinish(_context);
}

void BattleViewController::HandleDispatchAction(DBattleMenuViewAction action) {
    if (action.ActionType == DBattleMenuViewAction::Type::Quit) {
        _dialogManager->Show(_quitDialog);
    } else {
        ShowGlossary();
    }
}

void BattleViewController::HandleDispatchAction(DPopupControllerAction action) {
    if (_battleBuffIconGlossaryController && action.PopupController == _battleBuffIconGlossaryController) {
        HideGlossary();
    }
}

void BattleViewController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::ForfeitEnabled> action) {
    if (_menuView) {
        _menuView->EnableQuit(action.Msg->enabled(), action.Msg->disabled_reason_key());
    }
}

void BattleViewController::ShowMenu() {
    // Its end hides the menu with the rest of the battle's controls; a back key or a pause of the app during
    // the end's film would otherwise bring it back and hold the film.
    if (!_battleHasEnded) {
        ShowIfLoaded(_menuView, true);
    }
}

void BattleViewController::ShowGlossary() {
    // A glossary whose view could not be loaded has nothing to show; the menu must not leave the screen for
    // it, or the held battle could not be resumed.
    if (!_battleBuffIconGlossaryController->HasView()) {
        return;
    }
    _battleBuffIconGlossaryController->SetActiveBuffTypes(EffectTypesOnTheStage());
    _battleBuffIconGlossaryController->Show(true);
    _menuView->EnableCanvas(false);
}

/// What the glossary puts first. The bars show only some of a unit's effects, and a boss has none over it,
/// its effects being on its panel: the units themselves are asked.
std::set<uint32_t> BattleViewController::EffectTypesOnTheStage() const {
    std::set<uint32_t> iconTypes;
    for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
        if (unit->IsAlive()) {
            for (const Message<BattleUpdate::Effect>& effect : unit->Effects()) {
                iconTypes.insert(effect->icon_type());
            }
        }
    }
    return iconTypes;
}

void BattleViewController::HideGlossary() {
    _battleBuffIconGlossaryController->Show(false);
    if (_menuView) {
        _menuView->EnableCanvas(true);
    }
}

void BattleViewController::QuitBattle() {
    // A battle that does not stand still for the menu can end under the question. There is then nothing left
    // to quit, and a scrim shown now would stay over its end.
    if (_battleHasEnded) {
        return;
    }
    _quitScrim.Take(_dispatchSystem.Get());
    ShowIfLoaded(_menuView, false);
    _battle->PlayerQuit();
}

// --- Long presses

void BattleViewController::HandleDispatchAction(DBattleAbilityCardWidgetAction action) {
    if (action.ActionType == DBattleAbilityCardWidgetAction::Type::LongPress && _tooltipView &&
        !_battleMessageController->IsMessageShowing()) {
        _tooltipView->ShowTooltip(action.BattleAbilityCard);
    }
}

void BattleViewController::HandleDispatchAction(DBattleFullscreenInputAction action) {
    if (action.ActionType != DBattleFullscreenInputAction::Type::LongPress || _battleHasEnded ||
        _battleMessageController->IsMessageShowing()) {
        return;
    }
    const auto unit = _unitsController->GetNearestUnitToScreenPos(action.Position, LONG_PRESS_DISTANCE, true);
    if (!unit || unit->Effects().empty()) {
        return;
    }
    using Popup = BattleUnitDetailPopupController;
    const auto side =
        unit->TeamId() == _battle->PlayerTeamId() ? Popup::AnchorPos::Right : Popup::AnchorPos::Left;
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<Popup>(), New<Popup::Context>(side, unit)});
}

// --- Auras and choices

void BattleViewController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::Aura> action) {
    const BattleUpdate::Aura& message = *action.Msg;
    const Gamedata::Aura* aura = _gamedataDc->GetAura(message.aura_content_id());
    if (aura == nullptr || !_handView) {
        return;
    }
    const uint8_t playerId = ByteId(message.player_id());
    const auto player = _battle->GetPlayer(playerId);
    const auto unit = message.unit_content_id() != 0
                          ? _battle->GetUnitData(message.unit_bootstrap_unique_id(), playerId)
                          : nullptr;
    _handView->AddAura(*aura, player && player->team_id() == _battle->PlayerTeamId(), unit,
                       static_cast<int32_t>(message.ability_id()));
}

void BattleViewController::HandleDispatchAction(DHideAuraAction action) {
    if (const Gamedata::Aura* aura = _gamedataDc->GetAura(action.AuraId); aura != nullptr && _handView) {
        _handView->RemoveAura(*aura, false);
    }
}

void BattleViewController::HandleDispatchAction(
    DBattleMsgAction<BattleUpdate::BattleChoiceTriggered> action) {
    // An engine that has ended the battle takes no more answers: an offer that comes after the end would
    // stand over the end's film, waiting for one.
    if (_battleHasEnded) {
        return;
    }
    const BattleUpdate::BattleChoiceTriggered& offer = *action.Msg;
    if (_battleAutoBattleController->AutoBattleEnabled()) {
        _dispatchSystem->Dispatch(DBattleChoiceDecidedAction{offer.id(), true});
        return;
    }
    const auto context = New<BattleChoiceController::Context>(
        offer.id(), offer.offer_description(), offer.offer_description_accept(),
        offer.offer_description_decline(), offer.offer_image());
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<BattleChoiceController>(), context});
}

void BattleViewController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleChoiceAccepted> action) {
    if (_handView) {
        _handView->AddBattleChoice(*action.Msg);
    }
}

void BattleViewController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleChoiceEnded> action) {
    if (_handView) {
        _handView->RemoveBattleChoice(action.Msg->id());
    }
}

void BattleViewController::HandleDispatchAction(
    DBattleMsgAction<BattleUpdate::BattleChoiceStatusUpdated> action) {
    if (_handView) {
        _handView->UpdateBattleChoiceStatus(*action.Msg);
    }
}

// --- Emotes

/// An emote is shown only once the battle has played it back, to both players alike.
void BattleViewController::HandleDispatchAction(DSendEmoteAction action) {
    _battle->PlayerEmote(action.EmoteId);
}

void BattleViewController::HandleDispatchAction(DBattlePlayEmoteAction action) {
    if (_emoteView) {
        _emoteView->PlayEmote(action.PlayerId, action.EmoteId);
    }
}

// --- Club chat

/// Over a battle, a tap on a message in the chat does nothing.
void BattleViewController::HandleDispatchAction(DChatPreviewIconWidgetAction action) {
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ChatPopupController>(),
                                                  New<ChatPopupController::Context>(action.Channel, false)});
}

// --- Activities

void BattleViewController::HandleDispatchAction(DBattleActivityUpdateAction action) {
    const auto activity = _playerDc->GetActivity(action.ActivityId);
    if (!activity || !_activityToastView || _silencedActivities.contains(action.ActivityId)) {
        return;
    }
    if (activity->score_type() == Serverproto::DEFAULT) {
        ShowActivityProgress(*activity, action.Value);
    } else if (activity->score_type() == Serverproto::HIGH_SCORE) {
        using Challenges = LeaderboardChallengeDomainController;
        const auto compare = [this, activity, value = action.Value](Challenges::Definition,
                                                                    Challenges::Status status) {
            if (IsShutdown()) {
                return;
            }
            if (status && status->challenge_id() != 0) {
                ShowActivityScore(*activity, value, BestScoreOf(*status));
            } else {
                ShowActivityProgress(*activity, value);
            }
        };
        _leaderboardChallengeDc->GetDefinition(activity->related_leaderboard_challenge_id(),
                                               {Weak{this}, compare});
    }
}

void BattleViewController::ShowActivityProgress(const Serverproto::PlayerActivity& activity, uint64_t value) {
    _activityToastView->ShowUpdatedValue(activity.name(), std::min(value, activity.required_value()),
                                         activity);
    if (value >= activity.required_value()) {
        _silencedActivities.insert(activity.definition_id());
    }
}

void BattleViewController::ShowActivityScore(const Serverproto::PlayerActivity& activity, uint64_t value,
                                             uint64_t best) {
    // The standing's points are those from before the battle. A score that does not beat what this battle has
    // toasted already is no new high score either, and would count down from it.
    const auto [shown, isFirst] = _activityScoreCache.try_emplace(activity.definition_id(), best);
    if (value <= shown->second) {
        return;
    }
    _activityToastView->ShowHighScore(activity.name(), value, std::exchange(shown->second, value));
}

}  // namespace Taviolo
