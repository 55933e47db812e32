/*
 * Drives one enemy's card: its health bar, selection colours, aura, club flag and the status line
 * that floats up on defeat. Initialize has to run first, since it stores the dispatch system and
 * preferences that SetAnimState uses and builds the tween that ShowStatus restarts. A selection
 * change passes through SetSelectAndAnimState to the frame colours and then to a dispatched
 * DRaidEnemySelectAction, which for a first defeat carries ShowStatus as its start callback.
 * ShutDown detaches the click handlers and kills the tween.
 */
#include "events/raid/details/raid_enemy_info.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "events/raid/aura/raid_details_aura_popup_controller.h"
#include "events/raid/showcase/raid_showcase_scene_non_sequential.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/tables.h"
#include "player/model/player_prefs_keys.h"
#include "pve/raid/widgets/raid_important_mutator_widget.h"

namespace Taviolo {

REGISTER_TYPE(RaidEnemyInfo);

void RaidEnemyInfo::Initialize(float health, const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _accountPrefs = dependencies->Resolve<AccountPrefs>();
    // Any fraction above zero is alive: 0.01 still is, 0 is dead. SetAnimState picks its state
    // from this flag, which stays as it is until the next Initialize.
    _isAlive = health > 0.0f;
    _health->SetValueWithoutNotify(health);
    _health->GetSceneObject()->SetActive(true);
    // The bar only shows the enemy's health: a tap on it is the card's own.
    _health->SetEnabled(false);

    // A repeated Initialize must drop the earlier sequence first, or two of them could animate the
    // same label.
    KillTween(_alertTween);
    const Ref<RectTransform> statusRect = _status->GetRectTransform();
    _status->SetColor(_status->GetColor().WithAlpha(0.0f));
    _alertTween = Tweens::Sequence(this);
    _alertTween->Reusable();
    // With the default timings the status turns opaque at 0 s, holds until 0.5 s and has faded out
    // at 1.5 s, while it moves to y -400 over the same 1.5 s. The appended callback then clears
    // _isTweening, which lets ShowStatus play it again.
    _alertTween->Insert(0.0f, Tweens::Fade(_status, 1.0f, 0.0f))
        ->Insert(_fadeOutDelay, Tweens::Fade(_status, 0.0f, _fadeOutDuration))
        ->Insert(0.0f, Tweens::AnchorPosY(statusRect, _moveToY, _fadeOutDelay + _fadeOutDuration)
                           ->SetEase(Ease::OutCubic))
        ->AppendCallback({Weak{this}, &RaidEnemyInfo::TweenFinished});

    if (_auraButton) {
        // Removing before adding keeps one handler however often the card is initialized, so a tap
        // opens one popup.
        _auraButton->Clicked.RemoveAllOf(this);
        _auraButton->Clicked.Add({this, &RaidEnemyInfo::OpenAuraPopup});
    }
    const Gamedata::RaidConstants* constants =
        dependencies->Resolve<GamedataDomainController>()->GetRaidConstants();
    if (constants == nullptr) {
        return;
    }
    // The first raid info whose boss is this enemy supplies the aura icon, and the search ends
    // there. The aura is shown while the enemy is alive; without a match the widget is left
    // untouched.
    for (const Gamedata::RaidInfo* info : Gamedata::List(constants->RaidInfo())) {
        if (info->Boss() != _definitionId) {
            continue;
        }
        _auraWidget->Initialize(dependencies);
        _auraWidget->SetData(Gamedata::Str(info->IconPath()));
        _auraWidget->SetActive(_isAlive);
        return;
    }
}

void RaidEnemyInfo::OpenAuraPopup() {
    _dispatchSystem->Dispatch(DPopupRequestAction{
        .PopupControllerType = TypeOf<RaidDetailsAuraPopupController>(),
        .Context = New<RaidDetailsAuraPopupController::EnemyDetailsContext>(_definitionId)});
}

void RaidEnemyInfo::SetSelectAndAnimState(bool select, Color selectColor, bool isInitializing) {
    const float duration = isInitializing ? 0.0f : _colorTweenDuration;
    SetColorFor(_outerFrame, selectColor, duration);
    SetColorFor(_graidient, selectColor, duration);
    SetAnimState(select, isInitializing);
}

void RaidEnemyInfo::SetColorFor(const Ref<Image>& image, Color color, float duration) {
    if (!image) {
        return;
    }
    image->GetSceneObject()->SetActive(true);
    // The image keeps its own alpha and takes just the hue of the selection, so a half-transparent
    // gradient stays half transparent.
    Tweens::Recolor(image, color.WithAlpha(image->GetColor().a), duration);
}

void RaidEnemyInfo::SetAnimState(bool select, bool isInitializing) {
    using State = DRaidEnemySelectAction::State;
    // Dead and Instant are what remains for a defeat already seen, whether or not the card is
    // selected. A living enemy gets an idle state while initializing, such as SelectAliveIdle, and
    // SelectAlive or DeselectAlive afterwards.
    State state = State::Dead;
    DRaidEnemySelectAction::Type type = DRaidEnemySelectAction::Type::Instant;
    Action onStart;
    const std::string defeatViewedKey = PlayerPrefsKeys::GetRaidEnemyDefeatViewedKey(_definitionId);
    if (_isAlive) {
        if (isInitializing) {
            state = select ? State::SelectAliveIdle : State::DeselectAliveIdle;
        } else {
            state = select ? State::SelectAlive : State::DeselectAlive;
        }
    } else if (!_accountPrefs->GetPlayerBool(defeatViewedKey)) {
        // Its fall is shown once, in turn with the others', with the status floating up as it starts.
        _accountPrefs->SetPlayerBool(defeatViewedKey, true);
        state = State::FirstTimeDeath;
        type = DRaidEnemySelectAction::Type::Queued;
        onStart = {this, &RaidEnemyInfo::ShowStatus};
    }
    _dispatchSystem->Dispatch(DRaidEnemySelectAction(state, _definitionId, type, std::move(onStart)));
}

void RaidEnemyInfo::SetClubTarget(bool isClubTarget, bool isInitializing) {
    if (!_clubTargetFlag) {
        return;
    }
    Tweens::Fade(Ref<Graphic>(_clubTargetFlag), isClubTarget ? 1.0f : 0.0f,
                 isInitializing ? 0.0f : _colorTweenDuration);
}

void RaidEnemyInfo::ShowStatus() {
    // The flag is raised here and lowered by TweenFinished, so a second request during the float
    // does not restart it halfway.
    if (_isTweening || !_alertTween) {
        return;
    }
    _isTweening = true;
    _alertTween->Restart();
}

void RaidEnemyInfo::ShutDown() {
    if (const Ref<Button> button = GetSceneObject()->GetComponent<Button>()) {
        button->Clicked.RemoveAllOf(this);
    }
    if (_auraButton) {
        _auraButton->Clicked.RemoveAllOf(this);
    }
    _auraWidget->Shutdown();
    KillTween(_alertTween);
}

}  // namespace Taviolo
