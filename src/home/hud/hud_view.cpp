/*
 * Runs the top bar, from its configuration to the rewards that fly to it. Configure offers items
 * to a pool of slots in a fixed order, and dispatched actions then refresh counts, caps and bonus
 * marks on the slots in use. The size of _shownItemIds is also the number of used slots at the
 * front of _slots, so the two must change together. A reward flies to the slot that shows its
 * item, or else to a bag that slides in. Loading has to finish before the other methods run,
 * because it creates the pools, the energy items and the bag's sequence.
 */
#include "home/hud/hud_view.h"

#include "app/services/feature_lock_controller.h"
#include "engine/core/lists.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/badges/badging_controller.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/missing_records.h"
#include "net/proto_util.h"
#include "player/model/energy_generate_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/club/model/club_domain_controller.h"

namespace Taviolo {

using ItemType = Gamedata::InventoryItemType;

REGISTER_VIEW(HudView);

// Registers with the dispatch system last, because the handlers use the slots, energy items and
// sequence that are created before it.
void HudView::ViewAssetLoaded() {
    SerializedFields& fields = Fields();
    CreatePools();
    _badgingController->RegisterBadges(fields.Badges);
    // Both `this` and `type` are captured by value, since the lambda's parameters are gone by the
    // time a button is tapped.
    const auto report = [this](const Ref<Button>& button, DHudViewAction::Type type) {
        button->Clicked.Add({this, [this, type] { _dispatchSystem->Dispatch(DHudViewAction{type}); }});
    };
    report(fields.BackButton, DHudViewAction::Type::Back);
    report(fields.HomeButton, DHudViewAction::Type::Home);
    report(fields.SettingsButton, DHudViewAction::Type::Settings);
    CreateBuiltInItems();
    fields.ParticleFlyupCanvasRoot->SetActive(false);

    const Ref<RectTransform> bag = fields.InventoryFlyupTweenRoot;
    // The first, zero-length step puts the bag one bag height away from its resting position, so
    // each run starts from the same place. With the default durations a run takes 0.25 + 1.4 +
    // 0.25 = 1.9 seconds. It is reusable because ShowInventoryTarget restarts the same sequence
    // for later rewards.
    _inventoryFlyupAppearSequence =
        Tweens::Sequence(this)
            ->Reusable()
            ->Append(Tweens::AnchorPosY(bag, bag->Height(), 0))
            ->Append(Tweens::AnchorPosY(bag, 0, fields.InventoryFlyupAppearDuration)->SetEase(Ease::OutCubic))
            ->AppendInterval(fields.InventoryFlyupShowDuration)
            ->Append(Tweens::AnchorPosY(bag, bag->Height(), fields.InventoryFlyupAppearDuration));
    _dispatchSystem->Register(this);
}

// Leaves the dispatch system first, so that no action reaches slots or a sequence that are already
// being torn down.
void HudView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    _flyupIconRegistry->Unload();
    KillTween(_inventoryFlyupAppearSequence);
    // With no ids left, ActiveSlots is an empty span.
    _shownItemIds.clear();
    _badgingController->UnregisterBadges(Fields().Badges);
    for (const Ref<HudItemComponent>& slot : _slots) {
        slot->Shutdown();
    }
}

// Puts the two archetypes themselves in as the first entries and clones them until each pool holds
// MAX_FLYUPS. Both vectors grow by one per pass, so testing the size of one is enough.
void HudView::CreatePools() {
    const Ref<HudItemComponent> slot = Fields().HudItemComponentArchetype;
    const Ref<Transform> flyupRoot = Fields().ParticleFlyup->Root();
    _slots = {slot};
    _flyups = {Fields().ParticleFlyup};
    while (std::ssize(_slots) < MAX_FLYUPS) {
        _slots.push_back(
            slot->GetSceneObject()->Clone(slot->GetTransform()->Parent())->GetComponent<HudItemComponent>());
        // The fly-up's whole root is cloned, not just the component, so the copy's component has
        // to be looked up among the children of the new root.
        _flyups.push_back(
            flyupRoot->GetSceneObject()->Clone(flyupRoot->Parent())->GetComponentInChildren<ParticleFlyup>());
    }
    // The row fills from its far end.
    for (const Ref<HudItemComponent>& each : _slots) {
        each->Initialize(WidgetDependencies());
        // Each slot is moved in front of those before it, which reverses the order: _slots[7] ends
        // up first among the siblings and _slots[0] behind the other slots.
        each->GetTransform()->SetSiblingIndex(0);
    }
}

// The order of these calls is the order of priority. Thirteen items are added but there are only
// eight slots, so if a configuration asks for too many, those added last are the ones left out.
void HudView::CreateBuiltInItems() {
    const Gamedata::CurrencyIds& currencies = _gamedataDC->CurrencyIds();
    const Gamedata::EnergyIds& energies = _gamedataDC->EnergyIds();
    const uint64_t freeGiftId = _gamedataDC->Constants().SocialFriendFreeGift();
    // Without a training table (its id names none, already logged) the bar has no slot for its material.
    const uint64_t trainingMaterialId = OrEmpty(_gamedataDC->GetUnitTrainingTable()).TrainingMaterial();

    // The returned data is the object stored in the list, so the cap set here is seen by Configure
    // too. The two energies get their caps later, in UpdateMaxEnergy.
    AddBuiltInItem(&DHudConfig::SocialFriendFreeGift, freeGiftId, ItemType::Currency, false)->MaxAmount =
        _gamedataDC->GetItemCap(freeGiftId);
    AddBuiltInItem(&DHudConfig::UnitTrainingMaterials, trainingMaterialId, ItemType::UnitTrainingMaterial,
                   true);
    AddBuiltInItem(&DHudConfig::PremiumCurrency, currencies.Premium(), ItemType::Currency, true);
    AddBuiltInItem(&DHudConfig::GrindCurrency, currencies.Grind(), ItemType::Currency, true);
    AddBuiltInItem(&DHudConfig::GrandCampaignCurrency, currencies.GrandCampaign(), ItemType::Currency, false);
    AddBuiltInItem(&DHudConfig::ClubDungeonCurrency, currencies.ClubDungeon(), ItemType::Currency, false);
    AddBuiltInItem(&DHudConfig::ClubCurrency, currencies.Club(), ItemType::Currency, false);
    AddBuiltInItem(&DHudConfig::TowerCurrency, currencies.Tower(), ItemType::Currency, false);
    AddBuiltInItem(&DHudConfig::PvpCurrency, currencies.Pvp(), ItemType::Currency, false);
    AddBuiltInItem(&DHudConfig::ShardShopCurrency, currencies.ShardShop(), ItemType::Currency, false);
    AddBuiltInItem(&DHudConfig::SocialCurrency, currencies.Social(), ItemType::Currency, false);
    // Nor, without an energy's mapping (logged), a slot for that energy.
    _pveEnergy = AddBuiltInItem(&DHudConfig::PveEnergy, OrEmpty(ReportIfMissing(energies.Pve())).ItemId(),
                                ItemType::Energy, true);
    _grandCampaignEnergy =
        AddBuiltInItem(&DHudConfig::GrandCampaignEnergy,
                       OrEmpty(ReportIfMissing(energies.GrandCampaign())).ItemId(), ItemType::Energy, true);
}

// Stores a pointer to the configuration's flag rather than its value, so that one list serves
// every later configuration. The result is shared with _builtInItems, and changes made through it
// affect both.
Ref<HudItemData> HudView::AddBuiltInItem(bool DHudConfig::* flag, uint64_t itemId, ItemType type,
                                         bool canBePurchased) {
    const auto data = New<HudItemData>();
    data->ItemContentId = itemId;
    data->ItemType = type;
    data->CanBePurchased = canBePurchased;
    data->ImageAssetName = Str(OrEmpty(_gamedataDC->GetInventoryItem(itemId)).Icon());
    // The callback holds its own reference to the item data and stores the icon there, not on a
    // slot, because no slot has been assigned to the item yet.
    AssetUtil::LoadTextureWithCallback(data->ImageAssetName, _assetRegistry,
                                       {this, [data](const Ref<Texture>& icon) { data->Image = icon; }});
    _builtInItems.push_back({flag, data});
    return data;
}

// Rebuilds the row from nothing: built-in items first, in list order, then the two custom ones.
// The configuration is const, but its custom items are shared objects, and FillCap may write a cap
// into them.
void HudView::Configure(const DHudConfig& config) {
    const auto setUp = [](const Ref<Button>& button, bool isShown, bool isEnabled) {
        button->GetSceneObject()->SetActive(isShown);
        button->SetInteractable(isEnabled);
    };
    setUp(Fields().BackButton, config.LeftButton == HudLeftButton::Back, config.LeftButtonEnabled);
    setUp(Fields().HomeButton, config.RightButton == HudRightButton::Home, config.RightButtonEnabled);
    setUp(Fields().SettingsButton, config.RightButton == HudRightButton::Settings, config.RightButtonEnabled);

    for (const Ref<HudItemComponent>& slot : _slots) {
        slot->GetSceneObject()->SetActive(false);
        slot->UnloadIconAsset();
    }
    // This must precede the offers. Ids left from the last configuration would be refused as
    // duplicates, and ActiveSlots would start counting beyond the front of the pool.
    _shownItemIds.clear();
    for (const BuiltInItem& item : _builtInItems) {
        // The stored member pointer is applied to this configuration to read the item's own flag.
        if (config.*item.Flag && IsUnlocked(item)) {
            Offer(item.Data);
        }
    }
    for (const Ref<HudItemData>& customItem : {config.CustomItem1, config.CustomItem2}) {
        if (customItem) {
            FillCap(*customItem);
            Offer(customItem);
        }
    }
    // A slot may have shown another item before, so its tally values are reset and do not carry
    // over to the new item's count.
    UpdateAllLabels(false);
    // Reports the items that got a slot, not those requested: locked, repeated and id-less items
    // are not counted, nor are those that found the row full.
    _dispatchSystem->Dispatch(DHudItemsCount{GetHudShownItemsCount()});
}

// Compares object identity, not ids. Either of the two campaigns unlocks the PvE energy, the grand
// campaign energy needs its own feature, and the other built-in items pass without a check.
bool HudView::IsUnlocked(const BuiltInItem& item) const {
    using Feature = Gamedata::LockableFeature;
    if (item.Data == _pveEnergy) {
        return _featureLockController->IsUnlocked(Feature::HeroCampaign) ||
               _featureLockController->IsUnlocked(Feature::VillainCampaign);
    }
    return item.Data != _grandCampaignEnergy || _featureLockController->IsUnlocked(Feature::GrandCampaign);
}

// Keeps a cap that is already set, including one filled in by an earlier Configure. An energy
// whose generated cap is 0 stays at NO_CAP instead of showing a limit of 0.
void HudView::FillCap(HudItemData& customItem) const {
    if (customItem.MaxAmount != HudItemData::NO_CAP) {
        return;
    }
    if (customItem.ItemType != ItemType::Energy) {
        customItem.MaxAmount = _gamedataDC->GetClubItemMaxCount(customItem.ItemContentId);
    } else if (const uint32_t cap = _energyGenerateController->GetGeneratedCap(customItem.ItemContentId)) {
        customItem.MaxAmount = cap;
    }
}

// Gives the item the next free slot, or does nothing if it has no id, is already shown or finds
// the row full. The first offer of an id wins, so a custom item never replaces a built-in one with
// the same id.
void HudView::Offer(const Ref<HudItemData>& data) {
    // An id of 0 names no item: the data gave this slot none to show.
    if (data->ItemContentId == GamedataDomainController::INVALID_CONTENT_ID ||
        _shownItemIds.contains(data->ItemContentId)) {
        return;
    }
    // This also keeps ActiveSlots inside the vector, as its length is the number of ids.
    if (_shownItemIds.size() == _slots.size()) {
        LogWarning("Tried to set active more hud components than allowed");
        return;
    }
    // The insert has to come first, because it lengthens ActiveSlots by one and so makes back()
    // the new slot. With two ids shown, the third insert makes back() refer to _slots[2].
    _shownItemIds.insert(data->ItemContentId);
    ActiveSlots().back()->GetSceneObject()->SetActive(true);
    ActiveSlots().back()->SetData(data);
}

// Searches only the slots in use, since a hidden one may still carry the id of an item from an
// earlier configuration. The result is null when the item is not shown, and callers have to allow
// for that.
Ref<HudItemComponent> HudView::FindActiveSlot(uint64_t itemId) const {
    return Lists::FindOrDefault(ActiveSlots(),
                                [itemId](const auto& slot) { return slot->ItemContentId() == itemId; });
}

// Looks through all built-in items, whether shown or not. Custom items are not consulted.
bool HudView::CanBePurchased(uint64_t itemId) const {
    return Lists::Any(_builtInItems, [itemId](const BuiltInItem& item) {
        return item.Data->ItemContentId == itemId && item.Data->CanBePurchased;
    });
}

// Gives null for an unknown name and also for a known energy that has no slot at the moment.
Ref<RectTransform> HudView::GetDynamicPointAtObject(std::string_view pointAtId) {
    Ref<HudItemComponent> slot;
    if (pointAtId == "*grand_energy_icon") {
        slot = FindActiveSlot(_grandCampaignEnergy->ItemContentId);
    } else if (pointAtId == "*expedition_energy_icon") {
        slot = FindActiveSlot(_gamedataDC->Constants().ExpeditionEnergy());
    }
    return slot ? slot->IconRectTransform() : nullptr;
}

void HudView::PlayTitleAnimations() {
    for (const TitleTween& tween : Fields().TitleTweens) {
        tween.Play();
    }
}

// The tally values are reset first because UpdateMaxEnergy refreshes the labels with tallying
// allowed. Without the reset, the counts could run up from the old record's values.
void HudView::UpdatePlayerData() {
    for (const Ref<HudItemComponent>& slot : _slots) {
        slot->ResetTallyValues();
    }
    UpdateMaxEnergy();
    UpdateBonusEnergyIndicators();
}

// Accepts a null slot, so handlers can pass on the result of FindActiveSlot unchecked. It also
// leaves the label alone while there is no player.
void HudView::UpdateLabel(const Ref<HudItemComponent>& slot) const {
    if (!slot || !_playerDC->Player()) {
        return;
    }
    const uint64_t itemId = slot->ItemContentId();
    // Items held only by the club are counted in the club's inventory, the rest in the player's.
    // An id of 0 is not looked up.
    const bool isClubItem =
        itemId != 0 && OrEmpty(_gamedataDC->GetInventoryItem(itemId)).IsClubInventoryExclusive();
    slot->SetItemCount(isClubItem ? _clubDC->GetItemCount(itemId) : _playerDC->GetItemCount(itemId));
}

void HudView::UpdateAllLabels(bool allowTally) const {
    for (const Ref<HudItemComponent>& slot : ActiveSlots()) {
        if (!allowTally) {
            slot->ResetTallyValues();
        }
        UpdateLabel(slot);
    }
}

// Sets the caps on the shared item data even for an energy that is not shown, so a later Configure
// finds them there.
void HudView::UpdateMaxEnergy() {
    if (!_playerDC->Player()) {
        return;
    }
    for (const Ref<HudItemData>& energy : {_pveEnergy, _grandCampaignEnergy}) {
        energy->MaxAmount = _energyGenerateController->GetGeneratedCap(energy->ItemContentId);
        if (const Ref<HudItemComponent> slot = FindActiveSlot(energy->ItemContentId)) {
            // The slot is given its data again to take over the new cap; the labels follow once
            // both energies are done.
            slot->SetData(energy);
        }
    }
    UpdateAllLabels(true);
}

void HudView::UpdateBonusEnergyIndicators() {
    for (const Ref<HudItemData>& energy : {_pveEnergy, _grandCampaignEnergy}) {
        const uint64_t itemId = energy->ItemContentId;
        if (itemId == GamedataDomainController::INVALID_CONTENT_ID) {
            continue;
        }
        const uint32_t periodS =
            OrEmpty(_gamedataDC->GetEnergyConstantsFromEnergyId(itemId)).GeneratedFrequencySeconds();
        energy->ShowBonus =
            PlayerExtensions::IsEnergyGenerateBonusActive(_playerDC->Record(), itemId, periodS);
    }
    // Runs after both flags are written, so the slots are refreshed once for the two energies.
    for (const Ref<HudItemComponent>& slot : ActiveSlots()) {
        slot->UpdateBonusIndicatorVisibility();
    }
}

// Launches the first idle fly-up towards the item's slot, or towards the bag if no slot shows the
// item. It changes no count; the labels follow from other actions.
void HudView::FlyUp(uint64_t itemId, int64_t count, Vector3 sourceScreenPos) {
    // Only a gain flies: a spent count is refused, and nothing given would fly the last flight's particles.
    if (!ProtoUtil::IsGain(count)) {
        return;
    }
    // The root is off after loading and after StopAllFlyups, so each flight switches it on.
    Fields().ParticleFlyupCanvasRoot->SetActive(true);
    const Ref<ParticleFlyup> flyup =
        Lists::FindOrDefault(_flyups, [](const auto& each) { return !each->IsPlaying(); });
    // With all eight fly-ups in the air, this reward gets no flight.
    if (!flyup) {
        return;
    }
    const Ref<HudItemComponent> slot = FindActiveSlot(itemId);
    const Ref<RectTransform> target = slot ? slot->IconRectTransform() : Fields().InventoryFlyupTarget;
    // Without a slot the texture is cleared, so the flight does not begin with the icon of an
    // earlier reward.
    flyup->SetTexture(slot ? slot->IconTexture() : nullptr);
    // The count is limited before it is narrowed to int: 3,000,000,000 becomes 2,147,483,647
    // rather than an unrelated number.
    flyup->FlyTo(EngineUtil::ToScreenPos(target), sourceScreenPos,
                 static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max())));
    if (!slot) {
        ShowInventoryTarget();
        // An icon slower than its flight is not given to the flight of another item that follows.
        const uint64_t flight = flyup->Flights();
        // Goes through _flyupIconRegistry, which StopAllFlyups and ViewShuttingDown unload; the
        // icons of built-in items are requested through _assetRegistry.
        AssetUtil::LoadTextureWithCallback(Str(OrEmpty(_gamedataDC->GetInventoryItem(itemId)).Icon()),
                                           _flyupIconRegistry,
                                           {flyup, [flyup, flight](const Ref<Texture>& texture) {
                                                if (flyup->Flights() == flight) {
                                                    flyup->SetTexture(texture);
                                                }
                                            }});
    }
}

// Starts the bag if it is idle and leaves it alone while it slides in. Later in the run it goes
// back to the moment of full view, so the new reward gets the whole show time. With the defaults,
// a reward at 0.1 seconds changes nothing, while one at 1.0 seconds returns the sequence to 0.25.
void HudView::ShowInventoryTarget() {
    const float appearS = Fields().InventoryFlyupAppearDuration;
    if (!_inventoryFlyupAppearSequence->IsPlaying()) {
        _inventoryFlyupAppearSequence->Restart();
    } else if (_inventoryFlyupAppearSequence->Elapsed() > appearS) {
        _inventoryFlyupAppearSequence->Seek(appearS);
        _inventoryFlyupAppearSequence->Play();
    }
}

// Needs a loaded view, as the sequence is created in ViewAssetLoaded. Flights are stopped before
// their icons are unloaded, and the rewind keeps the bag from staying halfway in.
void HudView::StopAllFlyups() {
    for (const Ref<ParticleFlyup>& flyup : _flyups) {
        flyup->Stop();
    }
    _flyupIconRegistry->Unload();
    Fields().ParticleFlyupCanvasRoot->SetActive(false);
    _inventoryFlyupAppearSequence->Rewind();
}

void HudView::HandleDispatchAction(DPlayerChangeAction) {
    UpdatePlayerData();
}

// Unlike a player change, this does not reset the tally values first.
void HudView::HandleDispatchAction(DPlayerLevelUpAction) {
    UpdateMaxEnergy();
}

// The delta only tells which items to refresh; the new counts are read from the player or club
// inventory. Items without a slot are skipped by UpdateLabel.
void HudView::HandleDispatchAction(DInventoryDeltaProcessedAction action) {
    for (const Serverproto::InventoryItem& item : action.Delta->items()) {
        UpdateLabel(FindActiveSlot(item.id()));
    }
}

void HudView::HandleDispatchAction(DPlayerEnergyUpdateProcessedAction action) {
    UpdateLabel(FindActiveSlot(action.EnergyItemId));
    UpdateBonusEnergyIndicators();
}

void HudView::HandleDispatchAction(DBonusEnergyGenerateBeginAction) {
    UpdateBonusEnergyIndicators();
}

// Refreshes on regaining focus only; losing it changes nothing.
void HudView::HandleDispatchAction(DApplicationFocusAction action) {
    if (action.Focus) {
        UpdateAllLabels(true);
    }
}

void HudView::HandleDispatchAction(DHudFlyupAction action) {
    FlyUp(action.ItemId, action.ItemCount, EngineUtil::ToScreenPos(action.SourceRect));
}

void HudView::HandleDispatchAction(DHudFlyupPosAction action) {
    FlyUp(action.ItemId, action.ItemCount, action.SourceScreenPos);
}

void HudView::HandleDispatchAction(DHudFlyupStopAction) {
    StopAllFlyups();
}

}  // namespace Taviolo
