#pragma once

#include <string>
#include <string_view>

#include "framework/controls/toggle_ex.h"
#include "framework/views/view.h"

namespace Tessark {
class SharedPrefs;
}

namespace Taviolo {

/// The battle's menu: resume, quit, the glossary and four settings. Where the mode allows, the battle stands
/// still while it shows.
class BattleMenuView final : public AView {
public:
    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<Button>, ResumeButton);
        SERIALIZED(Ref<Button>, QuitButton);
        SERIALIZED(Ref<Label>, QuitDisabledLabel);
        SERIALIZED(Ref<ToggleEx>, MusicToggle);
        SERIALIZED(Ref<ToggleEx>, SfxToggle);
        SERIALIZED(Ref<ToggleEx>, DamageNumbersToggle);
        SERIALIZED(Ref<Button>, StatusEffectsButton);
        SERIALIZED(Ref<ToggleEx>, AbilityCamerasToggle);
    };

    ViewDepth Depth() const override { return ViewDepth::Message; }
    bool CanTriggerContextualMessages() const override { return false; }
    bool OverridesContextualMessageInput() const override { return true; }
    /// Where the mode holds the battle while the menu shows, its scene stands still under the menu.
    bool CoversTheScene() const override { return _allowPause; }

    void Initialize(bool allowQuit, bool allowPause);
    /// Cannot enable what the mode does not allow. The key may be empty.
    void EnableQuit(bool enabled, std::string_view disabledReasonKey);
    /// Takes the menu off the screen without closing it, and with it the still of the held scene, which is
    /// drawn again meanwhile.
    void EnableCanvas(bool enabled);
    void ForceDisableAbilityCamera(bool force);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;

    /// Ties a switch to a preference, whose changes `TChangedAction` announces.
    template <class TChangedAction>
    void InitializeSetting(const Ref<ToggleEx>& toggle, const char* prefKey);
    void EndPause();

    Inject<SharedPrefs> _sharedPrefs{this};
    bool _allowPause = false;
    uint32_t _pauseRequestId = 0;
    /// Kept for templates that name it; the reason shown comes with `EnableQuit`.
    std::string _quitDisabledWarningLocKey;
    bool _allowQuit = false;
};

}  // namespace Taviolo
