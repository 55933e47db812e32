#pragma once

#include <string>
#include <vector>

#include "framework/features/feature_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class ClubService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubItemDonateView;
class ClubServiceUtility;
class PlayerDomainController;
struct DClubItemDonatedAction;
struct DClubItemDonateListItemAction;
struct DClubItemDonateViewAction;
struct DClubSupportRequestListItemAction;
struct DHomeClubDonationsResponse;

/// The club's requests tab: club mates' item requests to donate to and support requests to fulfil, and the
/// player's own requests with their timers. The list only shrinks while it is shown; new requests come with
/// the next visit.
class ClubItemDonateController final
    : public AFeatureController,
      public Handles<DClubItemDonateListItemAction, DClubItemDonatedAction, DClubSupportRequestListItemAction,
                     DClubItemDonateViewAction, DHomeClubDonationsResponse> {
public:
    /// One row: an item request or a support request.
    class AClubRequestModel : public Object {
    public:
        explicit AClubRequestModel(bool isLocalPlayer) : IsLocalPlayer(isLocalPlayer) {}

        const bool IsLocalPlayer;
        virtual const std::string& Id() const = 0;
        virtual const Serverproto::PlayerProfileSimple& Owner() const = 0;
        virtual DateTime Expiry() const = 0;
    };

    class ClubItemRequestModel final : public AClubRequestModel {
    public:
        ClubItemRequestModel(Message<Serverproto::ClubItemRequest> data, bool isLocalPlayer)
            : AClubRequestModel(isLocalPlayer), Data(std::move(data)) {}

        /// The club's own record: a donation raises its count in place.
        Message<Serverproto::ClubItemRequest> Data;

        const std::string& Id() const override { return Data->id(); }
        const Serverproto::PlayerProfileSimple& Owner() const override { return Data->owner(); }
        DateTime Expiry() const override;
        uint64_t ItemId() const { return Data->item_id(); }
        uint64_t DonationCount() const { return Data->donation_count(); }
        uint64_t DonationCapacity() const { return Data->donation_capacity(); }
    };

    class ClubSupportRequestModel final : public AClubRequestModel {
    public:
        ClubSupportRequestModel(Message<Serverproto::ClubSupportRequest> data, bool isLocalPlayer)
            : AClubRequestModel(isLocalPlayer), Data(std::move(data)) {}

        Message<Serverproto::ClubSupportRequest> Data;

        const std::string& Id() const override { return Data->id(); }
        const Serverproto::PlayerProfileSimple& Owner() const override { return Data->owner(); }
        DateTime Expiry() const override;
    };

    using Requests = std::vector<Ref<AClubRequestModel>>;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;

    /// The player's own first, then the one that expires first.
    static bool SortClubRequests(const AClubRequestModel& left, const AClubRequestModel& right);
    /// The rows that the club's requests make now: live item requests and unfulfilled support requests,
    /// sorted.
    static Requests BuildRequests(const Serverproto::Club& club, const std::string& playerId, DateTime now,
                                  DateTime& latestCreatedItemRequest);

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DClubItemDonateListItemAction action) override;
    void HandleDispatchAction(DClubItemDonatedAction action) override;
    void HandleDispatchAction(DClubSupportRequestListItemAction action) override;
    void HandleDispatchAction(DClubItemDonateViewAction action) override;
    void HandleDispatchAction(DHomeClubDonationsResponse action) override;

    void InitializeFeature(const Ref<GameStateTransitionContext>& context);
    void ReloadState();
    void Remove(const Ref<AClubRequestModel>& request);
    void RemoveSupportRequest(const Ref<ClubSupportRequestModel>& request, bool fulfilled);
    void RemoveAllSupportRequests();
    void ShowData();

    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<LocalizationManager> _lm{this};

    Ref<ClubItemDonateView> _view;
    Message<Serverproto::Club> _club;
    std::shared_ptr<Requests> _clubRequests = std::make_shared<Requests>();
    /// The reset of the day's donations for whose passing the requests were last read again.
    DateTime _donationsReadAgainFor = DateTime::Min();
    /// While the requests are read for a new day: the mates' requests of that day come in with it.
    bool _isReadingTheNewDay = false;
};

/// A tap or an expiry on an item request's row.
struct DClubItemDonateListItemAction {
    enum class Type { Clicked, Expired, Find };

    Type ActionType{};
    Ref<ClubItemDonateController::ClubItemRequestModel> ItemRequest{};
};

struct DClubSupportRequestListItemAction {
    enum class Type { Fulfill, Expired };

    Type ActionType{};
    Ref<ClubItemDonateController::ClubSupportRequestModel> SupportRequest{};
};

struct DClubItemDonateViewAction {
    enum class Type { FulfillAllClubSupport };

    Type ActionType{};
};

}  // namespace Taviolo
