#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/kit/pressed/press_event_handler.h"
#include "app/kit/sequences/view_sequencer.h"
#include "app/kit/widgets/generic_bar_pip_component.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/controls/label.h"
#include "framework/fonts/sprite_sheet_name_lookup.h"
#include "framework/input/ui_input_squish.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"
#include "units/model/card_list_actions.h"
#include "units/widgets/unit_rarity_widget.h"

namespace Taviolo {

class GamedataDomainController;
class UnitIconCache;

/// The card of a unit wherever units are listed. A template leaves out the marks that its list has no use
/// for.
class UnitListItem : public WrappedScrollRectListItem {
public:
    /// What is left of an enemy that has been fought before.
    struct EnemyHealth {
        bool IsAlive = true;
        float HealthPercent = 1.0f;
    };

    virtual void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void Shutdown() override;
    void TickUpdate() override;

    void SetUnit(const Serverproto::Unit& unit);
    void SetUnit(const Message<Serverproto::Unit>& unit) { SetUnit(*unit); }
    /// A unit that is not owned, as it would be unlocked.
    void SetUnit(const Gamedata::Unit* unitDef);
    void SetUnit(const Serverproto::EnemyUnitPreview& enemy, const Serverproto::UnitStatOverride& stats,
                 std::optional<EnemyHealth> health = std::nullopt);
    /// Does nothing when the row shows that unit already.
    void SetUnit(const Serverproto::BattleLib_Bootstrap::Unit& unit);

    void ShowHealth(bool isAlive, float healthPercent, uint32_t maxHp, bool isEnemy);
    void HideHealth();
    void SetDead(bool dead);
    void SetCooldown(uint64_t cooldownEndTimeS);
    void RemoveCooldown() { ShowCooldown(false); }

    void SetSelected(bool selected);
    void ShowHighlight(bool show);
    void SetLeader(bool isLeader);
    virtual void SetEligible(bool eligible);
    virtual void SetUnitIsNoLongerEligible(bool noLongerEligible);
    void SetActiveBonusEnabled(bool enabled, std::string_view iconPath = {});
    void ShowBottomPartFill(bool show);
    void SetBottomPartFillAmount(float amount);
    void SetHasInput(bool hasInput);
    /// As `SetHasInput`, and the row's button is off too: a row that leads nowhere takes no tap at all.
    void TakeTaps(bool takes);
    /// Takes a finger held on it, as an enemy whose details show while it is held, and no tap: a tap, lifted
    /// at once, has nothing of its own to show.
    void AnswerOnlyAHold();

    /// Takes the pictures from a cache that the whole list shares, instead of loading each on its own.
    void UseIconCache(Ref<UnitIconCache> cache);

    uint64_t UnitDefinitionId() const { return _unitDefinitionId; }
    const Ref<ViewSequencer>& RevealSequencer() const { return _revealSequencer; }

protected:
    /// With every binding. `unit` is null for one that is not owned.
    virtual void SetUnitInstanceData(const Serverproto::Unit* unit, const Gamedata::Unit& unitDef);
    /// Only when the row is bound to another unit.
    virtual void SetUnitDefinitionData(const Gamedata::Unit& unitDef);

    Ref<GamedataDomainController> _gamedataDC;
    Ref<LocalizationManager> _lm;

private:
    /// Tells whether it differs from the one before.
    bool TakeDefinitionId(uint64_t id) {
        ShowsToActOn("unit", std::to_string(id));
        return std::exchange(_unitDefinitionId, id) != id;
    }
    void SetStatInfo(uint64_t level, uint64_t rarity, uint64_t gearTier);
    void SetUnitIcon(std::string_view iconPath);
    void SetRole(const Gamedata::UnitCategory* role);
    void SetAffinity(const Gamedata::UnitCategory* affinity);
    void SetThaumarStone(uint64_t stoneId);
    void ShowCooldown(bool show);
    void ListItemClicked();
    void ListItemPressed();
    void Report(DUnitListItemAction::ActionType type);

    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _assetRegistry;
    Ref<SingleAssetRegistry> _thaumarStoneAssetRegistry;
    Ref<SingleAssetRegistry> _recommendationIconRegistry;
    bool _healthBarPipsDisabled = false;
    Ref<TimerLabel> _cooldownTimerLabel;
    uint64_t _unitDefinitionId = 0;
    Ref<Object> _ownerIdentifier;
    /// The picture that `_unitImage` shows or is about to show.
    std::string _unitIconPath;
    /// Until the texture of `_unitIconPath` has arrived; a load that fails leaves it set, so that rebinding
    /// does not ask again for a picture that is not there.
    bool _isUnitIconLoading = false;
    Ref<UnitIconCache> _iconCache;

    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _clickAudioClipGroup);
    SERIALIZED(Ref<Button>, _clickHandler);
    SERIALIZED_OPTIONAL(Ref<PressEventHandler>, _pressHandler);
    SERIALIZED(Ref<RawImage>, _unitImage);
    SERIALIZED_OPTIONAL(Ref<UnitRarityWidget>, _rarityWidget);
    SERIALIZED_OPTIONAL(Ref<Label>, _rarityNumberLabel);
    SERIALIZED(Ref<Label>, _levelLabel);
    SERIALIZED(Ref<Label>, _levelNumberLabel);
    SERIALIZED(Ref<Graphic>, _gearColorImage);
    SERIALIZED(Ref<SceneObject>, _gearLabelContainer);
    SERIALIZED(Ref<Label>, _gearLabel);
    SERIALIZED_OPTIONAL(Ref<Image>, _gearLabelBg);
    SERIALIZED_OPTIONAL(Ref<Image>, _roleIcon);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _healthBarContainer);
    SERIALIZED_OPTIONAL(Ref<Image>, _healthBar);
    SERIALIZED_OPTIONAL(Ref<GenericBarPipComponent>, _healthBarPip);
    SERIALIZED_OPTIONAL(Ref<Image>, _deadIcon);
    SERIALIZED_OPTIONAL(Ref<Image>, _bottomPartFill);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _selectedState);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _selectedAudioClipGroup);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _ineligibleContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _noLongerEligibleContainer);
    SERIALIZED_OPTIONAL(Ref<Label>, _noLongerEligibleLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _activeBonusContainer);
    SERIALIZED(Ref<RawImage>, _activeBonusIcon);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _leaderBadge);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _affinityContainer);
    SERIALIZED_OPTIONAL(Ref<Image>, _affinityImage);
    SERIALIZED(Ref<SpriteSheetNameLookup>, _unitRoleSpriteLookup);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _thaumarStoneContainer);
    SERIALIZED_OPTIONAL(Ref<RawImage>, _thaumarStoneImage);
    SERIALIZED_OPTIONAL(Ref<UiInputSquish>, _inputSquish);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _cooldownNode);
    SERIALIZED_OPTIONAL(Ref<Label>, _cooldownLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _cooldownTitleLabel);
    SERIALIZED_OPTIONAL(Ref<ViewSequencer>, _revealSequencer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _selectionHighlight);
};

}  // namespace Taviolo
