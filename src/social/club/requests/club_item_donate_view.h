/*
 * Declares the list of club requests on screen and the entry that shows one of them. The view
 * shares the full list with whoever calls SetData, keeps one list for each of the two kinds beside
 * it, and picks between the three by its filter. Entries are set up in two steps: InitializeItem
 * and BindItem on the view stand against Initialize and SetData on the entry. An entry holds its
 * request by the base type and has a separate path for each kind, with separate widgets and
 * timers.
 */
#pragma once

#include <vector>

#include "engine/animation/particles/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/toggle.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "framework/views/widget_dependency_container.h"
#include "social/club/requests/club_item_donate_controller.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Tessark::UI {
class TimerLabel;
class WrappedScrollRect;
}  // namespace Tessark::UI

namespace Taviolo {

// Forward declarations are enough for these types because the header names them only inside Ref
// and Inject. A source file that calls into them has to include their own headers.
class GamedataDomainController;
class PlayerAvatar;
class PlayerDomainController;

/// One club request: an item request with its donations and box, or a support request with its fulfil button.
class ClubItemDonateListItem final : public WrappedScrollRectListItem {
public:
    using Request = Ref<ClubItemDonateController::AClubRequestModel>;

    // The entry's service references start out empty, unlike the view, which injects its own. This
    // call hands over the container to fill them from, so it has to come before SetData.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    // The reset time matters to item requests alone: SetItemRequestData takes it and
    // SetSupportRequestData does not.
    void SetData(const Request& request, DateTime itemDonationResetTimeUtc);
    void PlayDonateAnimation();
    void SetBackgroundColor(Color color);
    void TickUpdate() override;
    void Shutdown() override;

private:
    void ResetVisualState();
    void SetItemRequestData(const ClubItemDonateController::ClubItemRequestModel& request,
                            DateTime itemDonationResetTimeUtc);
    void SetSupportRequestData(const ClubItemDonateController::ClubSupportRequestModel& request);
    void RefreshDonateButtonInteractable();
    void SetSupportFulfillButtonState();
    void DonateClicked();
    void FindClicked();
    void FulfillClicked();
    // The request is stored once, by its base type. This and SupportRequest give it back as the
    // concrete kind.
    Ref<ClubItemDonateController::ClubItemRequestModel> ItemRequest() const;
    Ref<ClubItemDonateController::ClubSupportRequestModel> SupportRequest() const;

    Ref<DispatchSystem> _dispatch;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<LocalizationManager> _lm;
    Ref<PlayerDomainController> _playerDc;
    Ref<SingleAssetRegistry> _itemIconAssetRegistry;
    Request _request;
    // A plain pointer that the entry does not own and must not delete. It is null until an item is
    // assigned.
    const Gamedata::InventoryItem* _item = nullptr;
    Ref<TimerLabel> _itemDonateUiTimerLabel;
    Ref<TimerLabel> _itemRequestExpiryUiTimerLabel;
    Ref<TimerLabel> _supportRequestExpiryUiTimerLabel;
    Ref<TimerLabel> _supportFulfillCooldownUiTimerLabel;
    Ref<Tween> _boxJiggleSequence;

    SERIALIZED(Ref<Image>, _bg);
    // The widgets of both kinds live in the same entry, under this root and `_supportRequestRoot`,
    // so one entry can show either kind.
    SERIALIZED(Ref<SceneObject>, _itemRequestRoot);
    SERIALIZED(Ref<LabelButton>, _donateButton);
    SERIALIZED(Ref<Button>, _findButton);
    SERIALIZED(Ref<RawImage>, _inventoryItemImage);
    SERIALIZED(Ref<RawImage>, _ownedInventoryItemImage);
    SERIALIZED(Ref<Label>, _ownedInventoryItemCount);
    SERIALIZED(Ref<Label>, _playerUsernameLabel);
    SERIALIZED(Ref<PlayerAvatar>, _playerAvatar);
    SERIALIZED(Ref<Label>, _donateTimerLabel);
    SERIALIZED(Ref<Label>, _progressBarLabel);
    SERIALIZED(Ref<Image>, _progressBarFill);
    SERIALIZED(Ref<RectTransform>, _boxTransform);
    SERIALIZED(Ref<ParticleSystem>, _donateParticles);
    SERIALIZED(Ref<Label>, _expiryTimerLabel);
    SERIALIZED(Ref<SceneObject>, _supportRequestRoot);
    SERIALIZED(Ref<LabelButton>, _supportFulfillButton);
    SERIALIZED(Ref<Label>, _supportPlayerUsernameLabel);
    SERIALIZED(Ref<PlayerAvatar>, _supportPlayerAvatar);
    SERIALIZED(Ref<Label>, _supportDescriptionLabel);
    SERIALIZED(Ref<Label>, _supportTimerLabel);
    SERIALIZED(Ref<Label>, _supportFulfillCooldownLabel);
};

/// The club's requests under a filter: all of them, the item requests or the support requests.
class ClubItemDonateView final : public AStandardView {
public:
    enum class Filter { All, Items, Support };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, ScrollRect);
        SERIALIZED(Ref<Label>, NoRequestsLabel);
        SERIALIZED(Ref<Label>, NoItemRequestsLabel);
        SERIALIZED(Ref<Label>, NoSupportRequestsLabel);
        SERIALIZED(Color, LocalPlayerColor);
        SERIALIZED(Color, OtherPlayerColor, Color::White());
        SERIALIZED(Ref<Toggle>, AllToggle);
        SERIALIZED(Ref<Toggle>, ItemsToggle);
        SERIALIZED(Ref<Toggle>, SupportToggle);
        SERIALIZED(Ref<Button>, FulfillAllSupportButton);
    };

    using Requests = ClubItemDonateController::Requests;

    // The list is shared as const: the view keeps it alive but cannot change it.
    void SetData(std::shared_ptr<const Requests> clubRequests);
    void SetDonationCountAndResetTime(uint64_t numDonationsRemaining, DateTime donationResetTime);
    void PlayDonateAnimation(const Serverproto::ClubItemRequest& request);
    void TickUpdate();

    void AllToggled(bool isOn);
    void ItemsToggled(bool isOn);
    void SupportToggled(bool isOn);
    void FulfillAllSupportClicked();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void SetFilteredData();
    // Has the signature of the three toggle handlers with the filter added. `isOn` tells a toggle
    // being switched on from one being switched off.
    void Toggled(bool isOn, Filter filter);
    // Gives a reference, not a copy. Do not keep it across a SetData, which can replace the list
    // behind it.
    const Requests& FilteredRequests() const;
    void InitializeItem(const Ref<ClubItemDonateListItem>& item);
    void BindItem(const Ref<ClubItemDonateListItem>& item, int index);

    Inject<GamedataDomainController> _gamedataDc{this};
    uint64_t _numDonationsRemaining = 0;
    DateTime _donationResetTimeUtc;
    // Starts as an empty list and not as null, so it can be read before the first SetData.
    std::shared_ptr<const Requests> _clubRequests = std::make_shared<Requests>();
    Requests _itemRequests;
    Requests _supportRequests;
    Filter _filter = Filter::All;
};

}  // namespace Taviolo
