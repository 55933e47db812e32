/*
 * Shows the club's requests as a filtered, scrolling list whose rows can each display an item
 * request or a support request. The controller hands over a shared list, which the view splits by
 * kind; the chosen filter decides which of the lists the scroll rect counts and binds. A row keeps
 * its bound request and its timers, and the view's TickUpdate drives them through the scroll rect.
 * Taps and expiries change no data here: they are dispatched as actions, and new data comes back
 * through SetData or SetDonationCountAndResetTime. Rows must be initialized before they are bound,
 * since binding uses the timers made there.
 */
#include "social/club/requests/club_item_donate_view.h"

#include "app/services/localization_keys.h"
#include "engine/render/material.h"
#include "engine/text/literal_text.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tweens.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/widgets/player_avatar.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(ClubItemDonateListItem);
REGISTER_VIEW(ClubItemDonateView);

namespace {

using ItemModel = ClubItemDonateController::ClubItemRequestModel;
using SupportModel = ClubItemDonateController::ClubSupportRequestModel;

// The sideways push of the box when a donation lands; it is negated below, so the first push goes
// towards negative x.
constexpr float BOX_PUNCH_UNITS = 30.0f;
constexpr float BOX_PUNCH_S = 0.4f;

// Calls back once, on the tick in which the timer passes from running to expired. A timer already
// expired returns early, so an action isn't dispatched again on each later tick.
void TickUntilExpired(const Ref<TimerLabel>& timer, const Action& expired) {
    if (!timer || timer->HasExpired()) {
        return;
    }
    timer->TickUpdate();
    if (timer->HasExpired() && expired) {
        expired();
    }
}

}  // namespace

void ClubItemDonateListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    // Each row has its own registry for its icon, which Shutdown unloads.
    _itemIconAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _donateButton->Clicked.Add({this, &ClubItemDonateListItem::DonateClicked});
    _findButton->Clicked.Add({this, &ClubItemDonateListItem::FindClicked});
    _supportFulfillButton->Clicked.Add({this, &ClubItemDonateListItem::FulfillClicked});
    _itemDonateUiTimerLabel = New<TimerLabel>(_donateTimerLabel, dependencies);
    _itemRequestExpiryUiTimerLabel = New<TimerLabel>(_expiryTimerLabel, dependencies);
    _supportRequestExpiryUiTimerLabel = New<TimerLabel>(_supportTimerLabel, dependencies);
    _supportFulfillCooldownUiTimerLabel = New<TimerLabel>(_supportFulfillCooldownLabel, dependencies);
    _playerAvatar->Initialize(dependencies);
    _supportPlayerAvatar->Initialize(dependencies);
    // Built once, paused and reusable, so that each donation can rewind and replay the same
    // sequence.
    _boxJiggleSequence = Tweens::Sequence(this)->Reusable()->Pause();
    Cast<TweenSequence>(_boxJiggleSequence)
        ->Append(Tweens::PunchAnchorPos(_boxTransform, {-BOX_PUNCH_UNITS, 0.0f}, BOX_PUNCH_S,
                                        {.Vibrato = 10, .Elasticity = 1}));
}

// Undoes Initialize. The click handlers are cleared before the services they use become null, and
// the exchanges empty each member before its object is released, so a second call skips those
// steps.
void ClubItemDonateListItem::Shutdown() {
    _donateButton->Clicked.Clear();
    _findButton->Clicked.Clear();
    _supportFulfillButton->Clicked.Clear();
    if (_itemIconAssetRegistry) {
        std::exchange(_itemIconAssetRegistry, nullptr)->Unload();
    }
    _dispatch = nullptr;
    _gamedataDc = nullptr;
    _lm = nullptr;
    _playerDc = nullptr;
    if (_boxJiggleSequence) {
        std::exchange(_boxJiggleSequence, nullptr)->Kill();
    }
    _playerAvatar->Shutdown();
    _supportPlayerAvatar->Shutdown();
}

// Null when the row holds a support request or nothing at all. SetData, the click handlers and the
// expiry callbacks rely on this and on SupportRequest to tell which kind is bound.
Ref<ItemModel> ClubItemDonateListItem::ItemRequest() const {
    return Cast<ItemModel>(_request);
}

Ref<SupportModel> ClubItemDonateListItem::SupportRequest() const {
    return Cast<SupportModel>(_request);
}

void ClubItemDonateListItem::SetData(const Request& request, DateTime itemDonationResetTimeUtc) {
    _request = request;
    // Comes first because a row is bound again and again, possibly to the other kind of request:
    // what the last one showed must be off before one root is switched on.
    ResetVisualState();
    if (const auto item = ItemRequest()) {
        SetItemRequestData(*item, itemDonationResetTimeUtc);
    } else if (const auto support = SupportRequest()) {
        SetSupportRequestData(*support);
    }
}

void ClubItemDonateListItem::ResetVisualState() {
    _itemRequestRoot->SetActive(false);
    _supportRequestRoot->SetActive(false);
    // A timer set to the maximum doesn't run out, so a timer left from the previous request can't
    // report an expiry for the new one. The setters below start only those that this kind of row
    // needs.
    _itemDonateUiTimerLabel->SetExpireTimeUtc(DateTime::Max());
    _itemRequestExpiryUiTimerLabel->SetExpireTimeUtc(DateTime::Max());
    _supportRequestExpiryUiTimerLabel->SetExpireTimeUtc(DateTime::Max());
}

void ClubItemDonateListItem::SetItemRequestData(const ItemModel& request, DateTime itemDonationResetTimeUtc) {
    _itemRequestRoot->SetActive(true);
    _playerUsernameLabel->SetText(LiteralText(request.Owner().username()));
    _playerAvatar->SetData(request.Owner());
    // Kept in a member because RefreshDonateButtonInteractable needs it later, when the timer runs
    // out. It has to be set before that method is called below.
    _item = _gamedataDc ? _gamedataDc->GetInventoryItem(request.ItemId()) : nullptr;
    // Stays 0 for an item that the game data lacks, so a mate's row then offers Find rather than
    // Donate.
    int64_t owned = 0;
    if (_item != nullptr && _itemIconAssetRegistry) {
        AssetUtil::LoadTextureAssetIntoRawImages(Str(_item->Icon()), _itemIconAssetRegistry, 1.0f,
                                                 {_inventoryItemImage, _ownedInventoryItemImage});
        owned = _playerDc->GetItemCount(request.ItemId());
        TextUtil::SetAbbreviatedNumber(_ownedInventoryItemCount, owned);
    }
    TextUtil::SetAbbreviatedFraction(_progressBarLabel, request.DonationCount(), request.DonationCapacity(),
                                     false, AbbreviationLevel::Millions);
    // Three of four donations fill 0.75 of the bar. A capacity of zero gives an empty bar instead
    // of a division by zero.
    _progressBarFill->SetFillAmount(request.DonationCapacity() == 0
                                        ? 0.0f
                                        : static_cast<float>(request.DonationCount()) /
                                              static_cast<float>(request.DonationCapacity()));
    if (request.IsLocalPlayer) {
        _donateButton->GetSceneObject()->SetActive(false);
        _findButton->GetSceneObject()->SetActive(false);
        _donateTimerLabel->GetSceneObject()->SetActive(false);
    } else {
        // Exactly one of the two buttons shows on a mate's row: Donate with at least one item
        // owned, Find with none.
        _donateButton->GetSceneObject()->SetActive(owned > 0);
        _findButton->GetSceneObject()->SetActive(owned < 1);
        // BindItem passes the minimum time while donations remain, which counts as expired.
        // Otherwise it is the coming reset, and the countdown takes the place of the button's
        // label.
        _itemDonateUiTimerLabel->SetExpireTimeUtc(itemDonationResetTimeUtc);
        // Ticked at once, so that HasExpired answers for the time just set before the labels are
        // chosen.
        _itemDonateUiTimerLabel->TickUpdate();
        const bool waiting = !_itemDonateUiTimerLabel->HasExpired();
        _donateTimerLabel->GetSceneObject()->SetActive(waiting);
        _donateButton->GetLabel()->GetSceneObject()->SetActive(!waiting);
        RefreshDonateButtonInteractable();
    }
    _itemRequestExpiryUiTimerLabel->SetExpireTimeUtc(request.Expiry());
}

void ClubItemDonateListItem::RefreshDonateButtonInteractable() {
    const auto request = ItemRequest();
    // The order of the tests matters: the request, the item and _playerDc are checked for null
    // before they are used. A request at 5 of 5, one of the player's own, or a timer still running
    // each keep the button greyed.
    const bool interactable =
        request && _item != nullptr && request->DonationCount() < request->DonationCapacity() &&
        !request->IsLocalPlayer && _playerDc && request->Owner().id() != _playerDc->Record().id() &&
        _itemDonateUiTimerLabel->HasExpired() && _playerDc->CanDonateItemToClub(_item);
    _donateButton->SetInteractable(interactable);
    // Needed when the timer runs out while the row is shown: no new binding happens then, so the
    // countdown is swapped for the button's label here.
    if (_itemDonateUiTimerLabel->HasExpired()) {
        _donateTimerLabel->GetSceneObject()->SetActive(false);
        _donateButton->GetLabel()->GetSceneObject()->SetActive(true);
    }
}

void ClubItemDonateListItem::SetSupportRequestData(const SupportModel& request) {
    _supportRequestRoot->SetActive(true);
    _supportPlayerUsernameLabel->SetText(LiteralText(request.Owner().username()));
    _supportPlayerAvatar->SetData(request.Owner());
    _supportFulfillButton->GetSceneObject()->SetActive(!request.IsLocalPlayer);
    // Also called when the cooldown timer runs out, so the state is worked out in its own method
    // from the player's record rather than from the request.
    SetSupportFulfillButtonState();
    const std::string_view key = LocalizationKeys::GetClubSupportRequestMessage(request.Data->request_type());
    // A request type without a message, or a row without localization, shows an empty description
    // rather than the text of the recycled row.
    _supportDescriptionLabel->SetText(key.empty() || !_lm ? std::string() : _lm->Localize(key));
    _supportRequestExpiryUiTimerLabel->SetExpireTimeUtc(request.Expiry());
}

void ClubItemDonateListItem::SetSupportFulfillButtonState() {
    if (!_playerDc) {
        return;
    }
    const DateTime cooldownEnd =
        Chronos::FromServerTimestampS(_playerDc->Record().club_support_fulfill_cooldown_expire_timestamp());
    // The button's state, its label and the countdown all follow this one value, so either the
    // label or the countdown is visible, never both.
    const bool ready = cooldownEnd < Chronos::SyncedRealTimeUtc();
    _supportFulfillButton->SetInteractable(ready);
    _supportFulfillButton->GetLabel()->GetSceneObject()->SetActive(ready);
    _supportFulfillCooldownUiTimerLabel->SetExpireTimeUtc(cooldownEnd);
    // Ticked at once so that the label shows the time just set without waiting for the next frame.
    _supportFulfillCooldownUiTimerLabel->TickUpdate();
    _supportFulfillCooldownLabel->GetSceneObject()->SetActive(!ready);
}

void ClubItemDonateListItem::PlayDonateAnimation() {
    if (const Ref<Material> material = _donateParticles->SharedMaterial()) {
        // Set before the particle is emitted, so that it carries the icon of the item this row
        // asks for.
        material->SetMainTexture(_ownedInventoryItemImage->GetTexture());
    }
    _donateParticles->Emit(1);
    if (_boxJiggleSequence) {
        // Rewinding first lets a second donation restart a punch that is still playing. The delay
        // is the particle's shortest lifetime, so the box moves only after that time has passed.
        _boxJiggleSequence->Rewind();
        _boxJiggleSequence->SetDelay(_donateParticles->Lifetime.Min);
        _boxJiggleSequence->Play();
    }
}

void ClubItemDonateListItem::SetBackgroundColor(Color color) {
    _bg->SetColor(color);
}

void ClubItemDonateListItem::TickUpdate() {
    WrappedScrollRectListItem::TickUpdate();
    // The donation timer changes only this row's button, so it calls a method of the row instead
    // of dispatching an action.
    TickUntilExpired(_itemDonateUiTimerLabel,
                     {this, &ClubItemDonateListItem::RefreshDonateButtonInteractable});
    TickUntilExpired(_itemRequestExpiryUiTimerLabel,
                     {this, [this] {
                          // The bound request is read when the timer runs out, not stored in the
                          // lambda, so the action names the request the row holds at that moment.
                          // The controller then removes it from the list.
                          if (const auto request = ItemRequest(); request && _dispatch) {
                              _dispatch->Dispatch(DClubItemDonateListItemAction{
                                  DClubItemDonateListItemAction::Type::Expired, request});
                          }
                      }});
    TickUntilExpired(_supportRequestExpiryUiTimerLabel,
                     {this, [this] {
                          if (const auto request = SupportRequest(); request && _dispatch) {
                              _dispatch->Dispatch(DClubSupportRequestListItemAction{
                                  DClubSupportRequestListItemAction::Type::Expired, request});
                          }
                      }});
    TickUntilExpired(_supportFulfillCooldownUiTimerLabel,
                     {this, &ClubItemDonateListItem::SetSupportFulfillButtonState});
}

void ClubItemDonateListItem::DonateClicked() {
    const auto request = ItemRequest();
    if (!request || request->IsLocalPlayer || !_dispatch) {
        return;
    }
    // A greyed button can still get here, and the tap then explains why instead of donating.
    if (_donateButton->IsInteractable()) {
        _dispatch->Dispatch(
            DClubItemDonateListItemAction{DClubItemDonateListItemAction::Type::Clicked, request});
        return;
    }
    // The general message is the fallback, used for instance when the request is already full. A
    // running timer is named before a lack of the item, so a player with neither donations nor
    // items hears about the cooldown.
    std::string_view key = "CLUB_DONATE_DISALLOWED";
    if (!_itemDonateUiTimerLabel->HasExpired()) {
        key = "CLUB_DONATE_ON_COOLDOWN_ALERT";
    } else if (_playerDc->GetItemCount(request->ItemId()) <= 0) {
        key = "CLUB_DONATE_ITEM_COUNT_ZERO";
    }
    _dispatch->Dispatch(DAlertTextAction{.Text = _lm->Localize(key)});
}

void ClubItemDonateListItem::FindClicked() {
    if (const auto request = ItemRequest(); request && _dispatch) {
        _dispatch->Dispatch(
            DClubItemDonateListItemAction{DClubItemDonateListItemAction::Type::Find, request});
    }
}

void ClubItemDonateListItem::FulfillClicked() {
    const auto request = SupportRequest();
    if (!request || !_dispatch) {
        return;
    }
    // As with donating, a tap on the greyed button only brings an alert about the cooldown.
    if (_supportFulfillButton->IsInteractable()) {
        _dispatch->Dispatch(
            DClubSupportRequestListItemAction{DClubSupportRequestListItemAction::Type::Fulfill, request});
    } else {
        _dispatch->Dispatch(DAlertTextAction{.Text = _lm->Localize("CLUB_SUPPORT_FULFILL_ON_COOLDOWN")});
    }
}

void ClubItemDonateView::ViewAssetLoaded() {
    const auto& fields = Fields();
    fields.ScrollRect->Initialize<ClubItemDonateListItem>({this, &ClubItemDonateView::BindItem},
                                                          {this, &ClubItemDonateView::InitializeItem});
    fields.AllToggle->ValueChanged.Add({this, &ClubItemDonateView::AllToggled});
    fields.ItemsToggle->ValueChanged.Add({this, &ClubItemDonateView::ItemsToggled});
    fields.SupportToggle->ValueChanged.Add({this, &ClubItemDonateView::SupportToggled});
    fields.FulfillAllSupportButton->Clicked.Add({this, &ClubItemDonateView::FulfillAllSupportClicked});
    // Hidden until SetFilteredData has data and a filter to decide by.
    fields.FulfillAllSupportButton->GetSceneObject()->SetActive(false);
}

void ClubItemDonateView::ViewShuttingDown() {
    const auto& fields = Fields();
    fields.ScrollRect->Shutdown();
    fields.AllToggle->ValueChanged.Clear();
    fields.ItemsToggle->ValueChanged.Clear();
    fields.SupportToggle->ValueChanged.Clear();
    fields.FulfillAllSupportButton->Clicked.Clear();
}

void ClubItemDonateView::SetData(std::shared_ptr<const Requests> clubRequests) {
    // A null list becomes an empty one, because the other methods dereference the pointer freely.
    // The vector stays shared with the caller, while the two lists below are copies of its
    // references, so they are out of date after a change until SetData is called again.
    _clubRequests = clubRequests ? std::move(clubRequests) : std::make_shared<Requests>();
    _itemRequests.clear();
    _supportRequests.clear();
    for (const auto& request : *_clubRequests) {
        if (Cast<ItemModel>(request)) {
            _itemRequests.push_back(request);
        } else {
            _supportRequests.push_back(request);
        }
    }
    SetFilteredData();
}

// Gives a reference, not a copy. Count, binding and row index must all come from this same list,
// or an index would point at another request.
const ClubItemDonateView::Requests& ClubItemDonateView::FilteredRequests() const {
    switch (_filter) {
        case Filter::Items:
            return _itemRequests;
        case Filter::Support:
            return _supportRequests;
        case Filter::All:
            break;
    }
    return *_clubRequests;
}

void ClubItemDonateView::SetFilteredData() {
    const auto& fields = Fields();
    const int count = static_cast<int>(FilteredRequests().size());
    fields.ScrollRect->SetDataCount(count);
    // Offered only when fulfilling has no cooldown, since otherwise the first request helped would
    // make the rest wait. It is also hidden on the items tab.
    const bool showFulfillAll =
        _gamedataDc->GetClubSupportRequestFulfillCooldownS() == 0 && _filter != Filter::Items;
    fields.FulfillAllSupportButton->GetSceneObject()->SetActive(showFulfillAll);
    // Looks at the support list whatever the filter, and a list with only the player's own
    // requests leaves the button greyed.
    fields.FulfillAllSupportButton->SetInteractable(
        std::ranges::any_of(_supportRequests, [](const auto& request) { return !request->IsLocalPlayer; }));
    // At most one of the three labels shows. With the items filter and only two support requests
    // in the club, the count is 0 and only the label for items appears.
    fields.NoRequestsLabel->GetSceneObject()->SetActive(count == 0 && _filter == Filter::All);
    fields.NoItemRequestsLabel->GetSceneObject()->SetActive(count == 0 && _filter == Filter::Items);
    fields.NoSupportRequestsLabel->GetSceneObject()->SetActive(count == 0 && _filter == Filter::Support);
}

void ClubItemDonateView::Toggled(bool isOn, Filter filter) {
    // Switching a toggle off raises the same event, so only the one switched on counts. Choosing
    // the current filter again does nothing and spares the list a rebuild.
    if (isOn && _filter != filter) {
        _filter = filter;
        SetFilteredData();
    }
}

void ClubItemDonateView::AllToggled(bool isOn) {
    Toggled(isOn, Filter::All);
}

void ClubItemDonateView::ItemsToggled(bool isOn) {
    Toggled(isOn, Filter::Items);
}

void ClubItemDonateView::SupportToggled(bool isOn) {
    Toggled(isOn, Filter::Support);
}

void ClubItemDonateView::FulfillAllSupportClicked() {
    // Greyed while no club mate asks for help: the tap says so.
    if (!Fields().FulfillAllSupportButton->IsInteractable()) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("CLUB_SUPPORT_FULFILL_ALL_NOBODY")});
        return;
    }
    _dispatchSystem->Dispatch(
        DClubItemDonateViewAction{DClubItemDonateViewAction::Type::FulfillAllClubSupport});
}

void ClubItemDonateView::SetDonationCountAndResetTime(uint64_t numDonationsRemaining,
                                                      DateTime donationResetTime) {
    // Both values are stored before the rows are bound again, because BindItem reads them for each
    // row.
    _numDonationsRemaining = numDonationsRemaining;
    _donationResetTimeUtc = donationResetTime;
    Fields().ScrollRect->BindAllListItemData();
}

void ClubItemDonateView::PlayDonateAnimation(const Serverproto::ClubItemRequest& request) {
    if (_filter == Filter::Support) {
        return;
    }
    // The same list that the rows were bound from, so the position found is also the row's index
    // in the scroll rect. The support filter has returned above, as it shows no item requests.
    const Requests& requests = _filter == Filter::All ? *_clubRequests : _itemRequests;
    const auto found =
        std::ranges::find_if(requests, [&](const auto& model) { return model->Id() == request.id(); });
    if (found == requests.end()) {
        return;
    }
    // If the scroll rect gives no row for that index, nothing is played.
    if (const auto row = Cast<ClubItemDonateListItem>(
            Fields().ScrollRect->GetItem(static_cast<int>(found - requests.begin())))) {
        row->PlayDonateAnimation();
    }
}

void ClubItemDonateView::TickUpdate() {
    Fields().ScrollRect->TickUpdate();
}

void ClubItemDonateView::InitializeItem(const Ref<ClubItemDonateListItem>& item) {
    item->Initialize(WidgetDependencies());
}

void ClubItemDonateView::BindItem(const Ref<ClubItemDonateListItem>& item, int index) {
    const auto& request = At(FilteredRequests(), index);
    // With two donations left, the row gets the minimum time and its donate button needs no wait.
    // With none left and a reset at 06:00, it counts down to 06:00.
    item->SetData(request, _numDonationsRemaining != 0 ? DateTime::Min() : _donationResetTimeUtc);
    item->SetBackgroundColor(request->IsLocalPlayer ? Fields().LocalPlayerColor : Fields().OtherPlayerColor);
}

}  // namespace Taviolo
