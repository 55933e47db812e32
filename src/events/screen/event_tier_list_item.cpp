/*
 * Fills and drives one reusable row that stands either for a tier of an event or for a reward
 * chest. Initialize wires up services, inner lists and buttons; each SetData overload then starts
 * from ResetData, and whether it sets _eventTier or _eventRewardChest decides which ticks and
 * clicks have an effect. For a tier the helpers run in a fixed order, because later ones read the
 * restriction result and the star count that earlier ones store. TickUpdate judges the battle
 * buttons again as time passes. Clicks leave the row as dispatched actions or alert texts.
 */
#include "events/screen/event_tier_list_item.h"

#include <algorithm>

#include "app/kit/localization_keys.h"
#include "app/services/feature_lock_controller.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "battle/widgets/battle_restriction_unit_list_item.h"
#include "events/model/event_actions.h"
#include "events/model/event_extensions.h"
#include "events/model/event_model.h"
#include "events/screen/event_screen_actions.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "units/model/spell_sorter.h"
#include "units/model/unit_sorter.h"
#include "units/widgets/spell_list_item.h"

namespace Taviolo {

REGISTER_TYPE(EventTierListItem);

namespace {
/// The stars that a tier needs before it can be won at once.
constexpr uint64_t INSTANT_BATTLE_MIN_STARS = 3;
}  // namespace

// Must run before either SetData, which relies on the services, the timer label and the inner
// lists made ready here. Every handler registered here has its counterpart in Shutdown, so a new
// one needs a line in both.
void EventTierListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                   Ref<Object> scrollListOwnerIdentifier, const std::string& previewTextKey) {
    _dependencies = dependencies;
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    _unitSorter = dependencies->Resolve<UnitSorter>();
    _spellSorter = dependencies->Resolve<SpellSorter>();
    _costController = dependencies->Resolve<CostController>();
    _battleRestrictionUtility = dependencies->Resolve<BattleRestrictionUtility>();
    _entryCostTextureAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _eventChestAssetRegistry = dependencies->CreateNewSingleAssetRegistry();

    const auto featureLocks = dependencies->Resolve<FeatureLockController>();
    // The lock belongs to the row and not to the tier: it is set here and no SetData touches it.
    _instantBattleLock->SetUnlocked(
        featureLocks->IsUnlocked(FeatureLockController::Feature::InstantBattle, false));

    // The parameter is moved from here on, so the code below has to read the field instead.
    _scrollListOwnerIdentifier = std::move(scrollListOwnerIdentifier);
    _availableInTimerLabel = New<TimerLabel>(_availableInLabel, _lm);
    _availableInPreview->SetText(_lm->Localize(previewTextKey));

    // The callbacks capture this and read the fields when they run, so _dependencies and the owner
    // identifier must be set before any inner row is created.
    _unitsScrollRect->Initialize<BattleRestrictionUnitListItem>(
        {this, &EventTierListItem::BindUnit}, {this, [this](const Ref<BattleRestrictionUnitListItem>& row) {
                                                   row->Initialize(_dependencies, Ref<Object>(this));
                                               }});
    _spellsScrollRect->Initialize<SpellListItem>(
        {this, &EventTierListItem::BindSpell},
        {this, [this](const Ref<SpellListItem>& row) { row->Initialize(_dependencies, Ref<Object>(this)); }});
    _rewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, &EventTierListItem::BindReward}, {this, [this](const Ref<InventoryItemListItem>& row) {
                                                     row->Initialize(_dependencies,
                                                                     _scrollListOwnerIdentifier);
                                                 }});
    _singleWideRewardItem->Initialize(dependencies, _scrollListOwnerIdentifier);
    _singleWideRewardItem->SetUseWideIcon(true);

    // The battle buttons get their click handlers through the cost controller, while the chest
    // buttons are wired directly. Shutdown has to undo each in its own way.
    _costController->Register(_instantBattleButton, {this, &EventTierListItem::InstantBattleClicked});
    _costController->Register(_enterBattleButton, {this, &EventTierListItem::EnterBattleClicked});
    _chestButtonLarge->Clicked.Add({this, &EventTierListItem::ChestClicked});
    _chestButtonSmall->Clicked.Add({this, &EventTierListItem::ChestClicked});
    ShowPanel(Panel::Info);
}

void EventTierListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    // The controller is null if Initialize has not run or an earlier Shutdown has cleared it.
    if (_costController) {
        _costController->Unregister(_instantBattleButton);
        _costController->Unregister(_enterBattleButton);
    }
    // Unload before the references are dropped below, since the row could not reach the registries
    // afterwards.
    for (const auto& registry : {_entryCostTextureAssetRegistry, _eventChestAssetRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    _entryCostTextureAssetRegistry = nullptr;
    _eventChestAssetRegistry = nullptr;
    _unitsScrollRect->Shutdown();
    _spellsScrollRect->Shutdown();
    _rewardsScrollRect->Shutdown();
    _singleWideRewardItem->Shutdown();
    _chestButtonLarge->Clicked.RemoveAllOf(this);
    _chestButtonSmall->Clicked.RemoveAllOf(this);
    // Drops the bound tier or chest, so that a late tick or click finds nothing to act on once the
    // services below are null.
    ResetData();
    _dispatch = nullptr;
    _gamedataDC = nullptr;
    _playerDC = nullptr;
    _costController = nullptr;
}

// Brings the row back to a neutral state before each binding and at shutdown. A new field that
// depends on the bound data must be cleared here, or a reused row carries it over from the
// previous tier or chest.
void EventTierListItem::ResetData() {
    ShowsToActOn({}, {});
    _eventRewardChest = nullptr;
    _event = nullptr;
    // Null here is what marks the row as not showing a tier: TickUpdate and both battle click
    // handlers return early on it.
    _eventTier = nullptr;
    _eventStatus = nullptr;
    _progress = nullptr;
    _battleRestriction = nullptr;
    _allowedUnitDefs.clear();
    _allowedSpellDefs.clear();
    _completionStarCount = 0;
    // Starts as true so that nothing counts as restricted until SetBattleRestriction has judged a
    // tier.
    _passesBattleRestrictions = true;
    _rewards.clear();
    _eventTierContainer->SetActive(false);
    _chestContainer->SetActive(false);
    _infoScrollRect->SetNormalizedPosition(Axis::Vertical, 1.0f);
}

// Binds the row to a tier. The event data and the tier are dereferenced and must not be null. A
// null progress means that the tier is not open yet, and a null status keeps both battle buttons
// disabled from the next tick on.
void EventTierListItem::SetData(const Ref<EventModel>& eventData,
                                const Message<Serverproto::EventTier>& eventTier,
                                const Message<Serverproto::EventProgress>& progress,
                                const Message<Serverproto::EventStatus>& eventStatus) {
    ResetData();
    _eventTierContainer->SetActive(true);
    _event = eventData->Event();
    _eventStatus = eventStatus;
    _progress = progress;
    _eventTier = eventTier;
    // The id joins the event content id and the tier index, so tier 3 of event 42 becomes "42:3".
    // The tier index alone would be the same across events.
    ShowsToActOn("tier", std::to_string(eventTier->id().event_content_id()) + ":" +
                             std::to_string(eventTier->id().tier_index()));
    const Serverproto::BattleNode& node = eventTier->battle_node();
    // An empty key gives an empty text without a lookup, so an optional name or description simply
    // stays blank.
    const auto localize = [this](const std::string& key) {
        return key.empty() ? std::string() : _lm->Localize(key);
    };
    _nameLabel->SetText(localize(node.name()));
    _descriptionLabel->SetText(localize(node.description()));
    _recommendedLabel->SetText(localize(node.recommended_description()));
    _availableInTimerLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(_event->begin_timestamp()));
    _availableInTimerLabel->TickUpdate();
    // A lifetime progress event does not show the instant battle button, even if it allows instant
    // battles.
    EngineUtil::SetActive(_instantBattleButton,
                          !_event->lifetime_progress_event() && _event->allow_instant_battle());
    // The order matters: SetProgress reads the restriction result, SetRewards reads the star count
    // from SetProgress, and SetEventState reads both. Run earlier, they would work with the
    // defaults left by ResetData.
    SetBattleRestriction();
    SetEntryCost(node.entry_cost_id(), node.entry_cost_count());
    SetProgress();
    SetRewards();
    SetEventState();
    _coloredPanel->SetColor(eventData->PanelColor);
}

// Binds the row to a chest. As _eventTier stays null after ResetData, ticks do no tier work and
// the battle handlers do nothing.
void EventTierListItem::SetData(const Ref<EventTierRewardChestModel>& chestData,
                                EventRewardChestState chestState) {
    ResetData();
    _chestContainer->SetActive(true);
    _eventRewardChest = chestData->RewardChest;
    _chestLabel->SetText(_lm->Localize(_eventRewardChest->name()));
    _chestLockedRoot->SetActive(chestState == EventRewardChestState::Locked);
    _chestClaimableRoot->SetActive(chestState == EventRewardChestState::Claimable);
    _chestClaimedRoot->SetActive(chestState == EventRewardChestState::Claimed);
    // Only a chest that can be claimed offers to be opened; a tap on a locked one still shows what it holds.
    _chestButtonSmall->SetInteractable(chestState == EventRewardChestState::Claimable);
    _coloredPanel->SetColor(chestData->PanelColor);
}

// Compares each panel with the requested one, so opening one closes the others. A new panel needs
// its own line here, or it would stay as it was.
void EventTierListItem::ShowPanel(Panel panel) {
    _infoPanel->SetActive(panel == Panel::Info);
    _unitsPanel->SetActive(panel == Panel::Units);
    _spellsPanel->SetActive(panel == Panel::Spells);
    _rewardsPanel->SetActive(panel == Panel::Rewards);
}

void EventTierListItem::SetBattleRestriction() {
    const uint64_t restrictionId = _eventTier->battle_node().battle_restriction();
    // An id of 0 means that the tier has no restriction. The null is passed on as it is to the
    // evaluator, the rules display and the row binders.
    _battleRestriction = restrictionId != 0 ? _gamedataDC->GetBattleRestriction(restrictionId) : nullptr;
    _passesBattleRestrictions = BattleRestrictionEvaluator::PlayerInventoryPassesRestriction(
        _playerDC->GetUnitInventory(), _playerDC->GetSpellInventory(), _battleRestriction);
    auto [units, spells] = _battleRestrictionUtility->ShowTierRules(
        _restrictionLabels, _restrictionHeaderObjs, _battleRestriction, *_unitSorter, *_spellSorter);
    // The list is stored before its count is set, because BindUnit looks up its entries by index
    // in this field. The spells below follow the same order.
    _allowedUnitDefs = std::move(units);
    _unitsScrollRect->SetDataCount(static_cast<int>(_allowedUnitDefs.size()));
    _allowedSpellDefs = std::move(spells);
    _spellsScrollRect->SetDataCount(static_cast<int>(_allowedSpellDefs.size()));
}

void EventTierListItem::SetEntryCost(uint64_t entryCostItemId, uint64_t entryCostAmount) {
    const Gamedata::InventoryItem* item =
        entryCostItemId != 0 ? _gamedataDC->GetInventoryItem(entryCostItemId) : nullptr;
    // An item id of 0, or one that the game data does not know, makes the battle free whatever the
    // amount says: an amount of 6 is shown as 6 with a known item and as 0 without one.
    const uint64_t cost = item != nullptr ? entryCostAmount : 0;
    _instantBattleButton->SetCost(cost, entryCostItemId);
    _enterBattleButton->SetCost(cost, entryCostItemId);
    // The icon is loaded only for a real cost; the item pointer is sure to be set here, since a
    // cost other than 0 requires it.
    if (cost != 0) {
        AssetUtil::LoadTextureAssetIntoRawImages(
            Str(item->Icon()), _entryCostTextureAssetRegistry, 1.0f,
            {_instantBattleButton->CostImage(), _enterBattleButton->CostImage()});
    }
}

// Counts the stars as drawn and not as stored, so a star count of 5 on a row with three star
// images gives 3. ResetData clears the stored count without redrawing, so the result fits the
// bound tier only after SetProgress.
int EventTierListItem::FilledStarCount() const {
    int filled = 0;
    for (const auto& star : _completionStars) {
        filled += star->GetSprite() == _filledStar ? 1 : 0;
    }
    return filled;
}

void EventTierListItem::SetProgress() {
    // No progress counts as zero stars. The two cases are still told apart elsewhere through
    // _progress itself: an open tier without a win has progress and no stars.
    _completionStarCount = _progress ? _progress->star_count() : 0;
    for (size_t i = 0; i < _completionStars.size(); ++i) {
        // With a count of 2 and three images, indexes 0 and 1 are filled and index 2 is empty.
        const bool filled = i < _completionStarCount;
        _completionStars[i]->SetSprite(filled ? _filledStar : _emptyStar);
        _completionStars[i]->SetColor(filled ? _filledStarColor : _emptyStarColor);
    }
    // This is only the first value: TickUpdate sets it again and also asks for a status, remaining
    // battles and a finished cooldown.
    _instantBattleButton->SetInteractable(_passesBattleRestrictions &&
                                          _completionStarCount >= INSTANT_BATTLE_MIN_STARS);
    // Only the text is chosen here; SetEventState shows the label, and does so only for a tier
    // without progress in an event that has begun.
    if (!_progress) {
        // A tier that the content locks without saying why says at least that it is not open, where its row
        // would stand without a word and without a button.
        _lockedLabel->SetText(
            _event->require_previous_tier_completion()
                ? _lm->Localize("EVENT_TIER_REQUIRES_PREVIOUS_TIER")
                : _lm->Localize(LocalizationKeys::LockedReason(_eventTier->battle_node().locked_key())));
    }
}

// Narrows a reward range to what the player can still get of a capped reward, and returns nothing
// if a used-up reward should not be listed. The range is taken by value, so the caller's record
// stays unchanged. Without a status, a persistent tag or a matching record, it comes back as it
// was.
std::optional<Serverproto::ItemCountRange> EventTierListItem::ApplyPersistentReward(
    Serverproto::ItemCountRange range, const Serverproto::EventStatus* status, uint64_t tierIndex) {
    const bool persistentGoal = range.loot_tag() == Serverproto::PERSISTENT_GOAL;
    const bool persistentLoot = range.loot_tag() == Serverproto::PERSISTENT_LOOT;
    if (status == nullptr || (!persistentGoal && !persistentLoot)) {
        return range;
    }
    const Serverproto::PersistentRewards* record = nullptr;
    for (const auto& reward : status->persistent_rewards()) {
        // The same item can be capped separately in several tiers, so both the item and the tier
        // index have to match.
        if (reward.item_id() == range.item_id() && reward.tier_index() == tierIndex) {
            record = &reward;
            break;
        }
    }
    if (record == nullptr) {
        return range;
    }
    // A count past the goal leaves nothing to give, where the difference would wrap round.
    const uint64_t remaining = record->goal() - std::min(record->goal(), record->reward_count());
    // Clamped before narrowing to 32 bits: a remainder of 5,000,000,000 becomes 4,294,967,295,
    // where a bare cast would wrap to 705,032,704.
    const auto bound = static_cast<uint32_t>(std::min<uint64_t>(remaining, UINT32_MAX));
    // A persistent goal shows exactly what is left: with a goal of 10 and a count of 4 it reads 6
    // to 6. Once reached it stays listed as 0 to 0, and BindReward marks it as completed.
    if (persistentGoal) {
        range.set_count_min(bound);
        range.set_count_max(bound);
        return range;
    }
    // Only persistent loot gets this far. Unlike a goal, it disappears from the list once its cap
    // is used up.
    if (record->reward_count() >= record->goal()) {
        return std::nullopt;
    }
    // With 6 left, a range of 8 to 10 becomes 6 to 6, a range of 2 to 8 becomes 2 to 6, and a
    // range of 1 to 3 stays as it is.
    if (remaining <= range.count_min()) {
        range.set_count_min(bound);
        range.set_count_max(bound);
    } else if (remaining <= range.count_max()) {
        range.set_count_max(bound);
    }
    return range;
}

// Builds _rewards from the tier's possible rewards, then shows them either as one wide item or as
// a sorted list. Needs the star count from SetProgress and the status from SetData.
void EventTierListItem::SetRewards() {
    _rewards.clear();
    const auto& ranges = _eventTier->battle_node().possible_reward_ranges();
    const uint64_t tierIndex = _eventTier->id().tier_index();
    for (const auto& range : ranges) {
        // One star is enough to count as won, so a first-time reward is gone from the first star
        // on and not only at three.
        if (range.loot_tag() == Serverproto::FIRST_TIME_REWARD && _completionStarCount >= 1) {
            continue;
        }
        // A reward whose item the game data lacks gets no row: a pooled row bound to it would go on showing
        // the reward that it served before, of another tier.
        if (_gamedataDC->GetInventoryItem(range.item_id()) == nullptr) {
            continue;
        }
        // The event's own records keep their bounds: what is shown is worked out afresh at each binding.
        if (auto shown = ApplyPersistentReward(range, _eventStatus.Get(), tierIndex)) {
            _rewards.push_back(*shown);
        }
    }
    // A tier of one reward shows it wide, by the same rules as a list: a first-time reward once won, or a
    // capped one used up, is not offered there either.
    if (ranges.size() == 1 && _rewards.size() == 1) {
        const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(_rewards[0].item_id(), false);
        // Without a wide icon the single reward falls through to the ordinary list below.
        if (item != nullptr && !Str(item->WideIcon()).empty()) {
            _singleWideRewardItem->SetItem(item, _rewards[0], AbbreviationLevel::None);
            _singleWideRewardItem->SetPersistentRewardLabel(false, _rewards[0].loot_tag());
            // Both views are switched in each branch, because a reused row may still show the
            // other one from its last tier.
            EngineUtil::SetActive(_singleWideRewardItem, true);
            _rewardsScrollRect->GetSceneObject()->SetActive(false);
            return;
        }
    }
    // Guaranteed rewards come first, and within each group the loot tag's numeric value decides.
    // The sort is stable, so rewards equal in both keep the order in which the tier lists them.
    std::stable_sort(_rewards.begin(), _rewards.end(), [](const auto& left, const auto& right) {
        if (left.guaranteed() != right.guaranteed()) {
            return left.guaranteed();
        }
        return left.loot_tag() < right.loot_tag();
    });
    // The count is set after sorting, since BindReward reads _rewards by index.
    _rewardsScrollRect->SetDataCount(static_cast<int>(_rewards.size()));
    EngineUtil::SetActive(_singleWideRewardItem, false);
    _rewardsScrollRect->GetSceneObject()->SetActive(true);
}

// Decides which of the inactive notice, locked text, restriction notice, buttons and completion
// label are visible. It runs at binding and again when the start timer expires, so it has to work
// from stored fields alone.
void EventTierListItem::SetEventState() {
    const bool begun = EventExtensions::HasBegun(*_event);
    _eventInactiveContainer->SetActive(!begun);
    // Before the event begins, the inactive notice stands in for the locked text, even if the tier
    // has no progress.
    const bool lockedShown = begun && !_progress;
    _lockedLabel->GetSceneObject()->SetActive(lockedShown);
    _lockIcon->SetActive(!_passesBattleRestrictions ||
                         (_event->require_previous_tier_completion() && !_progress));
    // The locked text takes precedence: a tier that is not open and also fails its restrictions
    // shows only the former.
    const bool restrictionsNotMet =
        EventExtensions::IsActive(*_event) && !_passesBattleRestrictions && !lockedShown;
    _restrictionsNotMetContainer->SetActive(restrictionsNotMet);
    // A lifetime tier can be won once. With progress and 0 stars it offers the buttons, subject to
    // the restrictions; from 1 star on the completion label takes their place.
    if (_event->lifetime_progress_event()) {
        _buttonContainer->SetActive(_progress && _completionStarCount == 0 && begun && !restrictionsNotMet);
        _lifetimeProgressCompleteLabel->GetSceneObject()->SetActive(_progress && _completionStarCount != 0 &&
                                                                    begun);
    } else {
        _buttonContainer->SetActive(begun && _progress && !restrictionsNotMet);
        _lifetimeProgressCompleteLabel->GetSceneObject()->SetActive(false);
    }
}

// Tells whether a battle could start now as far as restrictions, attempts and cooldown go. It does
// not look at progress, because SetEventState hides the buttons of a tier that is not open.
bool EventTierListItem::IsReady() const {
    return _eventStatus && _passesBattleRestrictions && _eventStatus->battles_remaining() != 0 &&
           EventExtensions::HasReached(_eventStatus->next_battle_cooldown_timestamp());
}

void EventTierListItem::TickUpdate() {
    WrappedScrollRectListItem::TickUpdate();
    if (!_eventTier) {
        return;
    }
    // Worked out on each tick because a cooldown ends by the passing of time, without any new data
    // being bound.
    const bool ready = IsReady();
    _enterBattleButton->SetInteractable(ready);
    _instantBattleButton->SetInteractable(ready && _completionStarCount >= INSTANT_BATTLE_MIN_STARS);
    if (!_availableInTimerLabel->HasExpired()) {
        _availableInTimerLabel->TickUpdate();
        // The outer check saw the timer still running, so this is the tick on which the event
        // starts. The state is refreshed once at that point, and later ticks skip the block.
        if (_availableInTimerLabel->HasExpired()) {
            SetEventState();
        }
    }
}

// An index outside the current rewards is ignored, which covers a list row that asks for an entry
// after _rewards has been cleared or has shrunk.
void EventTierListItem::BindReward(const Ref<InventoryItemListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_rewards.size())) {
        return;
    }
    const Serverproto::ItemCountRange& range = _rewards[index];
    const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(range.item_id());
    if (item == nullptr) {
        return;
    }
    row->SetItem(item, range, AbbreviationLevel::Thousands);
    bool completed = false;
    if (_eventStatus) {
        for (const auto& reward : _eventStatus->persistent_rewards()) {
            // Reaching the goal is enough and going past it counts too: with a goal of 10, both 10
            // and 12 are completed.
            if (reward.item_id() == range.item_id() && reward.tier_index() == _eventTier->id().tier_index() &&
                reward.reward_count() >= reward.goal()) {
                completed = true;
            }
        }
    }
    row->SetPersistentRewardLabel(completed, range.loot_tag());
}

// Passes on the definition, the result of looking up the player's own unit and the restriction.
// Unlike BindSpell, it works out no required or allowed state here.
void EventTierListItem::BindUnit(const Ref<BattleRestrictionUnitListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_allowedUnitDefs.size())) {
        return;
    }
    const Gamedata::Unit* definition = _allowedUnitDefs[index];
    row->SetAllowedUnit(*definition, _playerDC->GetUnit(definition->Id()), _battleRestriction);
}

void EventTierListItem::BindSpell(const Ref<SpellListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_allowedSpellDefs.size())) {
        return;
    }
    const Gamedata::Spell* definition = _allowedSpellDefs[index];
    // Stays false without a restriction or a squad requirement; otherwise it is true if the
    // requirement names this spell.
    bool required = false;
    if (_battleRestriction != nullptr) {
        if (const Gamedata::SquadRequirement* requirement = _battleRestriction->SquadRequirement()) {
            required = Lists::Contains(List(requirement->Spells()), definition->Id());
        }
    }
    // An owned spell is judged against the restriction and shown as the player has it. One that is
    // not owned is shown from its definition and is never eligible, though it can still be marked
    // as required.
    if (const auto owned = _playerDC->GetSpell(definition->Id())) {
        const bool allowed = BattleRestrictionEvaluator::IsSpellAllowed(owned, _battleRestriction);
        row->SetRestrictionState(required, allowed);
        row->SetSpell(owned);
        row->SetEligible(allowed);
    } else {
        row->SetRestrictionState(required, false);
        row->SetSpell(definition);
        row->SetEligible(false);
    }
}

void EventTierListItem::Alert(const char* key) {
    _dispatch->Dispatch(DAlertTextAction{_lm->Localize(key)});
}

// Starts the battle, or explains why it cannot start. The button's interactable state comes from
// the last TickUpdate, so the enabled path does not check the conditions again.
void EventTierListItem::EnterBattleClicked() {
    if (!_eventTier) {
        return;
    }
    if (_enterBattleButton->Interactable()) {
        _dispatch->Dispatch(
            DEventTierListItemAction{DEventTierListItemAction::Type::EnterBattle, Share(_eventTier->id())});
        return;
    }
    // The reasons are tried in turn and only the first match is reported: with no battles left and
    // a cooldown running, the player reads only about the attempts. A missing status gives no
    // message.
    if (!_passesBattleRestrictions) {
        Alert("EVENT_TIER_LOCKED_ALERT");
    } else if (!_eventStatus) {
        return;
    } else if (_eventStatus->battles_remaining() == 0) {
        Alert("EVENT_STATUS_NO_MORE_ATTEMPTS");
    } else if (!EventExtensions::HasReached(_eventStatus->next_battle_cooldown_timestamp())) {
        Alert("EVENT_STATUS_ON_COOLDOWN");
    }
}

void EventTierListItem::InstantBattleClicked() {
    if (!_eventTier) {
        return;
    }
    if (_instantBattleButton->Interactable()) {
        _dispatch->Dispatch(
            DEventTierListItemAction{DEventTierListItemAction::Type::InstantBattle, Share(_eventTier->id())});
        return;
    }
    // Stars are checked first, so a tier with 2 stars reports the unmet requirement even if its
    // attempts are used up too.
    if (_completionStarCount < INSTANT_BATTLE_MIN_STARS) {
        Alert("INSTANT_BATTLE_REQUIREMENTS_UNMET");
    } else if (!_eventStatus) {
        return;
    } else if (_eventStatus->battles_remaining() == 0) {
        Alert("EVENT_STATUS_NO_MORE_ATTEMPTS");
    } else if (!EventExtensions::HasReached(_eventStatus->next_battle_cooldown_timestamp())) {
        Alert("EVENT_STATUS_ON_COOLDOWN");
    }
}

// Serves both chest buttons. The chest's state is neither checked nor sent, so the receiver of the
// action has to work it out from the chest itself.
void EventTierListItem::ChestClicked() {
    if (_eventRewardChest) {
        _dispatch->Dispatch(DEventRewardChestAction{_eventRewardChest});
    }
}

// Finds a part of the row by its field name. The strings have to match the ids that callers pass,
// so renaming a field here must keep them in step. An unknown id or an unset component falls back
// to the transform of the whole row.
Ref<RectTransform> EventTierListItem::GetDynamicPointAtObject(std::string_view pointAtId) {
    const std::pair<std::string_view, Ref<Component>> fields[] = {
        {"_nameLabel", _nameLabel},
        {"_enterBattleButton", _enterBattleButton},
        {"_instantBattleButton", _instantBattleButton},
        {"_chestButtonLarge", _chestButtonLarge},
        {"_chestButtonSmall", _chestButtonSmall},
        {"_lockedLabel", _lockedLabel},
    };
    for (const auto& [name, component] : fields) {
        if (name == pointAtId && component) {
            return Cast<RectTransform>(component->GetTransform());
        }
    }
    return Cast<RectTransform>(GetTransform());
}

}  // namespace Taviolo
