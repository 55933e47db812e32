/*
 * Adds the arena's stamina cooldown and paid refresh to a squad slot. Initialize gathers the
 * services and starts with the cooldown hidden; SetLtaWorldSlotMarker supplies the effect and
 * offsets that playback and positioning read later. SetLtaData is the way in for new state: it
 * settles the badges and passes a unit that is not free on to UpdateStaminaUi, which picks the
 * timer, the price and the click handler. A click changes nothing in the slot itself; it
 * dispatches an action, and the display follows at the next SetLtaData call.
 */
#include "events/arena/squad/lta_squad_select_unit_slot.h"

#include "engine/scene/transform.h"
#include "events/arena/model/lta_actions.h"
#include "events/arena/model/lta_battle_costs.h"
#include "events/arena/model/lta_char_equalization_utils.h"
#include "events/model/event_domain_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/controls/button_confirmation.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/gem_to_currency_conversion_utility.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(LtaSquadSelectUnitSlot);

void LtaSquadSelectUnitSlot::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                        const SquadSelectScene::WorldSlotMarker& worldSlotMarker, int index,
                                        bool enabled, Gamedata::GameMode gameMode, Action finished) {
    _staminaCostImageRegistry = dependencies->CreateNewSingleAssetRegistry();
    _gameDataDc = dependencies->Resolve<GamedataDomainController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _eventDc = dependencies->Resolve<EventDomainController>();
    _lm = dependencies->LocManager();
    _dispatchSystem = dependencies->DispatchSystem();
    _accountPrefs = dependencies->Resolve<AccountPrefs>();
    // Hidden until SetLtaData has arena data to judge the unit by.
    _staminaCooldownContainer->SetActive(false);
    _refreshStaminaButton->GetSceneObject()->SetActive(false);
    _staminaCooldownTimerLabel = New<TimerLabel>(_staminaCooldownLabel, dependencies);
    // Last: the shared slot may report itself ready before it returns, and the arena's part must be ready
    // then.
    SquadSelectUnitSlot::Initialize(dependencies, worldSlotMarker, index, enabled, gameMode,
                                    std::move(finished));
}

// Call this before SetPositionToMarkerScreenPoint, which reads the bottom right offset stored
// here. The effect is optional on the marker, so the stored reference can be empty.
void LtaSquadSelectUnitSlot::SetLtaWorldSlotMarker(const LtaSquadSelectScene::LtaWorldSlotMarker& marker) {
    _staminaRefreshVfx = marker.StaminaRefreshVfx;
    _bottomRightInfoContainerOffset = marker.BottomRightInfoOffset;
    SetSideInfoContainerOffset(marker.SideInfoOffset);
}

void LtaSquadSelectUnitSlot::SetPositionToMarkerScreenPoint(Vector3 markerScreenPoint) {
    SquadSelectUnitSlot::SetPositionToMarkerScreenPoint(markerScreenPoint);
    // Only the height comes from the marker; x and z start from the container's TemplatePosition.
    // With current.x 100, a marker y of 300 and an OnScreen offset of (20, -40, 0), the container
    // lands at x 120 and y 260.
    const Vector3 current = TemplatePosition(_bottomRightInfoContainer);
    const Vector3 offset = OnScreen(_bottomRightInfoContainerOffset);
    _bottomRightInfoContainer->SetPosition(
        {current.x + offset.x, markerScreenPoint.y + offset.y, current.z + offset.z});
}

// Also the no-refresh marker: a slot that an empty place or a free hero takes next would otherwise keep
// "No refreshes left" of the unit that stood there before.
void LtaSquadSelectUnitSlot::HideStaminaUi() {
    _staminaCooldownContainer->SetActive(false);
    _staminaCooldownTimerLabel->Show(false);
    _refreshStaminaButton->GetSceneObject()->SetActive(false);
    _noStaminaRefreshesContainer->SetActive(false);
}

// A gemRefreshCost of 0 means the refresh is priced in stamina; any other value selects the gem
// price. Every path sets both badges and the stamina part, so nothing shown for an earlier unit
// carries over.
void LtaSquadSelectUnitSlot::SetLtaData(const Message<Serverproto::LimitedTimeArena>& ltaData,
                                        uint64_t staminaRefreshCost, uint64_t gemRefreshCost,
                                        bool isBonusUnit) {
    if (IsEmpty() || !ltaData) {
        HideStaminaUi();
        _isBonusContainer->SetActive(false);
        _equalizationCalloutContainer->SetActive(false);
        return;
    }
    _isBonusContainer->SetActive(isBonusUnit);
    // The player may not own the unit; the null test then hides the callout and keeps *owned from
    // being evaluated.
    const Message<Serverproto::Unit> owned = _playerDc->GetUnit(UnitId());
    _equalizationCalloutContainer->SetActive(
        owned && LtaCharEqualizationUtils::GetDoesUnitMeetCriteria(
                     *_gameDataDc, ltaData->character_equalize_criteria(), *owned));
    // Comes after the badges, so a free unit loses only the stamina part and can still show its
    // bonus and equalization marks.
    if (_eventDc->GetIsUnitFreeForLtaBattle(ltaData->definition_id(), UnitId())) {
        HideStaminaUi();
        return;
    }
    UpdateStaminaUi(ltaData, staminaRefreshCost, gemRefreshCost);
}

void LtaSquadSelectUnitSlot::UpdateStaminaUi(const Message<Serverproto::LimitedTimeArena>& ltaData,
                                             uint64_t staminaRefreshCost, uint64_t gemRefreshCost) {
    const Serverproto::LimitedTimeArena& arena = *ltaData;
    const uint64_t arenaId = arena.definition_id();
    const uint64_t unitId = UnitId();
    // Runs before any return: a handler left from the last call would make one click dispatch
    // twice, or carry an outdated price.
    _refreshStaminaButton->Clicked.RemoveAllOf(this);
    if (_eventDc->GetUnitIsRefreshedForLtaBattle(arenaId, unitId) ||
        _eventDc->GetIsUnitFreeForLtaBattle(arenaId, unitId) ||
        !LtaBattleCosts::IsOnCooldown(*_eventDc, arenaId, unitId)) {
        HideStaminaUi();
        return;
    }
    _staminaCooldownTimerLabel->SetExpireTimeUtc(
        Chronos::FromServerTimestampS(_eventDc->GetUnitCooldownForLtaBattle(arenaId, unitId)));
    _staminaCooldownTimerLabel->Show(true);
    _staminaCooldownContainer->SetActive(true);

    // The timer stays visible in this case, since the cooldown still runs; the marker takes the
    // place of the count and the button.
    if (!_eventDc->GetCanUnitBeRefreshedForLtaBattle(arenaId, unitId)) {
        _refreshStaminaButton->GetSceneObject()->SetActive(false);
        _staminaRefreshCountLabel->GetSceneObject()->SetActive(false);
        _noStaminaRefreshesContainer->SetActive(true);
        return;
    }
    // The second number is how many stamina costs the arena lists: with three entries and a
    // current count of 1, the text receives 1 and 3.
    _staminaRefreshCountLabel->SetText(_lm->Localize("LTA_REFRESH_COUNT",
                                                     _eventDc->GetCurrentUnitRefreshCount(arenaId, unitId),
                                                     arena.stamina_data().stamina_cost_size()));
    _staminaRefreshCountLabel->GetSceneObject()->SetActive(true);
    _refreshStaminaButton->GetSceneObject()->SetActive(true);
    _noStaminaRefreshesContainer->SetActive(false);

    const uint64_t staminaItemId = arena.stamina_data().stamina_item_id();
    if (gemRefreshCost != 0) {
        if (GemToCurrencyConversionUtility::GetCanConvert(
                _gameDataDc->GetConstants(), _gameDataDc->GetInventoryItem(staminaItemId, false))) {
            // Works out the stamina still lacking. With a cost of 50, owning 30 leaves 20 missing
            // and owning 80 leaves 0. A negative count is raised to 0 before the cast, which would
            // otherwise turn it into a huge unsigned number, and the min keeps the subtraction
            // from wrapping when the player owns more than the cost.
            const int64_t owned = _playerDc->GetItemCount(staminaItemId);
            const uint64_t spendable = static_cast<uint64_t>(std::max<int64_t>(owned, 0));
            const uint64_t missing = staminaRefreshCost - std::min(staminaRefreshCost, spendable);
            if (const auto confirmation =
                    _refreshStaminaButton->GetSceneObject()->GetComponent<ButtonConfirmation>()) {
                confirmation->SetEnabled(false);
            }
            const uint64_t gemItemId = LtaBattleCosts::GemItemId(*_gameDataDc);
            _refreshStaminaButton->SetCost(gemRefreshCost, gemItemId);
            LoadCostIcon(_gameDataDc->GetInventoryItem(gemItemId, false));
            // Both amounts are captured by value, so a click reports what was worked out here,
            // even if the item count has changed since. Registering under this is what lets
            // RemoveAllOf find the handler again.
            _refreshStaminaButton->Clicked.Add({this, [this, gemRefreshCost, missing] {
                                                    RefreshCooldownWithGemPurchase(true, gemRefreshCost,
                                                                                   missing);
                                                }});
        } else {
            LogWarning(
                "Player didn't have enough stamina. We tried to find gem conversion, but the data mapping "
                "doesn't exist!");
        }
    } else {
        _refreshStaminaButton->SetCost(staminaRefreshCost, staminaItemId);
        LoadCostIcon(_gameDataDc->GetInventoryItem(staminaItemId, false));
        // This handler carries no amounts, because its action names only the unit.
        _refreshStaminaButton->Clicked.Add(
            {this, &LtaSquadSelectUnitSlot::RefreshCooldownWithStaminaPurchase});
    }

    // No refresh is sold while the arena is closed; the ends of a window count as closed.
    const DateTime now = Chronos::SyncedRealTimeUtc();
    // Tested last because it overrides everything set up above, the timer included. It is
    // evaluated when SetLtaData gets this far, not on each tick.
    for (const auto& window : arena.closed_times()) {
        if (Chronos::FromServerTimestampS(window.closed_start_time()) <= now &&
            now <= Chronos::FromServerTimestampS(window.closed_end_time())) {
            HideStaminaUi();
            return;
        }
    }
}

void LtaSquadSelectUnitSlot::LoadCostIcon(const Gamedata::InventoryItem* item) {
    // A null item is not dereferenced; the loader receives an empty path instead.
    AssetUtil::LoadTextureAssetIntoRawImage(item != nullptr ? Str(item->Icon()) : std::string_view(),
                                            _staminaCostImageRegistry, _refreshStaminaButton->CostImage());
}

void LtaSquadSelectUnitSlot::PlayStaminaRefreshVfx() {
    if (!_staminaRefreshVfx) {
        return;
    }
    // Clearing removes particles still alive from an earlier run, so that two refreshes in quick
    // succession do not overlap.
    _staminaRefreshVfx->Stop(ParticleSystem::StopMode::Clear);
    _staminaRefreshVfx->Play();
}

void LtaSquadSelectUnitSlot::RefreshCooldownWithStaminaPurchase() {
    _dispatchSystem->Dispatch(DLtaSquadSelectUnitSlotAction{
        .ActionType = DLtaSquadSelectUnitSlotAction::Type::StaminaRefresh,
        .RefreshContext = {.UnitIds = {UnitId()}, .Origin = LtaUnitsRefreshContext::RefreshOrigin::Unit}});
}

void LtaSquadSelectUnitSlot::RefreshCooldownWithGemPurchase(bool firstTimeGemPurchase,
                                                            uint64_t gemPurchaseCount,
                                                            uint64_t staminaRequiredCount) {
    // StaminaRequiredCount is the shortfall, not the full price: for a cost of 50 with 30 owned it
    // is 20, while GemPurchaseCount is the gem price shown on the button.
    _dispatchSystem->Dispatch(DLtaSquadSelectUnitSlotAction{
        .ActionType = DLtaSquadSelectUnitSlotAction::Type::PurchaseStaminaWithGems,
        .RefreshContext = {.UnitIds = {UnitId()}, .Origin = LtaUnitsRefreshContext::RefreshOrigin::Unit},
        .PurchaseStaminaWithGemsAttemptContext =
            LtaStaminaPurchaseWithGemsAttemptContext{.FirstTimeStaminaWithGemPurchase = firstTimeGemPurchase,
                                                     .GemPurchaseCount = gemPurchaseCount,
                                                     .StaminaRequiredCount = staminaRequiredCount}});
}

void LtaSquadSelectUnitSlot::Shutdown() {
    SquadSelectUnitSlot::Shutdown();
    // The registry exists only once Initialize has run, hence the test.
    if (_staminaCostImageRegistry) {
        _staminaCostImageRegistry->Unload();
    }
    // The handlers hold a plain pointer to this slot, so they must not outlive it on the button.
    _refreshStaminaButton->Clicked.RemoveAllOf(this);
}

void LtaSquadSelectUnitSlot::TickUpdate() {
    SquadSelectUnitSlot::TickUpdate();
    // The timer label is created in Initialize; a tick before that finds it null and skips it.
    if (_staminaCooldownTimerLabel) {
        _staminaCooldownTimerLabel->TickUpdate();
    }
}

}  // namespace Taviolo
