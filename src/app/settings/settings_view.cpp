/*
 * Fills the settings popup with the stored values and passes the player's changes on. Switches for
 * sound, chat, vibration and notifications write the shared preferences here, and graphics go
 * straight to the graphics settings. The friendly-battle switches, the redemption code and most
 * buttons are instead dispatched as a DSettingsViewAction, which SettingsController handles. The
 * controller calls back to set the e-mail button's state and to turn the redemption button on or
 * off. Actions from elsewhere, such as a status the server did not keep, correct what is shown.
 */
#include "app/settings/settings_view.h"

#include "app/kit/input/refused_input.h"
#include "app/kit/outside_links.h"
#include "app/model/cloud_services_actions.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/graphics_settings.h"
#include "app/services/notification_controller.h"
#include "engine/core/lists.h"
#include "engine/device/application.h"
#include "framework/audio/audio_actions.h"
#include "framework/badges/badging_controller.h"
#include "framework/device/haptic_controller.h"
#include "framework/localization/game_language_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/chat/model/chat_actions.h"

namespace Taviolo {

class LanguageSelectController;

REGISTER_VIEW(SettingsView);

namespace {

using Feature = Gamedata::LockableFeature;

/// An address is linked once its PIN has been verified: one that a PIN was only sent to is not, and reading
/// "linked" the player would never come back to type the PIN.
bool IsFinished(EVSState state) {
    return state == EVSState::VERIFIED;
}

}  // namespace

// Plain ASCII letters and digits only: 'a', 'Z' and '7' pass, while a space, '-' and 'é' do not.
bool SettingsView::IsRedemptionCodeCharacter(char32_t character) {
    return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z') ||
           (character >= U'0' && character <= U'9');
}

void SettingsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SetUpNotifications();
    SetUpDeviceToggles();
    SetUpSocialPvp();
    SetUpGraphics();
    SetUpButtons();
    SetUpRedemptionCode();
    Fields().HowToDisablePushNotesLinkHandler->Initialize(WidgetDependencies());
    _badgingController->RegisterBadges(Fields().Badges);
    // Registered last, so that no handler runs before the widgets it touches are set up.
    _dispatchSystem->Register(this);
}

void SettingsView::ViewShuttingDown() {
    // Unregistered first, the reverse of loading, so that no action reaches widgets that are
    // already shut down.
    _dispatchSystem->Unregister(this);
    _badgingController->UnregisterBadges(Fields().Badges);
    Fields().HowToDisablePushNotesLinkHandler->Shutdown();
    Fields().GraphicsTabs->Shutdown();
    // These are the toggles that the SetUp methods initialize, hidden ones included. A toggle
    // added there belongs in this list too.
    for (const Ref<ToggleEx>& toggle : {Fields().PushNotesToggle, Fields().MusicToggle, Fields().SfxToggle,
                                        Fields().GlobalChatPreviewsToggle, Fields().VibrationToggle,
                                        Fields().SocialPvpOffline, Fields().SocialPvpOnlineNotifs}) {
        toggle->Shutdown();
    }
    Fields().RedemptionCodeInput->ValueChanged.Clear();
    APopupView::ViewShuttingDown();
}

// The switch shows on only if notifications are allowed and the preference is on, which it is by
// default. With the preference on but notifications not allowed, it shows off and cannot be moved,
// and the container that explains this takes the place of the usual objects.
void SettingsView::SetUpNotifications() {
    const bool allowed = _notificationController->NotificationsAllowed();
    const auto changed = [this](bool isOn) {
        _sharedPrefs->SetBool(PlayerPrefsKeys::NOTIFICATIONS_ENABLED, isOn);
        _sharedPrefs->Save();
        // Follows the write, because the method reads the preference back. The action goes out
        // last, so its handlers find the new value stored.
        UpdateHowToDisablePushNotes();
        _dispatchSystem->Dispatch(DNotificationSettingsChangedAction{});
    };
    const Ref<ToggleEx>& toggle = Fields().PushNotesToggle;
    toggle->Initialize(allowed && _sharedPrefs->GetBool(PlayerPrefsKeys::NOTIFICATIONS_ENABLED, true),
                       {this, changed}, _lm);
    if (!allowed) {
        toggle->SetToggleInteractable(false);
    }
    Fields().NotificationsDisabledContainer->SetActive(!allowed);
    for (const Ref<SceneObject>& object : Fields().NotificationsDisabledSetInactiveObjects) {
        object->SetActive(allowed);
    }
    Fields().HowToDisablePushNotesLabel->SetText(_lm->Localize("HOW_TO_TURN_OFF_PUSH_NOTES_ANDROID"));
    UpdateHowToDisablePushNotes();
}

void SettingsView::UpdateHowToDisablePushNotes() {
    const bool allowed = _notificationController->NotificationsAllowed();
    const bool isOn = _sharedPrefs->GetBool(PlayerPrefsKeys::NOTIFICATIONS_ENABLED, true);
    // The hint shows for a player who may get notifications but has switched them off here. Where
    // they are not allowed at all, the disabled container is shown instead.
    Fields().HowToDisablePushNotesContainer->SetActive(allowed && !isOn);
}

// Ties a toggle to a preference that counts as on until it is first stored. The action type says
// who is to hear of a change; it carries no value, so the preference is saved before it is
// dispatched. The callback keeps the key as a bare pointer, so the key must outlive the toggle, as
// a constant does.
template <class TChangedAction>
void SettingsView::InitializePreferenceToggle(const Ref<ToggleEx>& toggle, const char* prefKey) {
    const auto store = [this, prefKey](bool isOn) {
        _sharedPrefs->SetBool(prefKey, isOn);
        _sharedPrefs->Save();
        _dispatchSystem->Dispatch(TChangedAction{});
    };
    toggle->Initialize(_sharedPrefs->GetBool(prefKey, true), {this, store}, _lm);
}

void SettingsView::SetUpDeviceToggles() {
    InitializePreferenceToggle<DAudioSettingsChangedAction>(Fields().MusicToggle,
                                                            PlayerPrefsKeys::MUSIC_ENABLED);
    InitializePreferenceToggle<DAudioSettingsChangedAction>(Fields().SfxToggle, PlayerPrefsKeys::SFX_ENABLED);
    InitializePreferenceToggle<DChatSettingsChangedAction>(Fields().GlobalChatPreviewsToggle,
                                                           PlayerPrefsKeys::CHAT_PREVIEW_ENABLED);
    // Hidden only after it has been initialized, since ViewShuttingDown shuts this toggle down
    // whether or not it was shown.
    EngineUtil::SetActive(Fields().GlobalChatPreviewsToggle, !_kelvoSdkController->DoesAadcApply());

    const auto vibrate = [this](bool isOn) {
        _sharedPrefs->SetBool(PlayerPrefsKeys::VIBRATION_ENABLED, isOn);
        _sharedPrefs->Save();
        // Vibration has no changed action: the haptic controller is told directly.
        _hapticController->SetEnabled(isOn);
    };
    Fields().VibrationToggle->Initialize(_sharedPrefs->GetBool(PlayerPrefsKeys::VIBRATION_ENABLED, true),
                                         {this, vibrate}, _lm);
    EngineUtil::SetActive(Fields().VibrationToggle, _hapticController->IsSupported());
}

// Both switches start from the player's record, not from the preferences, and are initialized even
// when the feature is hidden. The view stores nothing itself: a change goes out as an action for
// the controller to pass on.
void SettingsView::SetUpSocialPvp() {
    const bool show = _gamedataDC->IsShowSocialPvpFeature();
    EngineUtil::SetActive(Fields().SocialPvpOffline, show);
    EngineUtil::SetActive(Fields().SocialPvpOnlineNotifs, show);
    const Serverproto::Player& player = _playerDC->Record();
    using Type = DSettingsViewAction::Type;
    // SettingsController reads only the field that belongs to the action's type, so the online
    // notification value here is just a filler, as the availability is in the callback below.
    const auto available = [this](bool isOn) {
        _dispatchSystem->Dispatch(
            DSettingsViewAction{Type::SocialPvpAvailableToggle, std::nullopt,
                                isOn ? Serverproto::PLAYER_AVAILABLE : Serverproto::PLAYER_TEMP_UNAVAILABLE,
                                Serverproto::RECEIVE_ENABLED});
    };
    // On means available, despite the field's name.
    Fields().SocialPvpOffline->Initialize(player.availibility_status() == Serverproto::PLAYER_AVAILABLE,
                                          {this, available}, _lm);
    const auto popups = [this](bool isOn) {
        _dispatchSystem->Dispatch(DSettingsViewAction{
            Type::SocialPvpOnlineNotifsToggle, std::nullopt, Serverproto::PLAYER_AVAILABLE,
            isOn ? Serverproto::RECEIVE_ENABLED : Serverproto::RECEIVE_DISABLED});
    };
    Fields().SocialPvpOnlineNotifs->Initialize(
        player.receive_player_online_popups() == Serverproto::RECEIVE_ENABLED, {this, popups}, _lm);
}

/// A switch that the server did not keep goes back to what the record holds.
void SettingsView::HandleDispatchAction(DSocialPvpStatusNotSavedAction) {
    const Serverproto::Player& player = _playerDC->Record();
    Fields().SocialPvpOffline->SetToggleIsOn(player.availibility_status() == Serverproto::PLAYER_AVAILABLE,
                                             false);
    Fields().SocialPvpOnlineNotifs->SetToggleIsOn(
        player.receive_player_online_popups() == Serverproto::RECEIVE_ENABLED, false);
}

void SettingsView::SetUpGraphics() {
    TabGroup& tabs = *Fields().GraphicsTabs;
    tabs.Initialize(WidgetDependencies());
    const int level = static_cast<int>(GraphicsSettings::Current());
    // A level without a tab leaves the selection alone: with three tabs, levels 0 to 2 are
    // selected and 3 is not.
    if (level >= 0 && level < tabs.TabCount()) {
        tabs.SetSelectedTab(level);
    }
}

void SettingsView::HandleDispatchAction(DUiTabGroupAction action) {
    // The action comes from whichever tab group was used, so those of other groups are passed
    // over.
    if (action.TabGroup != Fields().GraphicsTabs) {
        return;
    }
    // The tab has already moved when this runs. If the settings refuse the level, the selection
    // goes back to the one in force and the player is told.
    if (!_graphicsSettings->ManualGraphicsSettings(action.Index)) {
        Fields().GraphicsTabs->SetSelectedTab(static_cast<int>(GraphicsSettings::Current()));
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("SETTINGS_GRAPHICS_OPTION_DISABLED")});
    }
}

void SettingsView::SetUpButtons() {
    using enum DSettingsViewAction::Type;
    Fields().LanguageButton->GetLabel()->SetText(
        GameLanguageUtility::GetLanguageNameText(_gameLanguageManager->Language()));
    Fields().LanguageButton->Clicked.Add(
        {this,
         [this] { _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<LanguageSelectController>()}); }});

    const bool timeSettings = _featureLockController->IsUnlocked(Feature::TimeSettings, false);
    // The button and its label are separate objects, so both must follow the lock.
    EngineUtil::SetActive(Fields().TimeSettingsButton, timeSettings);
    EngineUtil::SetActive(Fields().TimeSettingsLabel, timeSettings);
    EngineUtil::SetActive(Fields().AccountLinkButton,
                          _featureLockController->IsUnlocked(Feature::AccountLinking, false));
    EngineUtil::SetActive(Fields().DeleteAcccountButton, false);
    // The version label is optional in the layout. The buttons below are used without such a check
    // and must be assigned.
    if (Fields().VersionLabel) {
        Fields().VersionLabel->SetText(_lm->Localize("SETTINGS_VERSION", Application::Version()));
    }

    const std::pair<Ref<Button>, DSettingsViewAction::Type> reports[] = {
        {Fields().TimeSettingsButton, OpenTimeSettings},
        {Fields().SupportButton, OpenSupport},
        {Fields().CreditsButton, OpenCredits},
        {Fields().PrivacyPolicyButton, OpenCCPAView},
        {Fields().PrivacySettingsButton, OpenPrivacySettings},
        {Fields().WatchIntroCinematicButton, WatchIntroCinematic},
        {Fields().AccountLinkButton, AccountLink},
        {Fields().ConnectEmailButton, OpenEmailConnect},
        {Fields().RedemptionCodeButton, ApplyRedemptionCode},
        {Fields().DeleteAcccountButton, OpenDeletePlayerConfirmation},
    };
    // Each callback copies its type, since the array is gone by the time a button is clicked.
    for (const auto& [button, type] : reports) {
        button->Clicked.Add({this, [this, type] { Report(type); }});
    }
}

void SettingsView::SetUpRedemptionCode() {
    Fields().RedemptionCodeParent->SetActive(_kelvoSdkController->EnableTeamFeature());
    InputLabel& input = *Fields().RedemptionCodeInput;
    // Returning the character accepts it, and returning the null character refuses it.
    input.ValidateInput = {this, [](const std::string&, int, char32_t added) {
                               return IsRedemptionCodeCharacter(added) ? added : U'\0';
                           }};
    RefusedInput::Tell(input, this, _dispatchSystem, _lm, &PlayerExtensions::RedemptionCodeRefusalKey);
    // Each edit goes to the controller, which keeps the text and answers through
    // SetRedemptionButtonInteractable.
    input.ValueChanged.Add({this, [this](const std::string& text) {
                                _dispatchSystem->Dispatch(DSettingsViewAction{
                                    DSettingsViewAction::Type::EditRedemptionCode, text,
                                    Serverproto::PLAYER_AVAILABLE, Serverproto::RECEIVE_ENABLED});
                            }});
    // The input starts empty and no change has been reported yet, so the button is turned off
    // here.
    SetRedemptionButtonInteractable(false);
}

void SettingsView::SetRedemptionButtonInteractable(bool interactable) {
    Fields().RedemptionCodeButton->SetInteractable(interactable);
}

// Shown without text and not clickable, until ShowEmailConnectState brings the answer.
void SettingsView::ShowEmailConnectPending() {
    Fields().ConnectEmailButton->GetSceneObject()->SetActive(true);
    Fields().ConnectEmailButton->GetLabel()->SetText("");
    Fields().ConnectEmailButton->SetInteractable(false);
}

void SettingsView::ShowEmailConnectState(EVSState state) {
    Fields().ConnectEmailButton->GetLabel()->SetText(
        _lm->Localize(IsFinished(state) ? "EMAIL_CONNECT_FINISHED" : "EMAIL_CONNECT_NOT_FINISHED"));
    // Clickable in both cases, so a player whose address is linked can still open the e-mail
    // popup.
    Fields().ConnectEmailButton->SetInteractable(true);
}

void SettingsView::HideEmailConnect() {
    Fields().ConnectEmailButton->GetSceneObject()->SetActive(false);
}

// The result arrives with the action, so the button is brought up to date without asking the
// service again.
void SettingsView::HandleDispatchAction(DEmailConnectEVSResultAction action) {
    ShowEmailConnectState(action.Result.State);
}

void SettingsView::HandleDispatchAction(DTextLinkInputAction action) {
    // The label is compared first, so links are read only from this view's own label. The index is
    // checked next: with two links, 0 and 1 open and 2 is ignored.
    if (action.Label != Fields().HowToDisablePushNotesLabel ||
        !IsValidIndex(action.Label->LinkIds(), action.LinkId)) {
        return;
    }
    _outsideLinks->Open(action.Label->LinkIds()[action.LinkId]);
}

// For actions that need no more than their type. Those with a code or a status build the action
// themselves.
void SettingsView::Report(DSettingsViewAction::Type type) {
    _dispatchSystem->Dispatch(DSettingsViewAction{type});
}

}  // namespace Taviolo
