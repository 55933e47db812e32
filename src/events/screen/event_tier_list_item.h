/*
 * Declares a list row that can present two kinds of data, chosen by which SetData overload the
 * list's bind callback calls. A row is initialized once with its dependencies and its owning list,
 * then bound again as often as the list needs, with ShowPanel called after the data so that it
 * matches the panel chosen for the whole list. The bound messages, the restriction found for them
 * and the adjusted rewards are kept as fields, which the private set-up and click methods share.
 * The serialized fields at the end are the widgets and star styles the row works on.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/services/battle_restriction_utility.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "events/model/event_contexts.h"
#include "events/model/event_utility.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/controls/lockable_feature.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
// A forward declaration is enough here because the header only names the type inside Ref. A source
// file that calls into it has to include its full header.
class SingleAssetRegistry;
}

namespace Taviolo {

// These too appear only as Ref arguments here, which keeps the headers of the battle, player and
// inventory code out of every file that includes this one.
class BattleRestrictionUnitListItem;
class CostController;
class EventModel;
class EventTierRewardChestModel;
class GamedataDomainController;
class InventoryItemListItem;
class PlayerDomainController;
class SpellListItem;
class SpellSorter;
class UnitSorter;

/// One row of the selected event's tiers: a battle tier with its restriction, units, spells, rewards and
/// buttons, or the reward chest that follows a tier. It explains by an alert why a button cannot be used.
class EventTierListItem final : public WrappedScrollRectListItem {
public:
    using Panel = EventTierPanel;

    // The event view passes its tier list as `scrollListOwnerIdentifier` and later compares it
    // with the owner carried by an item tap. A row given another owner would have its item taps
    // ignored there.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> scrollListOwnerIdentifier,
                    const std::string& previewTextKey);
    /// `progress` and `eventStatus` may be null.
    void SetData(const Ref<EventModel>& eventData, const Message<Serverproto::EventTier>& eventTier,
                 const Message<Serverproto::EventProgress>& progress,
                 const Message<Serverproto::EventStatus>& eventStatus);
    // The chest's state is worked out by the caller and passed in, so a later change of state
    // shows only after the row is bound again.
    void SetData(const Ref<EventTierRewardChestModel>& chestData, EventRewardChestState chestState);
    // The event view calls this when a row is created, after each bind, and on its existing rows
    // when another panel is chosen.
    void ShowPanel(Panel panel);
    void TickUpdate() override;
    void Shutdown() override;
    // `pointAtId` is the third part of the view's colon-separated id, so for "*event_tier:2:abc"
    // the row receives "abc".
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId);

    /// The stars drawn filled.
    int FilledStarCount() const;

    /// The rewards shown, after the player's persistent rewards have been taken into account.
    const std::vector<Serverproto::ItemCountRange>& Rewards() const { return _rewards; }

    /// What a persistent reward still gives of a range, or none when it gives nothing more.
    static std::optional<Serverproto::ItemCountRange> ApplyPersistentReward(
        Serverproto::ItemCountRange range, const Serverproto::EventStatus* status, uint64_t tierIndex);

private:
    void ResetData();
    void SetBattleRestriction();
    void SetEntryCost(uint64_t entryCostItemId, uint64_t entryCostAmount);
    void SetProgress();
    void SetRewards();
    void SetEventState();
    bool IsReady() const;

    void BindReward(const Ref<InventoryItemListItem>& row, int index);
    void BindUnit(const Ref<BattleRestrictionUnitListItem>& row, int index);
    void BindSpell(const Ref<SpellListItem>& row, int index);

    void EnterBattleClicked();
    void InstantBattleClicked();
    void ChestClicked();
    void Alert(const char* key);

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<PlayerDomainController> _playerDC;
    Ref<UnitSorter> _unitSorter;
    Ref<SpellSorter> _spellSorter;
    Ref<CostController> _costController;
    Ref<BattleRestrictionUtility> _battleRestrictionUtility;
    Ref<SingleAssetRegistry> _entryCostTextureAssetRegistry;
    Ref<SingleAssetRegistry> _eventChestAssetRegistry;
    Message<Serverproto::Event> _event;
    Message<Serverproto::EventTier> _eventTier;
    Message<Serverproto::EventStatus> _eventStatus;
    Message<Serverproto::EventProgress> _progress;
    // Null stands for no restriction. A plain pointer keeps nothing alive, so the record must
    // outlive its use by the row.
    const Gamedata::BattleRestriction* _battleRestriction = nullptr;
    // This list and the spell list below hold plain pointers as well; clearing them frees no
    // record.
    std::vector<const Gamedata::Unit*> _allowedUnitDefs;
    std::vector<const Gamedata::Spell*> _allowedSpellDefs;
    uint64_t _completionStarCount = 0;
    // Starts true, so a row counts as passing until a restriction has been checked against the
    // player.
    bool _passesBattleRestrictions = true;
    Ref<Object> _scrollListOwnerIdentifier;
    // Rewards() returns this vector by reference. A caller that keeps the reference sees later
    // changes, and its iterators can become invalid when the vector is filled again.
    std::vector<Serverproto::ItemCountRange> _rewards;
    Ref<TimerLabel> _availableInTimerLabel;
    Message<Serverproto::EventRewardChest> _eventRewardChest;

    SERIALIZED(Ref<SceneObject>, _eventTierContainer);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Graphic>, _coloredPanel);
    SERIALIZED(Ref<Label>, _lockedLabel);
    SERIALIZED(Ref<Label>, _lifetimeProgressCompleteLabel);
    SERIALIZED(std::vector<Ref<Image>>, _completionStars);
    SERIALIZED(Ref<Sprite>, _filledStar);
    SERIALIZED(Ref<Sprite>, _emptyStar);
    SERIALIZED(Color, _filledStarColor, Color::White());
    SERIALIZED(Color, _emptyStarColor, Color::White());
    SERIALIZED(Ref<SceneObject>, _buttonContainer);
    SERIALIZED(Ref<CostButton>, _instantBattleButton);
    SERIALIZED(Ref<LockableFeature>, _instantBattleLock);
    SERIALIZED(Ref<CostButton>, _enterBattleButton);
    SERIALIZED(Ref<SceneObject>, _eventInactiveContainer);
    SERIALIZED(Ref<Label>, _availableInPreview);
    SERIALIZED(Ref<Label>, _availableInLabel);
    SERIALIZED(Ref<SceneObject>, _lockIcon);
    SERIALIZED(Ref<SceneObject>, _restrictionsNotMetContainer);
    SERIALIZED(Ref<SceneObject>, _infoPanel);
    SERIALIZED(Ref<ScrollView>, _infoScrollRect);
    SERIALIZED(Ref<Label>, _descriptionLabel);
    SERIALIZED(Ref<Label>, _recommendedLabel);
    SERIALIZED(BattleRestrictionUtility::Labels, _restrictionLabels);
    SERIALIZED(std::vector<Ref<SceneObject>>, _restrictionHeaderObjs);
    SERIALIZED(Ref<SceneObject>, _unitsPanel);
    SERIALIZED(Ref<WrappedScrollRect>, _unitsScrollRect);
    SERIALIZED(Ref<SceneObject>, _spellsPanel);
    SERIALIZED(Ref<WrappedScrollRect>, _spellsScrollRect);
    SERIALIZED(Ref<SceneObject>, _rewardsPanel);
    SERIALIZED(Ref<WrappedScrollRect>, _rewardsScrollRect);
    SERIALIZED(Ref<InventoryItemListItem>, _singleWideRewardItem);
    SERIALIZED(Ref<SceneObject>, _chestContainer);
    SERIALIZED(Ref<Label>, _chestLabel);
    SERIALIZED(Ref<Button>, _chestButtonLarge);
    SERIALIZED(Ref<Button>, _chestButtonSmall);
    SERIALIZED(Ref<SceneObject>, _chestLockedRoot);
    SERIALIZED(Ref<SceneObject>, _chestClaimableRoot);
    SERIALIZED(Ref<SceneObject>, _chestClaimedRoot);
};

}  // namespace Taviolo
