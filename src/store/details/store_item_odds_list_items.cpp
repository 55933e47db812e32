/*
 * Fills two kinds of pooled row: one for a grant of a store offer, and a smaller one for a single
 * option within a grant. A grant row either shows one sure item with its quantity and owned count,
 * or a limited number of option rows sorted by chance. SetData makes that choice anew for each
 * grant, and both branches must undo what the other left on the row. Initialize has to run before
 * SetData, as it supplies the services and the preview rows. Taps go out as dispatched actions and
 * aren't handled by the row itself.
 */
#include "store/details/store_item_odds_list_items.h"

#include <algorithm>
#include <limits>

#include "engine/core/lists.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/input/ui_input_squish.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "store/details/store_item_details_actions.h"
#include "store/details/store_item_details_controller.h"

namespace Taviolo {

REGISTER_TYPE(StoreItemGrantOddsPopupListItem);
REGISTER_TYPE(StoreItemOddsPopupListItem);

namespace {

// The messages hold chances as fractions of 1, while the texts and display rules work in per cent:
// 0.25 becomes 25.
constexpr float PERCENT = 100.0f;

// The localization keys for one kind of chance text. Low and High are localized without a number;
// Hundredths and Whole receive the percentage as an argument, so their texts need a slot for it.
struct ChanceKeys {
    std::string_view Low;
    std::string_view High;
    std::string_view Hundredths;
    std::string_view Whole;
};

// Initialized by position, in the member order low, high, hundredths, whole. Swapping two strings
// would still compile but show the wrong wording.
constexpr ChanceKeys GRANT_HEADING_KEYS{
    "STORE_CARDODDS_GROUP_HEADING_LOW_PERCENT", "STORE_CARDODDS_GROUP_HEADING_HIGH_PERCENT",
    "STORE_CARDODDS_GROUP_HEADING_WITH_HUNDREDTHS", "STORE_CARDODDS_GROUP_HEADING"};
constexpr ChanceKeys OPTION_KEYS{"STORE_ITEM_DETAIL_LOW_PERCENT", "STORE_ITEM_DETAIL_HIGH_PERCENT",
                                 "STORE_ITEM_DETAIL_PERCENT_WITH_HUNDREDTHS", "STORE_ITEM_DETAIL_PERCENT"};

/// The chance, already in per cent, by the details popup's rules.
std::string ChanceText(LocalizationManager& lm, const ChanceKeys& keys, float percent) {
    // The tests run in order and the first match wins. The low and high wordings come first, so a
    // percentage that also qualifies for hundredths still gets the wording without a number.
    if (StoreItemDetailsController::ShouldDisplayLowPercent(percent)) {
        return lm.Localize(keys.Low);
    }
    if (StoreItemDetailsController::ShouldDisplayHighPercent(percent)) {
        return lm.Localize(keys.High);
    }
    if (StoreItemDetailsController::ShouldDisplayHundredths(percent)) {
        return lm.Localize(keys.Hundredths, percent);
    }
    return lm.Localize(keys.Whole, percent);
}

// Only sends a request for the popup; opening it is left to whoever handles the action.
void RequestItemDetails(DispatchSystem& dispatch, uint64_t itemId) {
    dispatch.Dispatch(DPopupRequestAction{
        TypeOf<InventoryItemDetailsController>(),
        New<InventoryItemDetailsController::Context>(
            itemId, false, 0, InventoryItemDetailsController::Context::UnitGearUsedByAction::UnitDetails,
            false)});
}

}  // namespace

// Sorts a separate list and leaves the grant's own order alone. Options with chances 0.1, 0.6 and
// 0.3 come back as 0.6, 0.3, 0.1, so index 0 here need not be options(0) of the grant.
std::vector<Message<Serverproto::StoreItemGrantOption>> OptionsByChance(
    const Serverproto::StoreItemGrant& grant) {
    auto options = ShareAll(grant.options());
    Lists::SortByDescending(options, [](const auto& option) { return option->percent_chance(); });
    return options;
}

// An option.

void StoreItemGrantOddsPopupListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _lm = dependencies->LocManager();
    // Passing this as the owner lets HandleDispatchAction recognise taps that come from this row's
    // own item.
    _itemListItem->Initialize(dependencies, this);
    _dispatchSystem->Register(this);
}

void StoreItemGrantOddsPopupListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    // The check lets Shutdown run on a row that never got its dispatch system.
    if (_dispatchSystem) {
        _dispatchSystem->Unregister(this);
    }
    _gamedataDC = nullptr;
    _lm = nullptr;
    if (_itemListItem) {
        _itemListItem->Shutdown();
    }
}

void StoreItemGrantOddsPopupListItem::SetData(const Message<Serverproto::StoreItemGrantOption>& option) {
    // Kept for the tap handler, which needs the item id later. The option is dereferenced right
    // below, so it must not be null.
    _option = option;
    const Serverproto::ItemCountRange& range = option->item();
    const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(range.item_id(), false);
    // A pooled row keeps what it showed before: an item the game data lacks must not show the last one.
    _itemListItem->GetSceneObject()->SetActive(item != nullptr);
    if (item) {
        _itemListItem->SetItem(item, range, AbbreviationLevel::Thousands);
        _itemListItem->ShowChanceIcon(false);
    }
    // Set even when the item is unknown, so the chance always belongs to the current option.
    _chanceLabel->SetText(ChanceText(*_lm, OPTION_KEYS, option->percent_chance() * PERCENT));
}

void StoreItemGrantOddsPopupListItem::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Every registered row can receive this action, so the owner test keeps the others from asking
    // for the same popup. _option is still null if the row was never filled.
    if (action.OwnerIdentifier == this && _option) {
        RequestItemDetails(*_dispatchSystem, _option->item().item_id());
    }
}

// A grant.

void StoreItemOddsPopupListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _button->Clicked.Add({this, &StoreItemOddsPopupListItem::Clicked});
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    _guaranteedItem->Initialize(dependencies, this);
    _dispatchSystem->Register(this);

    _contentPreviewArchetype->GetSceneObject()->SetActive(false);
    // The archetype itself serves as the first preview, which is why the loop starts at 1: a
    // maximum of 4 gives the archetype and three clones.
    _contentPreviews = {_contentPreviewArchetype};
    const Ref<Transform> parent = _contentPreviewArchetype->GetTransform()->Parent();
    for (int slot = 1; slot < _maxContentPreviews; ++slot) {
        _contentPreviews.push_back(Clone(_contentPreviewArchetype, parent));
    }
    // Previews need their own services before SetData can fill them, since they look up items and
    // localize text themselves.
    for (const auto& preview : _contentPreviews) {
        preview->Initialize(dependencies);
    }
    SetSelected(false);
}

void StoreItemOddsPopupListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    // Has to come before _dispatchSystem is set to null, because Clicked uses that pointer without
    // a check.
    _button->Clicked.Clear();
    if (_dispatchSystem) {
        _dispatchSystem->Unregister(this);
    }
    _dispatchSystem = nullptr;
    _lm = nullptr;
    _gamedataDC = nullptr;
    _playerDC = nullptr;
    _inventoryUtility = nullptr;
    _guaranteedItem->Shutdown();
    for (const auto& preview : _contentPreviews) {
        preview->Shutdown();
    }
    _contentPreviews.clear();
}

// Returns true when the grant is certain and all its options give the same item, and then reports
// the widest count range. Options of 5 to 10 and 20 to 20 of one item give 5 and 20. On false both
// outputs are 0. The options' own chances play no part.
bool StoreItemOddsPopupListItem::GetTrueMinMaxForGrantWithMultipleOptionsAllWithTheSameId(
    const Serverproto::StoreItemGrant& grant, uint32_t& trueMin, uint32_t& trueMax) {
    trueMin = 0;
    trueMax = 0;
    // The chance is a fraction here, so 1.0 means certain. The empty test must precede options(0),
    // which needs at least one element.
    if (grant.percent_chance() < 1.0f || grant.options().empty()) {
        return false;
    }
    const uint64_t itemId = grant.options(0).item().item_id();
    if (!std::ranges::all_of(grant.options(),
                             [itemId](const auto& option) { return option.item().item_id() == itemId; })) {
        return false;
    }
    // Starts at the largest value so that the first option's minimum replaces it; starting from 0
    // would keep the result at 0.
    trueMin = std::numeric_limits<uint32_t>::max();
    for (const auto& option : grant.options()) {
        trueMin = std::min(trueMin, option.item().count_min());
        trueMax = std::max(trueMax, option.item().count_max());
    }
    return true;
}

void StoreItemOddsPopupListItem::SetData(const Message<Serverproto::StoreItemGrant>& grant,
                                         const std::string& grantName) {
    // ShowSureItem doesn't touch the previews, so those of an earlier grant are hidden here for
    // both branches.
    for (const auto& preview : _contentPreviews) {
        preview->GetSceneObject()->SetActive(false);
    }
    _grant = grant;
    const bool clubGift = grant->is_club_gift();
    const float percent = clubGift ? PERCENT : grant->percent_chance() * PERCENT;
    _clubGift->SetActive(clubGift);
    _groupPrefixLabel->SetText(ChanceText(*_lm, GRANT_HEADING_KEYS, percent));

    // A club gift is certain, whatever its chance says.
    Serverproto::StoreItemGrant certain;
    // Points at either the caller's grant or the local copy. The copy is declared outside the if
    // so that it still exists when judged is read below.
    const Serverproto::StoreItemGrant* judged = grant.Get();
    if (clubGift) {
        // Copied because the grant is shared and also kept in _grant; raising its chance in place
        // would change it for everyone holding it.
        certain = *grant;
        certain.set_percent_chance(1.0f);
        judged = &certain;
    }
    uint32_t trueMin = 0;
    uint32_t trueMax = 0;
    // The adjusted copy serves this test alone. What is shown comes from the original grant.
    if (GetTrueMinMaxForGrantWithMultipleOptionsAllWithTheSameId(*judged, trueMin, trueMax)) {
        ShowSureItem(grant->options(0), trueMin, trueMax);
    } else {
        ShowPreviews(*grant, grantName);
    }
    _button->SetInteractable(true);
    if (_uiInputSquish) {
        _uiInputSquish->SetEnabled(true);
    }
}

// The quantity label shows the range over all options, while the item widget is given the range of
// the first option.
void StoreItemOddsPopupListItem::ShowSureItem(const Serverproto::StoreItemGrantOption& first,
                                              uint32_t trueMin, uint32_t trueMax) {
    const uint64_t itemId = first.item().item_id();
    const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(itemId, false);
    if (item) {
        _descriptionLabel->SetText(_lm->Localize(Gamedata::Str(item->NameKey())));
        _guaranteedItem->SetItem(item, first.item(), AbbreviationLevel::Thousands);
        _guaranteedItem->ShowChanceIcon(false);
        _guaranteedItem->GetSceneObject()->SetActive(true);
    } else {
        // The row is pooled: without this it would go on showing the item of its last grant.
        _descriptionLabel->SetText({});
        _guaranteedItem->GetSceneObject()->SetActive(false);
    }
    _grantIcon->SetActive(false);
    // Equal bounds are shown as one number, so 5 to 5 reads as 5 and not as a range.
    if (trueMin == trueMax) {
        TextUtil::SetAbbreviatedNumber(_quantityLabel, trueMin);
    } else {
        TextUtil::SetAbbreviatedRange(_quantityLabel, trueMin, trueMax, AbbreviationLevel::Millions);
    }
    // An item at its maximum gets a fixed text, whatever its goal. Otherwise a goal of 0 means
    // there is nothing to count towards, and the plain owned number is shown: 30 owned with a goal
    // of 50 gives the fraction, with a goal of 0 just 30.
    if (_inventoryUtility->HasMaxItemCount(itemId)) {
        _ownedLabel->SetText(_lm->Localize("ITEM_OWNED_MAX_SHORT"));
    } else {
        const uint32_t goal = _inventoryUtility->GetNextGoalCount(itemId);
        const int64_t owned = _playerDC->GetItemCount(itemId);
        if (goal != 0) {
            TextUtil::SetAbbreviatedFraction(_ownedLabel, owned, goal, false, AbbreviationLevel::Millions);
        } else {
            TextUtil::SetAbbreviatedNumber(_ownedLabel, owned);
        }
    }
    // May still be showing from an earlier grant that had more options than previews.
    if (_contentPreviewOverflowRoot) {
        _contentPreviewOverflowRoot->SetActive(false);
    }
    _quantityGroup->SetActive(true);
    _ownedGroup->SetActive(true);
}

void StoreItemOddsPopupListItem::ShowPreviews(const Serverproto::StoreItemGrant& grant,
                                              const std::string& grantName) {
    _guaranteedItem->GetSceneObject()->SetActive(false);
    _grantIcon->SetActive(true);
    // The name passed in by the caller is the fallback for a grant without a title key of its own.
    _descriptionLabel->SetText(grant.title_loc_key().empty() ? grantName
                                                             : _lm->Localize(grant.title_loc_key()));
    _quantityGroup->SetActive(false);
    _ownedGroup->SetActive(false);
    // Sorted first, so that when there are too few previews the likeliest options get them.
    const auto options = OptionsByChance(grant);
    // Runs over the previews, not the options, so that the spare ones are hidden as well.
    for (size_t index = 0; index < _contentPreviews.size(); ++index) {
        const bool shown = index < options.size();
        _contentPreviews[index]->GetSceneObject()->SetActive(shown);
        if (shown) {
            _contentPreviews[index]->SetData(options[index]);
        }
    }
    if (_contentPreviewOverflowRoot) {
        // Signed on purpose of the comparison below: 7 options with 4 previews leave 3, while 2
        // options give -2 and hide the counter.
        const int overflow = grant.options_size() - _maxContentPreviews;
        _contentPreviewOverflowRoot->SetActive(overflow > 0);
        _contentPreviewOverflowLabel->SetText(_lm->Localize("STORE_ITEM_CONTENT_PREVIEW_OVERFLOW", overflow));
    }
}

// Changes the colour and stores nothing. SetData doesn't reset it, so a reused row needs this call
// again for its new grant.
void StoreItemOddsPopupListItem::SetSelected(bool selected) {
    if (_bg) {
        _bg->SetColor(selected ? _selectedBgColor : _deselectedBgColor);
    }
}

void StoreItemOddsPopupListItem::Clicked() {
    if (_grant) {
        // Reports the grant without marking the row as selected; that takes a separate call to
        // SetSelected.
        _dispatchSystem->Dispatch(
            DStoreItemOddsPopupGrantAction{DStoreItemOddsPopupGrantAction::Type::Clicked, _grant});
    }
}

void StoreItemOddsPopupListItem::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The first option is enough, because the guaranteed item is shown only when all options share
    // one item id. The empty test protects options(0).
    if (action.OwnerIdentifier == this && _grant && !_grant->options().empty()) {
        RequestItemDetails(*_dispatchSystem, _grant->options(0).item().item_id());
    }
}

}  // namespace Taviolo
