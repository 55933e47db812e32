/*
 * Carries a purchase from the tap to its answer and keeps the screen's parts running meanwhile.
 * BeginPurchase asks the guard, then takes the scrim; a refusal goes to the log and the guard, and
 * PurchaseAnswered releases the scrim. The guard, the popup and the view are set up separately,
 * and ticks and shutdown are passed on from here. The model comes from the subclass through
 * Model(), which has to be filled before ShowView hands it to the view.
 */
#include "units/ability_upgrade/ability_upgrade_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "battle/services/battle_buff_icon_pressed_popup_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "home/model/hud_config.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/item_find/item_find_game_state.h"
#include "units/ability_upgrade/ability_upgrade_view.h"
#include "units/services/ability_description_format_util.h"

namespace Taviolo {

// --- Set-up

void AAbilityUpgradeController::InitializeGuard(Action reopen) {
    // The screen shows the player's record; after an upgrade whose answer never came it is read again and the
    // screen opened afresh on it.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this, reopen](const Callback<void(bool)>& finished) {
                         // The flag is raised before reopen runs, because the context made there
                         // may ask IsReopeningUnsure to choose its level.
                         _isReopeningUnsure = true;
                         reopen();
                         finished(true);
                     }});
}

void AAbilityUpgradeController::InitializePopup(Action done) {
    _buffIconPopupController->Initialize(done);
}

void AAbilityUpgradeController::ShowView(int selectedLevelIndex, bool allowUpgrade) {
    _view->SetData(Model(), selectedLevelIndex, allowUpgrade);
    _view->Show(true);
    ShowHud(DHudConfig::Default());
}

void AAbilityUpgradeController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    _guard->Shutdown();
    _buffIconPopupController->Shutdown();
    AFeatureController::Shutdown();
}

void AAbilityUpgradeController::TickUpdate() {
    AFeatureController::TickUpdate();
    _buffIconPopupController->TickUpdate();
    // The view is only set once its loading job calls back, so ticks can come before it exists.
    if (_view) {
        _view->TickUpdate();
    }
}

// --- The model

std::string AAbilityUpgradeController::PreviewText(
    std::string_view key, std::span<const float> values,
    const std::function<std::string(std::string_view)>& invalid) const {
    const std::optional<std::string> preview =
        _abilityDescriptionFormatUtil->FormatPreviewUpgradeDescription(key, values);
    // A failed format is no error for the caller: the key goes through invalid into the log and
    // the text becomes empty, so the level still gets its row.
    if (!preview) {
        LogError(invalid(key));
    }
    return preview.value_or("");
}

// --- Buying

bool AAbilityUpgradeController::BeginPurchase() {
    // The guard is asked before the scrim is taken, so a purchase turned away here leaves no scrim
    // behind. After true the caller has to send its request, as the scrim is lifted by the answer
    // or by Shutdown.
    if (!_guard->IsSure()) {
        return false;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    return true;
}

// Leaves the scrim alone: PurchaseCallbacks registers PurchaseAnswered as the done step, and that
// one releases it.
void AAbilityUpgradeController::PurchaseRefused(const std::string& log, int64_t code) {
    LogError(log);
    _guard->Refused(code);
}

void AAbilityUpgradeController::PurchaseAnswered() {
    _requestScrim.Release();
    HideAllScrims();
}

void AAbilityUpgradeController::SendLevelTelemetry(const std::string& name, const char* event,
                                                   const char* category, std::optional<int64_t> level,
                                                   AnalyticsData data,
                                                   const Serverproto::InventoryDelta& delta) {
    // Both events carry this one id, which ties the items gained and spent to the level bought.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = event,
                                                      .St3 = category,
                                                      .Val = level,
                                                      .Data = std::move(data)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .Name = name, .St3 = category, .Delta = Share(delta)});
}

// --- Stepping and finding

int AAbilityUpgradeController::Stepped(int index, int count,
                                       DAbilityUpgradeViewCycleAction::Direction direction) {
    // Goes round by one step only: with a count of 4, right from 3 gives 4 and so 0, and left from
    // 0 gives -1 and so 3. The count must be at least 1, or a step left returns -1.
    index += direction == DAbilityUpgradeViewCycleAction::Direction::Right ? 1 : -1;
    if (index < 0) {
        return count - 1;
    }
    return index >= count ? 0 : index;
}

void AAbilityUpgradeController::HandleDispatchAction(DAbilityUpgradeViewFindAction action) {
    // With nothing missing for the level, the tap changes no state.
    if (const auto missing = FirstMissingIngredient(*Model(), action.SelectedAbilityLevelIndex, *_playerDC)) {
        EnterState<ItemFindGameState>(New<ItemFindGameState::Context>(*missing));
    }
}

}  // namespace Taviolo
