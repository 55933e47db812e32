// PlayerDomainController: what the server grants and takes.

#include "engine/core/saturating.h"
#include "gamedata/owned_records.h"
#include "player/model/player_domain_controller.h"
#include "player/model/record_search.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

using namespace RecordSearch;

void PlayerDomainController::HandleDispatchAction(DInventoryDeltaAction action) {
    HandleInventoryDelta(action.Delta);
}

// The order matters: items, units, spells and club trackers are stored before the processed action
// goes out, so its listeners find the inventory up to date. Level-ups come last, and each brings a
// delta of its own that passes through this method again.
void PlayerDomainController::HandleInventoryDelta(const Message<Serverproto::InventoryDelta>& delta) {
    if (!delta || !_player) {
        return;
    }
    // The items are taken as mutable because ApplyItem may set a negative count to 0 in the delta
    // itself, and the processed action then carries the corrected count.
    for (Serverproto::InventoryItem& item : *delta->mutable_items()) {
        ApplyItem(item);
    }
    // As with a whole record, what the game data does not know stays out of the inventory.
    for (const auto& unit : ShareAll(delta->units())) {
        if (Serverproto::BindPartialFields(*unit)) {
            Store(_player->mutable_unit_inventory(), unit, &Serverproto::Unit::definition_id);
        }
    }
    for (const auto& spell : ShareAll(delta->spells())) {
        if (Serverproto::BindPartialFields(*spell)) {
            Store(_player->mutable_spell_inventory(), spell, &Serverproto::Spell::definition_id);
        }
    }
    for (const auto& tracker : ShareAll(delta->club_inventory_item_trackers())) {
        ApplyClubTracker(tracker);
    }
    _dispatchSystem->Dispatch(DInventoryDeltaProcessedAction{delta});

    if (delta->has_player_level_up()) {
        ApplyPlayerLevelUp(Share(delta->player_level_up()));
    }
    if (delta->has_passport_season_level_up()) {
        ApplyPassportLevelUp(Share(delta->passport_season_level_up()));
    }
}

void PlayerDomainController::ApplyItem(Serverproto::InventoryItem& item) {
    if (item.club_exclusive()) {
        return;
    }
    // Id 0 names no item: kept, it would stand in the inventory as a row that nothing can show or spend. An
    // id that the game data does not know is kept as told, for it may be an item of a newer server's data.
    if (item.id() == 0) {
        LogError("InventoryDelta holds an item of id 0, which names no item; it is left out");
        return;
    }
    if (const auto owned = Find(_player->item_inventory(), &Serverproto::InventoryItem::id, item.id())) {
        // The count is a change, not a new total: owning 5 and receiving -2 leaves 3, while owning
        // 1 and receiving -4 gives -3, which becomes 0 with an error logged. The row stays in the
        // inventory at 0, so a row alone does not prove that the player has the item.
        owned->set_count(Saturating::Add<int64_t>(owned->count(), item.count()));
        if (owned->count() < 0) {
            owned->set_count(0);
            LogError("InventoryDelta resulted in negative count for InventoryItem id [{0}]", item.id());
        }
        return;
    }
    // With no row to take from, a negative change still adds the item, at count 0.
    if (item.count() < 0) {
        item.set_count(0);
        LogError("InventoryDelta tried to insert a negative count to inventory for InventoryItem id [{0}]",
                 item.id());
    }
    Serverproto::InventoryItem& added = *_player->add_item_inventory();
    added = item;
    // Only the stored copy loses its tag; the item in the delta keeps it for whoever receives the
    // processed action.
    added.clear_loot_tag();
}

void PlayerDomainController::ApplyClubTracker(const Message<Serverproto::ClubInventoryItemTracker>& tracker) {
    const auto stored = GetClubTracker(tracker->id());
    // Either a later expiration or a higher earned amount is enough. With 30 earned and expiration
    // 1000 stored, 20 at 1000 is ignored, while 0 at 2000 replaces it as the start of a new
    // period.
    const bool isNews =
        !stored ||
        stored->personal_daily_limited_amount_expiration_timestamp() <
            tracker->personal_daily_limited_amount_expiration_timestamp() ||
        stored->personal_daily_limited_amount_earned() < tracker->personal_daily_limited_amount_earned();
    if (isNews) {
        Store(_player->mutable_club_inventory_item_trackers(), tracker,
              &Serverproto::ClubInventoryItemTracker::id);
    }
}

// The pending level-up and the new level are in place before the first dispatch, and the rewards
// are in the inventory before DPlayerLevelUpAction, so its handlers can read all three.
void PlayerDomainController::ApplyPlayerLevelUp(const Message<Serverproto::PlayerLevelUp>& levelUp) {
    const uint64_t level = levelUp->player_level();
    const auto rewards = Share(levelUp->inventory_delta());
    SetPendingPlayerLevelUp(levelUp);
    _player->set_level(level);

    // The same reference id goes into both log actions, which ties the rewards to the level-up
    // that gave them.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .St1 = "PROG",
                                                      .St2 = "LEVEL_UP",
                                                      .St3 = "PLAYER",
                                                      .Val = static_cast<int64_t>(level)});
    _dispatchSystem->Dispatch(
        DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId, .St3 = "PLAYER", .Delta = rewards});
    _dispatchSystem->Dispatch(DKelvoSdkLogAppTrackingEventAction{KelvoSdkAppTrackingEvent::PlayerLeveled,
                                                                 static_cast<int32_t>(level)});

    HandleInventoryDelta(rewards);
    _dispatchSystem->Dispatch(DPlayerLevelUpAction{});
}

void PlayerDomainController::ApplyPassportLevelUp(
    const Message<Serverproto::PassportSeasonLevelUp>& levelUp) {
    // While one level-up is still pending, the items of the next are appended to it: two waiting
    // items and three new ones make five, and equal ids are not merged.
    if (_pendingPassportSeasonLevelUp) {
        auto* pendingItems = _pendingPassportSeasonLevelUp->mutable_inventory_delta()->mutable_items();
        for (const auto& item : ShareAll(levelUp->inventory_delta().items())) {
            *pendingItems->Add() = *item;
        }
    } else {
        _pendingPassportSeasonLevelUp = levelUp;
    }
    // Only the delta of this level-up is applied. Applying the merged pending list would grant the
    // earlier items twice.
    HandleInventoryDelta(Share(levelUp->inventory_delta()));
    _dispatchSystem->Dispatch(DPassportSeasonLevelUpAction{});
}

}  // namespace Taviolo
