/*
 * Declares a reusable card for a scroll list, which holds the raid tier it currently shows along
 * with the services and loaded assets needed to draw it. The owner calls Initialize once, then
 * SetData for each tier the card is bound to, and Shutdown at the end. ShowPanel and
 * SetSelectButton adjust a bound card without reloading its data.
 */
#pragma once

#include <string>
#include <vector>

#include "battle/services/battle_restriction_utility.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class Badge;
class ABadgingController;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class BattleRestrictionUnitListItem;
class GamedataDomainController;
class InventoryItemListItem;
class PlayerDomainController;
class SpellListItem;
class SpellSorter;
class UnitSorter;

/// One tier of a raid that has not begun: what it asks and gives, whether it is locked, and the button that
/// starts it for the club at its price.
class RaidTierSelectListItem final : public WrappedScrollRectListItem {
public:
    // The parts of a card of which one is visible at a time; the view's toggles map to these
    // values.
    enum class Panel { Info, Units, Spells, Rewards };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    /// `status` may be null when the server sent fewer tier statuses than the raid has tiers.
    void SetData(const Message<Serverproto::RaidDefinition>& definition,
                 const Message<Serverproto::TierStatus>& status, int tierIndex);
    // SetData leaves the chosen panel as it is, so whoever binds the card has to apply the current
    // one.
    void ShowPanel(Panel panel);
    // Each SetData turns the button on again where the tier allows it, so a caller holding it off
    // must repeat the call after binding.
    void SetSelectButton(bool active);
    void Shutdown() override;

    // The guaranteed rewards of the bound tier. The reference stays valid with the card, but its
    // content changes with the next SetData.
    const std::vector<Serverproto::ItemCountRange>& Rewards() const { return _rewards; }

private:
    void ResetData();
    void SetBattleRestriction();
    void SetRewards();
    void SetStartCost();
    void LoadPreviewEffect(const std::string& path);
    bool IsLocked() const;
    bool MayStart() const;
    bool StartsInFuture() const;

    void BindUnit(const Ref<BattleRestrictionUnitListItem>& row, int index);
    void BindSpell(const Ref<SpellListItem>& row, int index);
    void StartClicked();
    void ChestClicked();

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<PlayerDomainController> _playerDC;
    Ref<UnitSorter> _unitSorter;
    Ref<SpellSorter> _spellSorter;
    Ref<BattleRestrictionUtility> _battleRestrictionUtility;
    Ref<ABadgingController> _badgingController;
    // The effect object now attached to the card, or null while none is loaded.
    Ref<SceneObject> _vfxAsset;
    Ref<SingleAssetRegistry> _vfxAssetRegistry;
    Ref<SingleAssetRegistry> _chestAssetRegistry;
    Ref<SingleAssetRegistry> _costIconRegistry;
    Message<Serverproto::RaidDefinition> _raidDefinition;
    // Null while the card is empty. SetStartCost, SetRewards and SetBattleRestriction read it
    // without a check.
    Message<Serverproto::RaidTier> _raidTier;
    Message<Serverproto::TierStatus> _status;
    int _tierIndex = 0;
    const Gamedata::BattleRestriction* _battleRestriction = nullptr;
    // Pointers to game data definitions that the card does not own, in the order the rows show
    // them.
    std::vector<const Gamedata::Unit*> _allowedUnitDefs;
    std::vector<const Gamedata::Spell*> _allowedSpellDefs;
    // Matched by position to the preview slots, and may be longer than they are.
    std::vector<Serverproto::ItemCountRange> _rewards;
    std::string _chestTitleString;

    SERIALIZED(Ref<SceneObject>, _raidTierContainer);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Graphic>, _coloredPanel);
    SERIALIZED(Ref<Label>, _lockedLabel);
    SERIALIZED(Ref<SceneObject>, _buttonContainer);
    SERIALIZED(Ref<CostButton>, _enterBattleButton);
    SERIALIZED(Ref<SceneObject>, _lockIcon);
    // Optional in the layout, so each use tests it for null.
    SERIALIZED_OPTIONAL(Ref<Badge>, _enterBattleButtonBadge);
    SERIALIZED(Ref<SceneObject>, _infoPanel);
    SERIALIZED(Ref<Label>, _descriptionLabel);
    SERIALIZED(Ref<Label>, _recommendedLabel);
    SERIALIZED(BattleRestrictionUtility::Labels, _restrictionLabels);
    SERIALIZED(std::vector<Ref<SceneObject>>, _restrictionHeaderObjs);
    SERIALIZED(Ref<SceneObject>, _unitsPanel);
    SERIALIZED(Ref<WrappedScrollRect>, _unitsScrollRect);
    SERIALIZED(Ref<SceneObject>, _spellsPanel);
    SERIALIZED(Ref<WrappedScrollRect>, _spellsScrollRect);
    SERIALIZED(Ref<SceneObject>, _rewardsPanel);
    SERIALIZED(Ref<Label>, _rewardsLabel);
    SERIALIZED(std::vector<Ref<InventoryItemListItem>>, _rewardPreviewItems);
    SERIALIZED(Ref<RawImage>, _chestImage);
    SERIALIZED(Ref<Label>, _chestTitle);
    SERIALIZED(Ref<Button>, _chestButton);
};

}  // namespace Taviolo
