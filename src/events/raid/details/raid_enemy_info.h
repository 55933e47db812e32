#pragma once

#include <cstdint>

#include "engine/tween/tween_sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

class RaidImportantMutatorWidget;

/// The card of one enemy of a raid fought in any order: its health, its frame of selection, the club's
/// target flag, its aura, and a status line that floats up. It tells the showcase what its enemy's model
/// should show, and opens the aura's popup.
class RaidEnemyInfo final : public Component {
public:
    /// `health` is what the raid's status gives the enemy, a fraction; none left is dead.
    void Initialize(float health, const Ref<WidgetDependencyContainer>& dependencies);
    void SetSelectAndAnimState(bool select, Color selectColor, bool isInitializing);
    void SetColorFor(const Ref<Image>& image, Color color, float duration);
    /// Asks the showcase for the state that the enemy is in; a first sight of its defeat is remembered.
    void SetAnimState(bool select, bool isInitializing);
    void SetClubTarget(bool isClubTarget, bool isInitializing);
    /// Unless it is already floating up.
    void ShowStatus();
    void ShutDown();

    uint64_t DefinitionId() const { return _definitionId; }
    const Ref<Audio::AudioClipGroup>& TitanSelectSfx() const { return _titanSelectSfx; }
    bool IsAlive() const { return _isAlive; }
    bool IsTweening() const { return _isTweening; }

private:
    void TweenFinished() { _isTweening = false; }
    void OpenAuraPopup();

    Ref<TweenSequence> _alertTween;
    bool _isTweening = false;
    bool _isAlive = true;
    Ref<DispatchSystem> _dispatchSystem;
    Ref<AccountPrefs> _accountPrefs;

    SERIALIZED(uint64_t, _definitionId, 0);
    SERIALIZED(Ref<Label>, _name);
    SERIALIZED(Ref<Label>, _status);
    SERIALIZED(Ref<Slider>, _health);
    SERIALIZED(Ref<Image>, _healthFill);
    SERIALIZED_OPTIONAL(Ref<RawImage>, _clubTargetFlag);
    SERIALIZED_OPTIONAL(Ref<Button>, _auraButton);
    SERIALIZED(Ref<RaidImportantMutatorWidget>, _auraWidget);
    SERIALIZED_OPTIONAL(Ref<Image>, _outerFrame);
    SERIALIZED_OPTIONAL(Ref<Image>, _graidient);
    SERIALIZED(Ref<Audio::AudioClipGroup>, _titanSelectSfx);
    SERIALIZED(float, _fadeOutDelay, 0.5f);
    SERIALIZED(float, _fadeOutDuration, 1.0f);
    SERIALIZED(float, _moveToY, -400.0f);
    SERIALIZED(float, _colorTweenDuration, 0.5f);
};

}  // namespace Taviolo
