/*
 * Fills one tile from a StoreItemData and turns its taps into DStoreItemAction dispatches.
 * Initialize has to run first, because it resolves the services and builds the countdown that the
 * other methods use; SetData may then run again for each new offer, while TickUpdate drives the
 * countdown and the buy buttons. The model arrives through the ModelLoaded callback, so SetData
 * compares template names to decide whether the present one can stay. Both buttons end in Report,
 * which adds the stored item and the owner identifier to the action.
 */
#include "store/widgets/store_item_showcase_widget.h"

#include "app/kit/common_extensions.h"
#include "engine/core/saturating.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "store/widgets/store_showcase_model_transform_offset.h"
#include "store/widgets/store_tile_parts.h"

namespace Taviolo {

REGISTER_TYPE(StoreItemShowcaseWidget);

void StoreItemShowcaseWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                         Ref<Object> ownerIdentifier) {
    _ownerIdentifier = std::move(ownerIdentifier);
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    _modelRegistry = dependencies->CreateNewSingleAssetRegistry();
    _buyButtons->Initialize(dependencies, {this, &StoreItemShowcaseWidget::BuyClicked});
    _detailsButton->Clicked.Add({this, &StoreItemShowcaseWidget::DetailsClicked});
    _countdown = New<StoreTileCountdown>(_timerLabel, _timerRoot, _stickerRoot, dependencies);
    // The first piece's colour is read before SetData has tinted anything, so it is the colour to
    // return to when an offer brings no frame colour of its own.
    if (!_coloredFramePieces.empty() && _coloredFramePieces.front()) {
        _defaultFrameColor = _coloredFramePieces.front()->GetColor();
    }
}

void StoreItemShowcaseWidget::Shutdown() {
    _buyButtons->Shutdown();
    _detailsButton->Clicked.RemoveAllOf(this);
    if (_modelRegistry) {
        _modelRegistry->Unload();
    }
    _modelRegistry = nullptr;
    _model = nullptr;
    // With the dispatcher gone, Report returns early, so a late call to it sends nothing.
    _dispatch = nullptr;
    _lm = nullptr;
    _gamedataDc = nullptr;
    _playerDc = nullptr;
    _inventoryUtility = nullptr;
    _ownerIdentifier = nullptr;
}

void StoreItemShowcaseWidget::TickUpdate() {
    // The countdown is null until Initialize has run, so earlier ticks do nothing.
    if (!_countdown) {
        return;
    }
    _countdown->TickUpdate();
    _buyButtons->TickUpdate();
}

// The model's roots are switched together with the tile's own object, so callers should show and
// hide the tile through this method.
void StoreItemShowcaseWidget::Show(bool show) {
    GetSceneObject()->SetActive(show);
    _3dRoot->SetActive(show);
    _3dAssetRoot->GetSceneObject()->SetActive(show);
}

// An override template wins outright. Otherwise the highlighted items are tried in order as unit
// material, spell material and unit skin, and the first with a definition gives its template. With
// a plain currency first and a spell material second, the currency matches nothing and the spell's
// template is returned. An id that maps to a unit without a definition is not tried as a spell;
// the loop moves on to the next item.
std::string StoreItemShowcaseWidget::Get3dAssetName(const StoreItemData* itemData) const {
    if (!itemData) {
        return {};
    }
    const Serverproto::StoreItem& item = *itemData->Item;
    if (!item.showcase_override_template().empty()) {
        return item.showcase_override_template();
    }
    for (const uint64_t highlighted : item.highlighted_items()) {
        if (const auto unitId = _gamedataDc->TryGetUnitDefIdFromPromotionMaterial(highlighted)) {
            if (const Gamedata::Unit* unit = _gamedataDc->GetUnitDefinition(*unitId)) {
                return std::string(Gamedata::Str(unit->Template()));
            }
        } else if (const auto spellId = _gamedataDc->TryGetSpellDefIdFromPromotionMaterial(highlighted)) {
            if (const Gamedata::Spell* spell = _gamedataDc->GetSpellDefinition(*spellId)) {
                return std::string(Gamedata::Str(spell->Template()));
            }
        } else if (const auto skin = _gamedataDc->TryGetUnitSkinFromItemId(highlighted)) {
            if (skin->Skin) {
                return std::string(Gamedata::Str(skin->Skin->Template()));
            }
        }
    }
    return {};
}

void StoreItemShowcaseWidget::SetData(const Ref<StoreItemData>& itemData) {
    // The old name must be worked out before _itemData is replaced. On the first call _itemData is
    // null and the name comes back empty.
    const std::string oldModel = Get3dAssetName(_itemData.Get());
    const std::string newModel = Get3dAssetName(itemData.Get());
    _itemData = itemData;
    // Two offers in a row with the same template keep the loaded model. The check on _model asks
    // again when no model has arrived yet, even if the name is unchanged.
    if (oldModel != newModel || !_model) {
        StoreTileUtil::LoadInstance(_modelRegistry, _model, newModel,
                                    {this, &StoreItemShowcaseWidget::ModelLoaded});
    }
    const Serverproto::StoreItem& item = *itemData->Item;
    StoreTileUtil::SetTextOrHide(*_lm, _packNameLabel, item.name_key(), nullptr);
    StoreTileUtil::SetTextOrHide(*_lm, _packSubtitleLabel, item.subtitle_key(), nullptr);
    StoreTileUtil::SetTextOrHide(*_lm, _stickerLabel, item.sticker_key(), _stickerRoot->GetSceneObject());
    const Color frame = CommonExtensions::IsClearlyDefined(item.frame_color())
                            ? CommonExtensions::ToColor(item.frame_color())
                            : _defaultFrameColor;
    // Pieces are painted on each call, default included, or a reused tile would keep the previous
    // offer's tint.
    for (const auto& piece : _coloredFramePieces) {
        piece->SetColor(frame);
    }
    _buyButtons->ConfigureForItem(*itemData, item.show_details_for_purchase_confirm(), false);
    if (item.has_purchase_limits()) {
        _buyButtons->SetPurchaseLimitElapsedTime(
            Chronos::FromServerTimestampS(item.purchase_limits().limit_elapsed_timestamp()));
    }
    _countdown->SetExpiry(itemData->Expiry);
    SetBottomLabel();
}

void StoreItemShowcaseWidget::ModelLoaded(const Ref<SceneObject>& model) {
    if (!model) {
        return;
    }
    _model = model;
    EngineUtil::SetParentAndResetTransform(model->GetTransform(), _3dAssetRoot);
    // The offset is read from the model but applied to the root that holds it. A model without one
    // resets that root, so the placement of the model before it does not carry over.
    if (const auto offset = model->GetComponent<StoreShowcaseModelTransformOffset>()) {
        _3dAssetRoot->SetLocalPosition(offset->Position);
        _3dAssetRoot->SetLocalEulerAngles(offset->Rotation);
        _3dAssetRoot->SetLocalScale(offset->Scale);
    } else {
        EngineUtil::ResetLocalTransform(_3dAssetRoot);
    }
}

// The owned count is tried only when no limit text was written, as || stops at the first true. If
// neither applies, the label is hidden and its old text does not matter.
void StoreItemShowcaseWidget::SetBottomLabel() {
    const Serverproto::StoreItem& item = *_itemData->Item;
    _bottomLabel->GetSceneObject()->SetActive(SetPurchaseLimitText(item) || SetOwnedCountText(item));
}

bool StoreItemShowcaseWidget::SetPurchaseLimitText(const Serverproto::StoreItem& item) {
    const auto& limits = item.purchase_limits().purchase_data();
    if (!item.has_purchase_limits() || limits.empty() || item.is_purchase_limits_hidden()) {
        return false;
    }
    // The last entry with a known granularity picks the wording: a lifetime entry followed by a
    // daily one gives the daily text, and so does a list with neither.
    bool lifetime = false;
    for (const auto& limit : limits) {
        if (limit.granularity() == Serverproto::DAY_PURCHASE_LIMIT_GRANULARITY) {
            lifetime = false;
        } else if (limit.granularity() == Serverproto::LIFETIME_PURCHASE_LIMIT_GRANULARITY) {
            lifetime = true;
        }
    }
    const Serverproto::PurchaseLimit& last = *limits.rbegin();
    // remaining_purchases serves as the total and count as the part used. With 5 and 2 the text
    // gets 3 and 5; with 5 and 5 nothing is left and the out-of-stock text shows.
    const auto available = Saturating::Sub<int32_t>(last.remaining_purchases(), last.count());
    if (available < 1) {
        _bottomLabel->SetText(_lm->Localize("ITEM_AVAILABLE_MSG_OUT_OF_STOCK"));
    } else {
        _bottomLabel->SetText(
            _lm->Localize(lifetime ? "ITEM_AVAILABLE_LIMIT_LIFETIME" : "ITEM_AVAILABLE_LIMIT_DAILY",
                          available, last.remaining_purchases()));
    }
    return true;
}

bool StoreItemShowcaseWidget::SetOwnedCountText(const Serverproto::StoreItem& item) {
    const std::optional<uint64_t> material = StoreTileUtil::OnlyMaterial(item, *_gamedataDc);
    // A goal of 0 covers both no single material and no further goal, so past the check below
    // material is known to hold a value.
    const uint32_t goal = material ? _inventoryUtility->GetNextGoalCount(*material) : 0;
    if (goal == 0) {
        return false;
    }
    _bottomLabel->SetText(
        _lm->Localize("STORE_WIDGET_OWNED_COUNT", _playerDc->GetItemCount(*material), goal));
    return true;
}

// The action is passed as an int because the header does not declare DStoreItemAction; it is cast
// back here.
void StoreItemShowcaseWidget::Report(int actionType, uint64_t costItemId) {
    if (!_dispatch || !_itemData) {
        return;
    }
    _dispatch->Dispatch(DStoreItemAction{.ActionType = static_cast<DStoreItemAction::Type>(actionType),
                                         .ItemData = _itemData,
                                         .OwnerIdentifier = _ownerIdentifier,
                                         .CostItemId = costItemId});
}

// The order of the checks sets priority: a gift comes before everything, and an offer that wants
// its details confirmed opens them even while it is locked. Only a real purchase carries a cost
// item id from the buy buttons.
void StoreItemShowcaseWidget::BuyClicked() {
    using Type = DStoreItemAction::Type;
    if (!_itemData) {
        return;
    }
    const Serverproto::StoreItem& item = *_itemData->Item;
    if (item.is_a_friend_gift()) {
        Report(static_cast<int>(Type::Gift), 0);
    } else if (item.show_details_for_purchase_confirm()) {
        Report(static_cast<int>(Type::ShowDetails), 0);
    } else if (item.is_item_locked()) {
        Report(static_cast<int>(Type::ShowItemLockMsg), 0);
    } else {
        Report(static_cast<int>(Type::Buy), _buyButtons->GetIngameCurrencyCostItemId());
    }
}

void StoreItemShowcaseWidget::DetailsClicked() {
    Report(static_cast<int>(DStoreItemAction::Type::ShowDetails), 0);
}

}  // namespace Taviolo
