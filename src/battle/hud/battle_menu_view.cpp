/*
 * Runs the battle's menu and the pause that goes with it. Initialize records what the mode allows,
 * and ViewShown and ViewHidden then begin and end the pause: the audio snapshot, the time scale
 * and the screen's keep-awake state. The buttons report to the rest of the battle through
 * dispatched actions, while the four toggles write their preference first and announce the change
 * afterwards.
 */
#include "battle/hud/battle_menu_view.h"

#include "battle/hud/battle_hand_actions.h"
#include "battle/model/battle_bar_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "framework/audio/audio_actions.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {
namespace {

// In seconds, both into the paused sound and back to the main one.
constexpr float SNAPSHOT_TRANSITION_S = 0.4f;

}  // namespace

REGISTER_VIEW(BattleMenuView);

// Has to run before the menu shows, because ViewShown reads _allowPause, which is false until
// then, and would leave the battle running.
void BattleMenuView::Initialize(bool allowQuit, bool allowPause) {
    _allowQuit = allowQuit;
    _allowPause = allowPause;
    EngineUtil::SetActive(Fields().QuitButton, allowQuit);
    EngineUtil::SetActive(Fields().QuitDisabledLabel, false);
}

void BattleMenuView::EnableQuit(bool enabled, std::string_view disabledReasonKey) {
    const bool canQuit = enabled && _allowQuit;
    Fields().QuitButton->SetInteractable(canQuit);
    EngineUtil::SetActive(Fields().QuitDisabledLabel, !canQuit);
    // With an empty key the label still appears, with the text it had before.
    if (!canQuit && !disabledReasonKey.empty()) {
        Fields().QuitDisabledLabel->SetText(_lm->Localize(disabledReasonKey));
    }
}

// Only the switch is hidden and the cameras told; the stored preference stays as the player left
// it.
void BattleMenuView::ForceDisableAbilityCamera(bool force) {
    _dispatchSystem->Dispatch(DBattleSetAbilityCamerasDisableAction{force});
    EngineUtil::SetActive(Fields().AbilityCamerasToggle, !force);
}

void BattleMenuView::ViewAssetLoaded() {
    const auto report = [this](DBattleMenuViewAction::Type type) -> Action {
        return {this, [this, type] { _dispatchSystem->Dispatch(DBattleMenuViewAction{type}); }};
    };
    // Resuming only hides the menu. The pause is ended by ViewHidden, so there is no need to end
    // it here.
    Fields().ResumeButton->Clicked.Add({this, [this] { Show(false); }});
    Fields().QuitButton->Clicked.Add(report(DBattleMenuViewAction::Type::Quit));
    Fields().StatusEffectsButton->Clicked.Add(report(DBattleMenuViewAction::Type::StatusEffects));

    // Music and effects announce the same action, which does not say which of them changed.
    InitializeSetting<DAudioSettingsChangedAction>(Fields().MusicToggle, PlayerPrefsKeys::MUSIC_ENABLED);
    InitializeSetting<DAudioSettingsChangedAction>(Fields().SfxToggle, PlayerPrefsKeys::SFX_ENABLED);
    InitializeSetting<DBattleDamageNumbersSettingChangedAction>(
        Fields().DamageNumbersToggle, PlayerPrefsKeys::BATTLE_DAMAGE_NUMBERS_ENABLED_V2);
    InitializeSetting<DBattleAbilityCamerasSettingChangedAction>(
        Fields().AbilityCamerasToggle, PlayerPrefsKeys::BATTLE_ABILITY_CAMERAS_ENABLED);
}

void BattleMenuView::ViewShuttingDown() {
    // A battle that is left with its menu open must not leave the game silent.
    if (_pauseRequestId != Chronos::INVALID_TIME_SCALE_ID) {
        EndPause();
    }
    for (const Ref<ToggleEx>& toggle : {Fields().MusicToggle, Fields().SfxToggle,
                                        Fields().DamageNumbersToggle, Fields().AbilityCamerasToggle}) {
        toggle->Shutdown();
    }
}

void BattleMenuView::ViewShown() {
    AView::ViewShown();
    if (!_allowPause) {
        return;
    }
    _dispatchSystem->Dispatch(DAudioSnapshotAction{"Paused", SNAPSHOT_TRANSITION_S});
    _pauseRequestId = Chronos::BeginTimeScale(0.0f, Chronos::BATTLE_MENU_TIME_SCALE_PRIORITY);
    // Nobody needs to watch a battle that stands still, so the device may let its screen sleep
    // until ViewHidden.
    Screen::SetKeepAwake(false);
}

void BattleMenuView::ViewHidden() {
    AView::ViewHidden();
    EndPause();
    Screen::SetKeepAwake(true);
}

void BattleMenuView::EnableCanvas(bool enabled) {
    Fields().MainCanvas->SetEnabled(enabled);
}

template <class TChangedAction>
void BattleMenuView::InitializeSetting(const Ref<ToggleEx>& toggle, const char* prefKey) {
    // Saved before it is announced, since the action carries no value and a listener that reads
    // the preference must find the new one.
    const auto store = [this, prefKey](bool isOn) {
        _sharedPrefs->SetBool(prefKey, isOn);
        _sharedPrefs->Save();
        _dispatchSystem->Dispatch(TChangedAction{});
    };
    // A player who has never touched the switch finds it on.
    toggle->Initialize(_sharedPrefs->GetBool(prefKey, true), {this, store}, _lm);
}

void BattleMenuView::EndPause() {
    _dispatchSystem->Dispatch(DAudioSnapshotAction{"Main", SNAPSHOT_TRANSITION_S});
    // The id is invalid from here on, which tells ViewShuttingDown that no pause is left to end.
    Chronos::EndTimeScale(std::exchange(_pauseRequestId, Chronos::INVALID_TIME_SCALE_ID));
}

}  // namespace Taviolo
