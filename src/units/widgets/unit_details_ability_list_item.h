/*
 * Declares a list row that takes either an ability of a unit or a spell, through two overloads
 * that share the same labels and lock. The caller initializes it, sets its content and may then
 * start the celebration, which the next SetAbility ends.
 */
#pragma once

#include "engine/ui/event_handlers.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/badges/badge.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Tessark {
class ABadgingController;
}

namespace Taviolo {

class AbilityCardWidget;

/// A row of a unit's abilities, or the card of a spell: its picture, name, type and level. A tap asks for
/// its upgrade screen.
class UnitDetailsAbilityListItem final : public WrappedScrollRectListItem, public IPointerClickHandler {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;

    // The unit id gives the badge its context, while the unit and the skin go to the card widget
    // for the picture.
    void SetAbility(const Gamedata::UnitAbility* ability, uint64_t abilityLevel, uint64_t unitDefId,
                    const Gamedata::Unit* unitDef, uint64_t unitSkinItemId);
    // Level 0 shows the lock here as well.
    void SetAbility(const Gamedata::Spell* spell, uint64_t abilityLevel);
    void ShowCelebration(bool show);
    // Stays on until ShowCelebration(false), a new SetAbility or another Initialize.
    void PlayUnlockCelebration() { ShowCelebration(true); }

    const Gamedata::UnitAbility* AbilityDef() const { return _abilityDef; }
    void OnPointerClick(PointerEvent& event) override;

private:
    Ref<LocalizationManager> _lm;
    Ref<ABadgingController> _badgingController;
    Ref<DispatchSystem> _dispatchSystem;
    // Not owned by the row, so the definition has to outlive its use here. Null until an ability
    // is set.
    const Gamedata::UnitAbility* _abilityDef = nullptr;

    SERIALIZED(Ref<Taviolo::AbilityCardWidget>, _abilityCardWidget);
    SERIALIZED(Ref<Label>, _abilityLevelLabel);
    SERIALIZED(Ref<Label>, _abilityTypeLabel);
    SERIALIZED(Ref<Label>, _abilityNameLabel);
    SERIALIZED(Ref<SceneObject>, _abilityLockedContainer);
    SERIALIZED_OPTIONAL(Ref<Badge>, _badge);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _clickAudio);
    SERIALIZED(Ref<SceneObject>, _leaderContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _celebrationRoot);
};

}  // namespace Taviolo
