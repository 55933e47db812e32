/*
 * Fills one raid tier card from the raid definition and that tier's status, and turns taps on it
 * into dispatched actions. Initialize resolves the services and hooks up the lists and buttons,
 * after which SetData may run again and again as the card is reused for other tiers. Each SetData
 * first clears the previous tier, then sets texts, restriction lists, rewards, preview effect and
 * button state from the stored tier. The click handlers read that same stored state and do no raid
 * work themselves: they send a start, alert or popup action to the dispatch system.
 */
#include "events/raid/tier_select/raid_tier_select_list_item.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "battle/widgets/battle_restriction_unit_list_item.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "events/raid/model/raid_utility.h"
#include "events/raid/tier_select/raid_tier_select_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/loot_table_info_popup_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "units/model/spell_sorter.h"
#include "units/model/unit_sorter.h"
#include "units/widgets/spell_list_item.h"

namespace Taviolo {

REGISTER_TYPE(RaidTierSelectListItem);

// Must run before SetData, which uses the services and registries gathered here. The owner
// identifier goes to the reward slots, while unit and spell rows get this card as their owner.
void RaidTierSelectListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                        Ref<Object> ownerIdentifier) {
    _dependencies = dependencies;
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    _unitSorter = dependencies->Resolve<UnitSorter>();
    _spellSorter = dependencies->Resolve<SpellSorter>();
    _battleRestrictionUtility = dependencies->Resolve<BattleRestrictionUtility>();
    _badgingController = dependencies->Resolve<ABadgingController>();
    // Each picture source has its own registry, so unloading the preview effect in
    // LoadPreviewEffect leaves the chest image and cost icon alone.
    _vfxAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _chestAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _costIconRegistry = dependencies->CreateNewSingleAssetRegistry();

    _unitsScrollRect->Initialize<BattleRestrictionUnitListItem>(
        {this, &RaidTierSelectListItem::BindUnit},
        {this, [this](const Ref<BattleRestrictionUnitListItem>& row) {
             row->Initialize(_dependencies, Ref<Object>(this));
         }});
    _spellsScrollRect->Initialize<SpellListItem>(
        {this, &RaidTierSelectListItem::BindSpell},
        {this, [this](const Ref<SpellListItem>& row) { row->Initialize(_dependencies, Ref<Object>(this)); }});
    _enterBattleButton->Clicked.Add({this, &RaidTierSelectListItem::StartClicked});
    _chestButton->Clicked.Add({this, &RaidTierSelectListItem::ChestClicked});
    // Both the badge and the controller may be missing; Shutdown repeats this test so that
    // registering and unregistering stay paired.
    if (_enterBattleButtonBadge && _badgingController) {
        _badgingController->RegisterBadge(_enterBattleButtonBadge);
    }
    for (const auto& item : _rewardPreviewItems) {
        item->Initialize(dependencies, ownerIdentifier);
    }
    _rewardsLabel->SetText(_lm->Localize("RAID_SELECT_POSSIBLE_REWARDS"));
    ShowPanel(Panel::Info);
}

// Undoes Initialize: listeners and the badge are removed while the members they need are still
// set, and the services are let go last. With the dispatch system null, StartClicked and
// ChestClicked return at once.
void RaidTierSelectListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    _dependencies = nullptr;
    for (const auto& registry : {_vfxAssetRegistry, _chestAssetRegistry, _costIconRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    _vfxAssetRegistry = nullptr;
    _chestAssetRegistry = nullptr;
    _costIconRegistry = nullptr;
    _unitsScrollRect->Shutdown();
    _spellsScrollRect->Shutdown();
    _enterBattleButton->Clicked.RemoveAllOf(this);
    _chestButton->Clicked.RemoveAllOf(this);
    if (_enterBattleButtonBadge && _badgingController) {
        _badgingController->UnregisterBadge(_enterBattleButtonBadge);
    }
    for (const auto& item : _rewardPreviewItems) {
        item->Shutdown();
    }
    ResetData();
    _dispatch = nullptr;
    _gamedataDC = nullptr;
    _playerDC = nullptr;
    _badgingController = nullptr;
}

// Leaves the card empty and hidden. A null tier is the mark of an empty card that the click
// handlers and SetSelectButton test for. The list vectors are cleared here, but the scroll rects
// hear of a new count only in SetBattleRestriction.
void RaidTierSelectListItem::ResetData() {
    ShowsToActOn({}, {});
    _raidTier = nullptr;
    _status = nullptr;
    _battleRestriction = nullptr;
    _allowedUnitDefs.clear();
    _allowedSpellDefs.clear();
    _rewards.clear();
    _raidTierContainer->SetActive(false);
}

// The stored fields are set before the helpers run, because they take no tier argument and read
// the members instead. A null definition or an index outside the tiers leaves the card hidden:
// with three tiers, 0 to 2 are shown and 3 is not.
void RaidTierSelectListItem::SetData(const Message<Serverproto::RaidDefinition>& definition,
                                     const Message<Serverproto::TierStatus>& status, int tierIndex) {
    ResetData();
    if (!definition || tierIndex < 0 || tierIndex >= definition->tiers_size()) {
        return;
    }
    _raidTierContainer->SetActive(true);
    _status = status;
    _tierIndex = tierIndex;
    _raidDefinition = definition;
    _raidTier = Share(definition->tiers(tierIndex));
    // The key joins raid and tier, so tier 2 of raid 7 gives "7:2", and equal tier positions in
    // different raids stay apart.
    ShowsToActOn("raid tier", std::to_string(definition->id()) + ":" + std::to_string(tierIndex));

    _nameLabel->SetText(RaidUtility::TierName(*_lm, *_raidTier, tierIndex));
    const auto localize = [this](const std::string& key) {
        return key.empty() ? std::string() : _lm->Localize(key);
    };
    _descriptionLabel->SetText(localize(_raidTier->short_description()));
    _recommendedLabel->SetText(localize(_raidTier->recommended_description()));
    SetBattleRestriction();
    SetRewards();
    // Resets the button for this tier before SetStartCost narrows it. SetStartCost keeps a button
    // that is already off switched off, so without this a reused card would carry over the last
    // tier's disabled state.
    SetSelectButton(true);
    LoadPreviewEffect(_raidTier->preview_vfx());

    const bool locked = IsLocked();
    _buttonContainer->SetActive(!locked);
    _lockIcon->SetActive(locked);
    _lockedLabel->GetSceneObject()->SetActive(locked);
    _lockedLabel->SetText(locked ? _status->locked_description() : std::string());
    if (_enterBattleButtonBadge) {
        _enterBattleButtonBadge->SetContext(definition->id(), tierIndex);
    }
    SetStartCost();
}

bool RaidTierSelectListItem::IsLocked() const {
    // A tier whose status the server left out is not offered, as if locked, but shows no reason.
    return !_status || _status->is_locked();
}

// The comparison is strict, so a raid whose start equals the synced time counts as begun. Without
// a definition the answer is false.
bool RaidTierSelectListItem::StartsInFuture() const {
    return _raidDefinition &&
           Chronos::FromServerTimestampS(_raidDefinition->start_timestamp()) > Chronos::SyncedRealTimeUtc();
}

bool RaidTierSelectListItem::MayStart() const {
    return RaidUtility::IsClubOfficer(_playerDC->Player()->club_role());
}

// Can only switch the button off, never on, since the current state is part of the condition. The
// player must be a club officer, the tier unlocked and the start time reached. Needs a stored
// tier, and runs after SetSelectButton in SetData.
void RaidTierSelectListItem::SetStartCost() {
    _enterBattleButton->SetInteractable(_enterBattleButton->Interactable() && MayStart() && !IsLocked() &&
                                        !StartsInFuture());
    const uint64_t costId = _raidTier->start_cost_id();
    // A cost id of 0 means no price and skips the lookup. An id this game data does not know ends
    // the same way, with the cost display turned off.
    const Gamedata::InventoryItem* item =
        costId != 0 ? _gamedataDC->GetInventoryItem(costId, false) : nullptr;
    if (item == nullptr) {
        _enterBattleButton->DisableCost();
        return;
    }
    _enterBattleButton->SetAbbreviatedCost(_raidTier->start_cost_count(), costId,
                                           AbbreviationLevel::Thousands);
    AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _costIconRegistry,
                                            _enterBattleButton->CostImage());
}

// A restriction id of 0 gives a null restriction, which is still passed on so that the labels and
// headers are updated for this tier too. The restriction is kept because BindUnit and BindSpell
// judge each row against it.
void RaidTierSelectListItem::SetBattleRestriction() {
    const uint64_t restrictionId = _raidTier->battle_restriction();
    _battleRestriction = restrictionId != 0 ? _gamedataDC->GetBattleRestriction(restrictionId) : nullptr;
    auto [units, spells] = _battleRestrictionUtility->ShowTierRules(
        _restrictionLabels, _restrictionHeaderObjs, _battleRestriction, *_unitSorter, *_spellSorter);
    // The vector is replaced before its count is set, because binding a row looks up its
    // definition in the vector by index.
    _allowedUnitDefs = std::move(units);
    _unitsScrollRect->SetDataCount(static_cast<int>(_allowedUnitDefs.size()));
    _allowedSpellDefs = std::move(spells);
    _spellsScrollRect->SetDataCount(static_cast<int>(_allowedSpellDefs.size()));
}

// Appends to the reward list, so it relies on ResetData having emptied it; otherwise the rewards
// of two tiers would mix. Rewards beyond the number of preview slots are not drawn but stay in the
// list that Rewards() returns.
void RaidTierSelectListItem::SetRewards() {
    for (const Serverproto::ItemCount& reward : _raidTier->guaranteed_rewards()) {
        Serverproto::ItemCountRange range;
        range.set_item_id(reward.item_id());
        // A fixed count becomes a range with equal ends, so 5 turns into 5 to 5. The saturating
        // cast holds a count too large for 32 bits at the maximum instead of letting it wrap to a
        // small number.
        range.set_count_min(Saturating::Cast<uint32_t>(reward.count()));
        range.set_count_max(Saturating::Cast<uint32_t>(reward.count()));
        range.set_guaranteed(true);
        _rewards.push_back(range);
    }
    for (size_t i = 0; i < _rewardPreviewItems.size(); ++i) {
        const Ref<InventoryItemListItem>& slot = _rewardPreviewItems[i];
        // Slots past the last reward are hidden: with two rewards and four slots, slots 2 and 3 go
        // dark.
        if (i >= _rewards.size()) {
            EngineUtil::SetActive(slot, false);
            continue;
        }
        // A reward whose item this game data lacks leaves its slot as it was.
        if (const Gamedata::InventoryItem* item =
                _gamedataDC->GetInventoryItem(_rewards[i].item_id(), false)) {
            EngineUtil::SetActive(slot, true);
            slot->SetItem(item, _rewards[i], AbbreviationLevel::Thousands);
        }
    }
    // A chest without a name of its own borrows the tier's name. The finished title is stored for
    // ChestClicked, which hands it to the popup.
    std::string chestName;
    if (!_raidTier->reward_chest_name().empty()) {
        chestName = _lm->Localize(_raidTier->reward_chest_name());
    } else {
        chestName = RaidUtility::TierName(*_lm, *_raidTier, _tierIndex);
    }
    _chestTitleString = _lm->Localize("RAID_CHEST_SUFFIX", chestName);
    AssetUtil::LoadTextureAssetIntoRawImage(_raidTier->reward_chest_asset(), _chestAssetRegistry,
                                            _chestImage);
}

// Removes the old effect object and unloads its asset before asking for the new one, so a reused
// card does not keep the last tier's effect. An empty path stops there and leaves the card without
// an effect.
void RaidTierSelectListItem::LoadPreviewEffect(const std::string& path) {
    if (_vfxAsset) {
        _vfxAsset->Destroy();
        _vfxAsset = nullptr;
    }
    _vfxAssetRegistry->Unload();
    if (path.empty()) {
        return;
    }
    _vfxAssetRegistry->GetAsset(
        path, false, {this, [this](const Ref<AssetHandle>& handle) {
                          const Ref<SceneObject> effect = handle ? handle->GetAsset<SceneObject>() : nullptr;
                          if (!effect) {
                              return;
                          }
                          _vfxAsset = effect;
                          // Keeping the local transform places the effect relative to the card, at
                          // the offset it was built with, rather than where it stood in the world.
                          effect->GetTransform()->SetParent(GetTransform(), Keep::Local);
                      }});
}

// One comparison per panel leaves exactly the chosen one active, whichever was open before.
void RaidTierSelectListItem::ShowPanel(Panel panel) {
    _infoPanel->SetActive(panel == Panel::Info);
    _unitsPanel->SetActive(panel == Panel::Units);
    _spellsPanel->SetActive(panel == Panel::Spells);
    _rewardsPanel->SetActive(panel == Panel::Rewards);
}

// Asking for an active button is not enough: an empty or locked card stays off. Passing false
// always disables it.
void RaidTierSelectListItem::SetSelectButton(bool active) {
    _enterBattleButton->SetInteractable(active && _raidTier && !IsLocked());
}

// The range check matters because ResetData can empty the vector while the scroll rect still holds
// its earlier count.
void RaidTierSelectListItem::BindUnit(const Ref<BattleRestrictionUnitListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_allowedUnitDefs.size())) {
        return;
    }
    const Gamedata::Unit* definition = _allowedUnitDefs[index];
    row->SetAllowedUnit(*definition, _playerDC->GetUnit(definition->Id()), _battleRestriction);
}

void RaidTierSelectListItem::BindSpell(const Ref<SpellListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_allowedSpellDefs.size())) {
        return;
    }
    const Gamedata::Spell* definition = _allowedSpellDefs[index];
    // An owned spell is shown from the player's copy and checked against the restriction. One the
    // player lacks is shown from its definition and marked ineligible, even though the tier allows
    // it.
    if (const auto owned = _playerDC->GetSpell(definition->Id())) {
        row->SetSpell(owned);
        row->SetEligible(BattleRestrictionEvaluator::IsSpellAllowed(owned, _battleRestriction));
    } else {
        row->SetSpell(definition);
        row->SetEligible(false);
    }
}

// The start time is tested first, so before the start officers and members alike get the waiting
// time. With the start at 14:00 and the synced time at 12:30, the text is built from a span of one
// and a half hours.
void RaidTierSelectListItem::StartClicked() {
    if (!_raidTier || !_dispatch) {
        return;
    }
    if (StartsInFuture()) {
        const DateTime start = Chronos::FromServerTimestampS(_raidDefinition->start_timestamp());
        _dispatch->Dispatch(
            DAlertTextAction{_lm->Localize("EVENT_GROUP_STARTS_IN") + " " +
                             TimeFormatUtil::FormatTimeSpan(start - Chronos::SyncedRealTimeUtc(),
                                                            LocalizationManager::NumberFormatters(), true)});
        return;
    }
    // Role and lock are checked again at the click. An officer on an unlocked tier sends
    // StartRaid; a plain member, or anyone on a locked tier, sends IneligableToStart. Both carry
    // the tier index.
    const bool eligible = MayStart() && !IsLocked();
    _dispatch->Dispatch(DRaidTierSelectViewAction{eligible
                                                      ? DRaidTierSelectViewAction::Type::StartRaid
                                                      : DRaidTierSelectViewAction::Type::IneligableToStart,
                                                  _tierIndex});
}

// Opens the loot popup for the stored tier. It does not look at role, lock or start time, so the
// chest can be inspected on a tier that cannot be started.
void RaidTierSelectListItem::ChestClicked() {
    if (!_raidTier || !_dispatch) {
        return;
    }
    _dispatch->Dispatch(DPopupRequestAction{TypeOf<LootTableInfoPopupController>(),
                                            New<LootTableInfoPopupController::ChestInfoContext>(
                                                ShareAll(_raidTier->chest_rewards()), _chestTitleString,
                                                _raidTier->reward_chest_popup_window_asset())});
}

}  // namespace Taviolo
