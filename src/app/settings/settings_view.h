/*
 * Declares the settings popup: the asset fields it binds, the calls that push state into it and
 * the handlers that bring it news. State enters through the public methods and through four
 * dispatched actions. Requests leave through Report, which takes a DSettingsViewAction type and
 * nothing else. The set-up work is split into one private method per group of controls, and the
 * services come by injection, so the class declares no constructor of its own.
 */
#pragma once

#include <vector>

#include "app/model/settings_actions.h"
#include "framework/controls/input_label.h"
#include "framework/controls/label_button.h"
#include "framework/controls/text_link_input_handler.h"
#include "framework/controls/toggle_ex.h"
#include "framework/popups/popup_view.h"
#include "framework/tabs/tab_actions.h"
#include "framework/tabs/tab_group.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Tessark {
// Forward declarations are enough here, because the header only names these types inside Ref and
// Inject. Code that calls into one of them must include its header.
class ABadgingController;
class Badge;
class GameLanguageManager;
class IHapticController;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

class OutsideLinks;

class ANotificationController;
class FeatureLockController;
class GamedataDomainController;
class GraphicsSettings;
class KelvoSdkController;
class PlayerDomainController;

/// The settings screen. It keeps the device's options itself and reports everything else.
class SettingsView final : public APopupView,
                           public Handles<DEmailConnectEVSResultAction, DUiTabGroupAction,
                                          DTextLinkInputAction, DSocialPvpStatusNotSavedAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<ToggleEx>, PushNotesToggle);
        SERIALIZED(Ref<SceneObject>, NotificationsDisabledContainer);
        SERIALIZED(std::vector<Ref<SceneObject>>, NotificationsDisabledSetInactiveObjects);
        SERIALIZED(Ref<LabelButton>, LanguageButton);
        SERIALIZED(Ref<Button>, TimeSettingsButton);
        SERIALIZED(Ref<Label>, TimeSettingsLabel);
        SERIALIZED(Ref<Button>, SupportButton);
        SERIALIZED(Ref<Button>, CreditsButton);
        SERIALIZED(Ref<Button>, PrivacyPolicyButton);
        SERIALIZED(Ref<ToggleEx>, MusicToggle);
        SERIALIZED(Ref<ToggleEx>, SfxToggle);
        SERIALIZED(Ref<ToggleEx>, GlobalChatPreviewsToggle);
        SERIALIZED(Ref<ToggleEx>, VibrationToggle);
        SERIALIZED(Ref<ToggleEx>, SocialPvpOffline);
        SERIALIZED(Ref<ToggleEx>, SocialPvpOnlineNotifs);
        SERIALIZED(Ref<TabGroup>, GraphicsTabs);
        // The only field declared optional, so code that uses it must allow for a layout without
        // the label.
        SERIALIZED_OPTIONAL(Ref<Label>, VersionLabel);
        SERIALIZED(Ref<Button>, WatchIntroCinematicButton);
        SERIALIZED(Ref<Button>, AccountLinkButton);
        SERIALIZED(Ref<LabelButton>, ConnectEmailButton);
        SERIALIZED(Ref<InputLabel>, RedemptionCodeInput);
        SERIALIZED(Ref<Button>, RedemptionCodeButton);
        SERIALIZED(Ref<SceneObject>, RedemptionCodeParent);
        SERIALIZED(Ref<Label>, HowToDisablePushNotesLabel);
        SERIALIZED(Ref<TextLinkInputHandler>, HowToDisablePushNotesLinkHandler);
        SERIALIZED(Ref<SceneObject>, HowToDisablePushNotesContainer);
        SERIALIZED(Ref<Button>, DeleteAcccountButton);
        SERIALIZED(Ref<Button>, PrivacySettingsButton);
    };

    /// Empty and not tappable until the state is known.
    void ShowEmailConnectPending();
    // Takes the place of the pending display once an EVSState is known.
    void ShowEmailConnectState(EVSState state);
    void HideEmailConnect();
    void SetRedemptionButtonInteractable(bool interactable);

    /// The redemption code takes letters and digits only.
    static bool IsRedemptionCodeCharacter(char32_t character);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    // These overloads pair one to one with the actions in the Handles list of the class; change
    // the two together.
    void HandleDispatchAction(DEmailConnectEVSResultAction action) override;
    void HandleDispatchAction(DUiTabGroupAction action) override;
    void HandleDispatchAction(DTextLinkInputAction action) override;
    void HandleDispatchAction(DSocialPvpStatusNotSavedAction action) override;

    void SetUpNotifications();
    void UpdateHowToDisablePushNotes();
    void SetUpDeviceToggles();
    void SetUpSocialPvp();
    void SetUpGraphics();
    void SetUpButtons();
    void SetUpRedemptionCode();
    // TChangedAction appears in no parameter, so the compiler can't deduce it and each call must
    // name it, as in InitializePreferenceToggle<SomeAction>(toggle, key). The body must be visible
    // wherever it is instantiated.
    template <class TChangedAction>
    void InitializePreferenceToggle(const Ref<ToggleEx>& toggle, const char* prefKey);
    // Carries only the type: an action that needs a value with it can't go this way.
    void Report(DSettingsViewAction::Type type);

    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<GameLanguageManager> _gameLanguageManager{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<ABadgingController> _badgingController{this};
    Inject<IHapticController> _hapticController{this};
    Inject<GraphicsSettings> _graphicsSettings{this};
    Inject<ANotificationController> _notificationController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<OutsideLinks> _outsideLinks{this};
};

}  // namespace Taviolo
