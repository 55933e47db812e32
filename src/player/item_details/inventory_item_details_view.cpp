/*
 * Fills the item details popup and reports its taps. ViewAssetLoaded wires the buttons and creates
 * the timers, SetItem then decides from the item's type, its links and the player's club which
 * parts show, and RefreshRequestButtonAndTimer sets the request button from the player's state.
 * TickUpdate advances the two countdowns and the emote, and refreshes the button when the request
 * wait ends. Taps are not handled here but dispatched with the item's id.
 */
#include "player/item_details/inventory_item_details_view.h"

#include "app/services/deep_link_handler.h"
#include "app/services/feature_lock_controller.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/widgets/inventory_item_util.h"
#include "player/widgets/item_owned_widget.h"
#include "social/club/model/club_domain_controller.h"
#include "social/emotes/widgets/emote_widget.h"

namespace Taviolo {
namespace {

using ItemType = Gamedata::InventoryItemType;
using Type = DInventoryItemDetailsViewAction::Type;

/// A count or limit of this value has no cap.
constexpr uint32_t UNCAPPED = 4294967295u;
// Seconds in a day, the step by which a past reset time is moved on.
constexpr int64_t DAY_S = 86400;

// These types get no find button; a type not listed here counts as findable, so a new one that has
// no place to be found must be added.
bool CanBeFound(ItemType type) {
    switch (type) {
        case ItemType::Currency:
        case ItemType::PlayerXpMaterial:
        case ItemType::Energy:
        case ItemType::AchievementPin:
        case ItemType::LimitedPin:
        case ItemType::SeasonalPassport:
        case ItemType::SeasonalPassportPin:
        case ItemType::MilestonePoint:
            return false;
        default:
            return true;
    }
}

}  // namespace

REGISTER_VIEW(InventoryItemDetailsView);

// Runs before SetItem, which uses the timers, the owned widget and the initialized icon and emote
// widgets made here.
void InventoryItemDetailsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    _inventoryItemUtil->CacheInitialColor(fields.ItemNameLabel);
    fields.ItemImage->Initialize(WidgetDependencies());
    fields.EmoteWidget->Initialize(WidgetDependencies());
    // The handlers read the item at the time of the tap, so they can be wired before SetItem has
    // supplied one.
    fields.FindButton->Clicked.Add({this, [this] { Send(Type::Find); }});
    fields.RequestButton->Clicked.Add({this, [this] { Send(Type::Request); }});
    fields.ItemButton->Clicked.Add({this, [this] { Send(Type::Go); }});
    fields.DeepLinkButton->Clicked.Add({this, [this] { Send(Type::Go); }});
    fields.VipExclusiveButton->Clicked.Add({this, [this] { Send(Type::Vip); }});
    // Joining a club does not depend on the item, so this action carries 0 for its id.
    fields.JoinClubButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DInventoryItemDetailsViewAction{0, Type::JoinClub}); }});
    _requestTimer = New<TimerLabel>(fields.RequestTimerLabel, _lm, "");
    _clubItemResetTimer = New<TimerLabel>(fields.ClubItemResetTimerLabel, _lm, "");
    _itemOwnedWidget =
        New<ItemOwnedWidget>(fields.OwnedCountLabel, fields.CanBeUsedIndicator, WidgetDependencies());
    // The club parts start hidden because SetItem touches them only for club-exclusive items.
    fields.JoinClubButton->GetSceneObject()->SetActive(false);
    fields.ClubItemLock->SetActive(false);
    if (fields.UnitGearUsedByWidget) {
        fields.UnitGearUsedByWidget->Initialize(WidgetDependencies());
    }
}

// Undoes ViewAssetLoaded: handlers are cleared and child widgets shut down while the fields are
// still there, and the base class goes last.
void InventoryItemDetailsView::ViewShuttingDown() {
    auto& fields = Fields();
    for (const Ref<Button>& button :
         {Ref<Button>(fields.FindButton), Ref<Button>(fields.RequestButton), fields.ItemButton,
          fields.DeepLinkButton, fields.VipExclusiveButton, fields.JoinClubButton}) {
        button->Clicked.Clear();
    }
    fields.ItemImage->Shutdown();
    fields.EmoteWidget->Shutdown();
    if (fields.UnitGearUsedByWidget) {
        fields.UnitGearUsedByWidget->Shutdown();
    }
    _itemOwnedWidget = nullptr;
    APopupView::ViewShuttingDown();
}

void InventoryItemDetailsView::SetItem(const Gamedata::InventoryItem& item, bool allowNavigateAway,
                                       uint64_t ignoreUnitUsedById, bool isVipExclusive) {
    auto& fields = Fields();
    // Only the address is kept, so the item must outlive the view's use of it; the controller
    // passes one from the game data.
    _item = &item;
    _allowNavigateAway = allowNavigateAway;
    // The item find lock governs two buttons in different ways: the find button stays visible but
    // takes no tap, while the deep link button is hidden altogether.
    const bool unlocked = _featureLockController->IsUnlocked(Gamedata::LockableFeature::ItemFind, false);
    fields.ItemFindLock->SetActive(!unlocked);
    fields.FindButton->GetSceneObject()->SetActive(allowNavigateAway && CanBeFound(item.Type()));
    fields.FindButton->SetInteractable(unlocked);
    fields.DeepLinkButton->GetSceneObject()->SetActive(
        unlocked && allowNavigateAway &&
        _deepLinkHandler->LeadsSomewhere(item.DeepLinkLocation(), Str(item.DeepLinkSublocation())));

    _inventoryItemUtil->SetInventoryItemName(&item, fields.ItemNameLabel);
    const bool isGear = item.Type() == Gamedata::InventoryItemType::UnitGear;
    if (fields.UnitGearUsedByContainer) {
        fields.UnitGearUsedByContainer->SetActive(isGear && fields.UnitGearUsedByWidget);
    }
    // The widget is optional in the asset, and the list is filled only for gear; for other types
    // its container, where there is one, is hidden.
    if (isGear && fields.UnitGearUsedByWidget) {
        fields.UnitGearUsedByWidget->SetGear(item.Id(), ignoreUnitUsedById);
    }
    fields.ItemDescriptionLabel->SetText(_lm->Localize(Str(item.DescriptionKey())));

    const bool clubExclusive = item.IsClubInventoryExclusive();
    fields.PersonalCountContainer->SetActive(!clubExclusive);
    fields.ClubCountContainer->SetActive(clubExclusive);
    _itemOwnedWidget->SetData(item.Id());

    const int64_t clubCount = _clubDc->GetItemCount(item.Id());
    const uint32_t cap = _gamedataDc->GetItemCap(&item);
    // The largest 32-bit value means no cap, so the count stands alone. With a cap of 500 and 120
    // held, the label gets the fraction of 120 and 500 instead.
    if (cap == UNCAPPED) {
        TextUtil::SetAbbreviatedNumber(fields.ClubOwnedCountLabel, clubCount);
    } else {
        TextUtil::SetAbbreviatedFraction(fields.ClubOwnedCountLabel, clubCount, cap, false,
                                         AbbreviationLevel::Millions);
    }

    if (clubExclusive) {
        // The personal limit counts what this player has earned of the club's item within the day,
        // unlike the club's total above.
        const int64_t earned = _playerDc->GetClubInventoryItemTrackerDailyLimitedAmountEarned(item.Id());
        const uint32_t limit = _gamedataDc->GetClubItemPersonalDailyLimit(item.Id());
        if (limit == UNCAPPED) {
            TextUtil::SetAbbreviatedNumber(fields.PersonalClubLimitLabel, earned);
        } else {
            TextUtil::SetAbbreviatedFraction(fields.PersonalClubLimitLabel, earned, limit, false,
                                             AbbreviationLevel::Millions);
        }
        // An expiry of 0 means that no reset is pending, so the countdown is hidden and its timer
        // left unset.
        const uint64_t expiry =
            _playerDc->GetClubInventoryItemTrackerPersonalDailyLimitedAmountExpirationTimestamp(item.Id());
        fields.ClubItemResetTimerContainer->SetActive(expiry != 0);
        if (expiry != 0) {
            DateTime reset = Chronos::FromServerTimestampS(expiry);
            const DateTime now = Chronos::SyncedRealTimeUtc();
            // The stored reset may lie days back, so it moves on in whole days until it is no
            // longer past, keeping its time of day. With a reset at second 1000 and now at 180000
            // it goes to 87400, 173800 and then 260200, which is shown.
            while (reset < now) {
                reset = reset + TimeSpan::FromSeconds(DAY_S);
            }
            _clubItemResetTimer->SetExpireTimeUtc(reset);
        }
        const bool inClub = PlayerExtensions::IsInAnyClub(_playerDc->Record());
        fields.ClubItemLock->SetActive(!inClub);
        fields.JoinClubButton->GetSceneObject()->SetActive(!inClub);
        // A link shows only where the item names a place to lead to: without one its tap would do nothing.
        fields.DeepLinkButton->GetSceneObject()->SetActive(
            inClub &&
            _deepLinkHandler->LeadsSomewhere(item.DeepLinkLocation(), Str(item.DeepLinkSublocation())));
        fields.FindButton->GetSceneObject()->SetActive(inClub);
    }

    fields.ItemImage->SetIcon(item);
    const bool isEmote = item.SubData_type() == Gamedata::InventoryItemSubData::EmoteSubData;
    fields.EmoteWidget->GetSceneObject()->SetActive(isEmote);
    // The emote is loaded before it is played, and only for items whose sub data is an emote; for
    // others the widget stays hidden.
    if (isEmote) {
        fields.EmoteWidget->LoadEmote(&item);
        fields.EmoteWidget->Play(true);
    }
    fields.VipExclusiveContainer->SetActive(isVipExclusive);
}

// The squish effect is switched together with the button, so a picture that leads nowhere does not
// react to a press either.
void InventoryItemDetailsView::SetItemButtonInteractable(bool interactable) {
    Fields().ItemButton->SetInteractable(interactable);
    Fields().ItemButtonSquish->SetEnabled(interactable);
}

// Needs SetItem to have run, since the item is read without a check. It is called again after club
// actions and when the wait ends, so it sets every state both ways rather than only switching
// things on.
void InventoryItemDetailsView::RefreshRequestButtonAndTimer() {
    auto& fields = Fields();
    const bool inClub = PlayerExtensions::IsInAnyClub(_playerDc->Record());
    fields.RequestButton->GetSceneObject()->SetActive(_item->CanBeDonated() && inClub && _allowNavigateAway);
    fields.RequestButton->SetInteractable(_item->CanBeDonated() && _playerDc->CanRequestItemFromClub(_item));
    // The new time is set and ticked before HasExpired is read, as the lines below show either the
    // countdown or the button's caption, never both.
    _requestTimer->SetExpireTimeUtc(_playerDc->NextClubItemRequestTime());
    _requestTimer->TickUpdate();
    const bool waiting = !_requestTimer->HasExpired();
    fields.RequestTimerLabel->GetSceneObject()->SetActive(waiting);
    fields.RequestButton->GetLabel()->GetSceneObject()->SetActive(!waiting);
}

void InventoryItemDetailsView::TickUpdate() {
    // The timers exist only once the asset has loaded, so a missing one means there is nothing to
    // tick.
    if (!_requestTimer) {
        return;
    }
    // Testing before and after the tick catches the one tick in which the wait runs out. The
    // button is refreshed then, and later ticks skip this block until a new wait is set.
    if (!_requestTimer->HasExpired()) {
        _requestTimer->TickUpdate();
        if (_requestTimer->HasExpired()) {
            RefreshRequestButtonAndTimer();
        }
    }
    _clubItemResetTimer->TickUpdate();
    Fields().EmoteWidget->TickUpdate();
}

// An id of 0 is sent if no item has been set yet.
void InventoryItemDetailsView::Send(Type type) {
    _dispatchSystem->Dispatch(DInventoryItemDetailsViewAction{_item ? _item->Id() : 0, type});
}

}  // namespace Taviolo
