/*
 * Holds the work that store tiles share: texts that hide when empty, replaceable loaded objects,
 * the search for an offer's single material, and the countdown with its sticker. The utility
 * functions keep no state and work on the registry and instance that the caller passes in.
 * StoreTileCountdown starts with SetExpiry and is then ticked by its tile. The sticker's place
 * follows from whether the timer root is active, so visibility is settled before the sticker is
 * placed.
 */
#include "store/widgets/store_tile_parts.h"

#include "engine/ui/rect_transform.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

// --- Alike

void StoreTileUtil::SetTextOrHide(LocalizationManager& lm, const Ref<Label>& label, const std::string& key,
                                  const Ref<SceneObject>& root) {
    const bool show = !key.empty();
    (root ? root : label->GetSceneObject())->SetActive(show);
    if (show) {
        label->SetText(lm.Localize(key));
    }
}

void StoreTileUtil::LoadInstance(const Ref<SingleAssetRegistry>& registry, Ref<SceneObject>& instance,
                                 const std::string& assetId, Callback<void(const Ref<SceneObject>&)> loaded) {
    // Clearing comes before the check for an empty id, so an empty id removes the old object and
    // asset and ends there, without a call to `loaded`.
    registry->Unload();
    if (instance) {
        instance->Destroy();
        instance = nullptr;
    }
    if (assetId.empty()) {
        return;
    }
    // `instance` is still null after this call; storing the received object is left to `loaded`,
    // which must also accept null.
    registry->GetAsset(assetId, false, {Unowned, [loaded](const Ref<AssetHandle>& handle) {
                                            loaded(handle ? handle->GetAsset<SceneObject>() : nullptr);
                                        }});
}

std::optional<uint64_t> StoreTileUtil::OnlyMaterial(const Serverproto::StoreItem& item,
                                                    const GamedataDomainController& gamedataDc) {
    uint64_t materialId = 0;
    int materials = 0;
    // Counts entries, not amounts: one entry of 50 promotion materials gives its id, while two
    // entries give nothing, even for the same material. Other items and ids without a definition
    // are passed over, so a material sold together with gems still counts as the only one.
    for (const auto& range : item.item_counts()) {
        const Gamedata::InventoryItem* definition = gamedataDc.GetInventoryItem(range.item_id(), false);
        if (definition && (definition->Type() == Gamedata::InventoryItemType::UnitPromotionMaterial ||
                           definition->Type() == Gamedata::InventoryItemType::SpellMaterial)) {
            ++materials;
            materialId = range.item_id();
        }
    }
    return materials == 1 ? std::optional(materialId) : std::nullopt;
}

// --- The countdown

StoreTileCountdown::StoreTileCountdown(const Ref<Label>& timerLabel, Ref<RectTransform> timerRoot,
                                       Ref<RectTransform> stickerRoot,
                                       const Ref<WidgetDependencyContainer>& dependencies)
    : _label(New<TimerLabel>(timerLabel, dependencies)),
      _timerRoot(std::move(timerRoot)),
      _stickerRoot(std::move(stickerRoot)),
      _stickerPositionWithTimer(_stickerRoot->AnchoredPosition()) {}

void StoreTileCountdown::SetExpiry(std::optional<DateTime> expiry) {
    _expiry = expiry;
    _hasTimer = expiry.has_value();
    _label->SetExpireTimeUtc(expiry.value_or(DateTime::Min()));
    // The label has its new end and a tick before UpdateVisibility asks it whether it has expired.
    _label->TickUpdate();
    UpdateVisibility();
    // Needed although UpdateVisibility also places the sticker, since that happens only on a
    // change. If the timer root is already hidden and the offer never ends, nothing changes, and
    // the sticker would stay beside a hidden timer.
    PlaceSticker();
}

void StoreTileCountdown::Stop() {
    // Also makes HasRunOut false, so a stopped countdown does not pass for an ended offer.
    _hasTimer = false;
    _label->SetExpireTimeUtc(DateTime::Min());
    _timerRoot->GetSceneObject()->SetActive(false);
}

void StoreTileCountdown::TickUpdate() {
    _label->TickUpdate();
    if (_expiry && Chronos::SyncedRealTimeUtc() < *_expiry) {
        _label->TickUpdate();
        UpdateVisibility();
    }
}

bool StoreTileCountdown::HasRunOut() const {
    // An offer without an end has DateTime::Min on its label; _hasTimer keeps it from being
    // reported as run out.
    return _hasTimer && _label->HasExpired();
}

void StoreTileCountdown::UpdateVisibility() {
    const bool show = _hasTimer && !_label->HasExpired();
    // Runs from the tick, so the objects are touched only when the visibility really changes.
    if (_timerRoot->GetSceneObject()->IsActiveSelf() != show) {
        _timerRoot->GetSceneObject()->SetActive(show);
        PlaceSticker();
    }
}

void StoreTileCountdown::PlaceSticker() {
    _stickerRoot->SetAnchoredPosition(_timerRoot->GetSceneObject()->IsActiveSelf() ? _stickerPositionWithTimer
                                                                                   : Vector2());
}

}  // namespace Taviolo
