/*
 * Runs the corner controls of a battle and the round, turn and connection signs next to them. Taps
 * leave as dispatched actions, while speed, rounds, turns and connection state come back through
 * the public setters. Loading the asset connects the buttons, caches the speed texts and builds
 * the tweens; Initialize then switches controls on or off by the battle's configuration. Catch-up
 * and cinematic actions lock the auto toggle and slide the buttons in or out.
 */
#include "battle/hud/battle_auto_battle_view.h"

#include "battle/hud/battle_bad_connection_widget.h"
#include "battle/hud/battle_hand_actions.h"
#include "battle/model/battle_config.h"
#include "battle/model/battle_hud_actions.h"
#include "engine/ui/rect_transform.h"
#include "framework/prefs/account_prefs.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "player/model/player_domain_controller.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"

namespace Taviolo {
namespace {

constexpr float INITIAL_TWEEN_X_OFFSET = -300.0f;
constexpr float INITIAL_TWEEN_DURATION = 0.33f;
constexpr Ease INITIAL_TWEEN_EASE = Ease::OutSine;

constexpr float REVEAL_DURATION_S = 0.5f;
constexpr float PULSE_SCALE = 1.4f;
constexpr float PULSE_DURATION_S = 0.12f;

}  // namespace

REGISTER_VIEW(BattleAutoBattleView);

void BattleAutoBattleView::Initialize(const BattleConfig& battleConfig) {
    EngineUtil::SetActive(Fields().RoundLabel, battleConfig.ShowRounds);
    EngineUtil::SetActive(Fields().SpeedButton, battleConfig.BattleSpeedToggleEnabled);
    EngineUtil::SetActive(Fields().PlayToggle, battleConfig.AutoBattleEnabled);
    if (battleConfig.AutoBattleEnabled) {
        const bool isOn = _accountPrefs->GetPlayerBool(battleConfig.AutoBattleStartsOnPrefKey);
        // The false keeps the toggle from reporting the change, so restoring the saved choice
        // sends no action; the tint, which PlayToggled would otherwise set, is therefore applied
        // by hand.
        Fields().PlayToggle->SetToggleIsOn(isOn, false);
        TintAutoToggle(isOn);
    }
    EngineUtil::SetActive(Fields().MenuButton, battleConfig.AllowMenu);
    EngineUtil::SetActive(Fields().BattleCatchupIndicator, false);
    // The chat preview needs the battle's permission and a player with a club role, and it is
    // initialized only when both hold.
    const bool showClubChat =
        battleConfig.ShowClubChatPreview && _playerDc->Record().club_role() != Serverproto::INVALID_ROLE;
    EngineUtil::SetActive(Fields().ChatPreviewIconWidget, showClubChat);
    if (showClubChat) {
        Fields().ChatPreviewIconWidget->Initialize(WidgetDependencies(), Serverproto::ClubChannel);
    }
}

// Relies on ViewAssetLoaded having filled the texts, which are indexed by the speed's numeric
// value.
void BattleAutoBattleView::SetSpeed(AutoBattle::Speed autobattleSpeed) {
    Fields().SpeedButton->GetLabel()->SetText(At(_formattedText, static_cast<size_t>(autobattleSpeed)));
}

void BattleAutoBattleView::SetCurrentRound(int roundNum, int numRounds, bool silent) {
    TextUtil::SetFraction(Fields().RoundLabel, roundNum, numRounds);
    // A silent call stops before the exchange and so does not use up the reveal. If round 1 is set
    // silently, round 2 slides the sign in and round 3 changes only the text.
    if (!silent && !std::exchange(_roundShown, true)) {
        _roundShowSequence->Restart();
    }
}

void BattleAutoBattleView::SetTurnsLeft(uint32_t turnsLeft) {
    TextUtil::SetNumber(Fields().TurnLimitLabel, turnsLeft);
    // The threshold is signed and the count is not, so they are compared by value: a negative
    // threshold never warns. With a threshold of 5, the label changes colour at 5 turns and not at
    // 6.
    if (std::cmp_less_equal(turnsLeft, Fields().TurnLimitWarningThreshold)) {
        Fields().TurnLimitLabel->SetColor(Fields().TurnLimitWarningColor);
    }
    // The first count slides the sign in; later ones make the number pulse.
    if (std::exchange(_turnShown, true)) {
        _turnLimitUpdateSequence->Restart();
    } else {
        _turnLimitShowSequence->Restart();
    }
}

void BattleAutoBattleView::ShowBadConnection(bool show) {
    Fields().BadConnectionWidget->Show(show);
}

void BattleAutoBattleView::ViewAssetLoaded() {
    const auto toggleSpeed = [this] {
        _dispatchSystem->Dispatch(DBattleAutoBattleAction{DBattleAutoBattleAction::Type::ToggleSpeed});
    };
    const auto showMenu = [this] {
        _dispatchSystem->Dispatch(DBattleHudViewAction{DBattleHudViewAction::Type::ShowMenu});
    };
    // Read before anything tints the graphic, or the colour for auto battle could be taken for the
    // default.
    _defaultAutoToggleColor = Fields().AutoToggleGraphic->GetColor();
    Fields().SpeedButton->Clicked.Add({this, toggleSpeed});
    Fields().MenuButton->Clicked.Add({this, showMenu});
    Fields().PlayToggle->Initialize(false, {this, &BattleAutoBattleView::PlayToggled}, _lm);
    // Localized once per speed here, so that SetSpeed only has to pick a text.
    for (size_t speed = 0; speed < _formattedText.size(); ++speed) {
        _formattedText[speed] = _lm->Localize("BATTLE_AUTOBATTLE_ENABLED", AutoBattle::s_timeScale[speed]);
    }
    Fields().BadConnectionWidget->Initialize();
    // The tweens must exist before registering, since a cinematic action plays the opening tween
    // at once.
    CreateTweens();
    _dispatchSystem->Register(this);
}

void BattleAutoBattleView::ViewShuttingDown() {
    // Unregistered before the tweens are killed, because the cinematic handler still uses one of
    // them.
    _dispatchSystem->Unregister(this);
    KillTween(_roundShowSequence);
    KillTween(_turnLimitShowSequence);
    KillTween(_turnLimitUpdateSequence);
    KillTween(_openingTweenSequence);
    Fields().SpeedButton->Clicked.Clear();
    Fields().MenuButton->Clicked.Clear();
    Fields().PlayToggle->Shutdown();
    Fields().BadConnectionWidget->Shutdown();
    Fields().ChatPreviewIconWidget->Shutdown();
}

void BattleAutoBattleView::ViewShown() {
    AStandardView::ViewShown();
    _openingTweenSequence->PlayForward();
}

void BattleAutoBattleView::ViewHidden() {
    AStandardView::ViewHidden();
    // Back to the start position, so that the next showing slides the buttons in again.
    _openingTweenSequence->Rewind();
}

// The ids name controls that can be pointed at; an unknown id gives null.
Ref<RectTransform> BattleAutoBattleView::GetDynamicPointAtObject(std::string_view pointAtId) {
    if (pointAtId == "*auto_toggle") {
        return Fields().PlayToggle->GetComponent<RectTransform>();
    }
    if (pointAtId == "*speed_toggle") {
        return Fields().SpeedButton->GetComponent<RectTransform>();
    }
    return nullptr;
}

void BattleAutoBattleView::HandleDispatchAction(DBattleCatchupAction action) {
    // Every action type but End counts as still catching up, which locks the auto toggle and shows
    // the indicator.
    const bool hasCaughtUp = action.ActionType == DBattleCatchupAction::Type::End;
    Fields().PlayToggle->SetToggleInteractable(hasCaughtUp);
    EngineUtil::SetActive(Fields().BattleCatchupIndicator, !hasCaughtUp);
}

void BattleAutoBattleView::HandleDispatchAction(DBattleCinematicAction action) {
    // The buttons return only when a cinematic has ended and wants the HUD; an ending without the
    // HUD sends them away like any other cinematic action.
    if (action.ActionType == DBattleCinematicAction::Type::Ended && action.ShowHud) {
        _openingTweenSequence->PlayForward();
    } else {
        _openingTweenSequence->PlayBackwards();
    }
}

// The layout's present positions become the resting places, so this must run before any tween has
// moved the containers.
void BattleAutoBattleView::CreateTweens() {
    const auto round = Fields().RoundContainer->GetComponent<RectTransform>();
    // The round sign starts one width to the left of its anchor at its own height, and the turn
    // sign below starts one height under its anchor at its own x.
    _roundShowSequence =
        CreateReveal(Fields().RoundContainer, {-round->Width(), round->AnchoredPosition().y});
    const auto turns = Fields().TurnLimitContainer->GetComponent<RectTransform>();
    _turnLimitShowSequence =
        CreateReveal(Fields().TurnLimitContainer, {turns->AnchoredPosition().x, -turns->Height()});

    // Two yoyo loops grow the number to 1.4 and bring it back, 0.24 s in all.
    _turnLimitUpdateSequence =
        Tweens::Scale(Fields().TurnLimitLabel->GetTransform(), PULSE_SCALE, PULSE_DURATION_S)
            ->SetLoops(2, LoopType::Yoyo)
            ->Reusable()
            ->Unscaled();

    // With a resting x of 40 the buttons slide from -260 to 40; played backwards, the same tween
    // takes them out.
    const float restX = Fields().ButtonContainer->AnchoredPosition().x;
    _openingTweenSequence = Tweens::AnchorPosX(Fields().ButtonContainer, restX, INITIAL_TWEEN_DURATION)
                                ->From(restX + INITIAL_TWEEN_X_OFFSET)
                                ->SetEase(INITIAL_TWEEN_EASE)
                                ->Reusable()
                                ->Unscaled();
}

Ref<TweenSequence> BattleAutoBattleView::CreateReveal(const Ref<CanvasGroup>& group, Vector2 from) {
    const auto rect = group->GetComponent<RectTransform>();
    // Taken before From moves the rect to its starting point, otherwise the group would have no
    // place to return to.
    const Vector2 rest = rect->AnchoredPosition();
    return Tweens::Sequence(this)
        ->Reusable()
        ->Unscaled()
        ->Append(Tweens::AnchorPos(rect, rest, REVEAL_DURATION_S)->From(from)->SetEase(Ease::OutExpo))
        ->Join(Tweens::Fade(group, 1.0f, REVEAL_DURATION_S)->From(0.0f)->SetEase(Ease::OutExpo));
}

// Reached by a tap and by SetDisabledState, which asks the toggle to report its change.
void BattleAutoBattleView::PlayToggled(bool isOn) {
    _dispatchSystem->Dispatch(DBattleAutoBattleAction{DBattleAutoBattleAction::Type::TogglePlay, isOn});
    TintAutoToggle(isOn);
}

void BattleAutoBattleView::TintAutoToggle(bool isOn) {
    Fields().AutoToggleGraphic->SetColor(isOn ? Fields().AutoToggleOnColor : _defaultAutoToggleColor);
}

}  // namespace Taviolo
