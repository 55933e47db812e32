#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/rpc/rpc_callbacks.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Serverproto {
class ClubService;
class HomeService;
class PlayerService;
}  // namespace Serverproto

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubDomainController;
class ClubUtil;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class ProfanityFilter;
class SystemDialogManager;
class TelemetryTranslator;
class UnansweredCallGuard;

/// Sends the requests that change a club or the player's place in one. Each runs behind a scrim, turns its
/// reply into an analytics event and club actions, and explains a failure in an alert.
///
/// `silence` only keeps that alert from showing: the reply is applied and `done` runs even when the caller
/// has gone. A request that is refused here, or whose question the player cancels, never calls `done`.
class ClubServiceUtility final : public Object, public Loggable<LogCategory::Club> {
public:
    using Invite = Message<Serverproto::ClubInvite>;
    using SupportRequest = Message<Serverproto::ClubSupportRequest>;

    // Joining and leaving
    void CreateClub(const std::string& name, const Serverproto::ClubSettings& settings, Predicate silence,
                    Action done);
    /// Joins an open club, or asks to join another.
    void JoinClub(const Serverproto::Club& club, Predicate silence, Action done);
    void AutoJoinAnyClub(Predicate silence, Action done);
    void CancelJoinClub(const Serverproto::Club& club, Predicate silence, Action done);
    void CancelJoinClub(const std::string& clubId, Predicate silence, Action done);
    void LeaveClub(int rosterCount, Predicate silence, Action done);
    /// False, with an alert, while the player still has to wait after leaving a club.
    bool CanJoinClub();
    std::optional<DateTime> GetJoiningLockedUntilTime() const;

    // Invitations and join requests
    void GetInvites();
    void InviteToClub(const std::string& playerId, Predicate silence, Action done);
    void ApproveInvite(const Invite& invite, Predicate silence, Action done, const std::string& errorKey);
    void RejectInvite(const Invite& invite, Predicate silence, Action done, const std::string& errorKey);

    // Running the club
    void UpdateClubSettings(const Message<Serverproto::Club>& club, const Serverproto::ClubSettings& settings,
                            Predicate silence, Action done);
    void PromotePlayer(const Serverproto::PlayerProfileSimple& member, Predicate silence, Action done);
    void DemotePlayer(const Serverproto::PlayerProfileSimple& member, Predicate silence, Action done);
    void KickPlayer(const Serverproto::PlayerProfileSimple& member, Predicate silence, Action done);

    // Item requests
    void RequestItem(uint64_t itemId, Predicate silence, Action done);
    void DonateItem(const Message<Serverproto::ClubItemRequest>& itemRequest, Predicate silence, Action done);

    // Support requests
    /// Without a scrim or an alert. `done` always runs.
    void GetPlayerClubSupportStatus(Serverproto::ClubSupportRequestType type, Action done);
    void RequestClubSupport(Serverproto::ClubSupportRequestType type, Predicate silence);
    void PromptToJoinAClubForClubSupport();
    void FulfillSupportRequest(const SupportRequest& supportRequest, Predicate silence, Action success,
                               Action acknowledgedFailure);
    void FulfillAllSupportRequests(const std::vector<SupportRequest>& supportRequests, Predicate silence,
                                   Action success, Action acknowledgedFailure);
    /// A fulfilled request of an energy kind: the energy that it grants is taken by a free refill, and the
    /// request is then claimed. False, sending nothing, when the player has no fulfilled request of the kind.
    bool ClaimEnergySupport(Serverproto::ClubSupportRequestType type, Predicate silence);
    /// For the screen that has just taken the refill. Sends nothing, and accepts null.
    void MarkClubSupportRequestClaimed(const SupportRequest& supportRequest);
    void SendSupportClaimedTelemetry(const Serverproto::ClubSupportRequest& supportRequest);

    /// Alerts the template's text with the reason filled in. Without a key the reason is that of the code.
    void ShowErrorMessage(const std::string& templateKey, const Predicate& silence, int64_t errorCode,
                          std::string reasonKey = {}, Action acknowledged = nullptr);

    /// The club mates' requests and the day's donations left, as the server has them.
    void ReadClubHelpAgain(const Callback<void(bool)>& finished);

private:
    using Failure = Callback<void(int64_t errorCode)>;

    /// A change to a club, to the player's place in one or to its requests for help whose answer never
    /// came may still have been made. One guard serves every screen that sends one, since the club is the
    /// same wherever it shows.
    UnansweredCallGuard& Guard();
    /// Hands the failure of a change to the guard too.
    Failure Guarded(Failure failure);
    /// The player's club, its invites and its requests as the server has them, once the record is read.
    void ReadClubAgain(const Callback<void(bool)>& finished);
    /// The club that the record names now. A club joined or left by a change whose answer never came is
    /// taken in as though the answer had come.
    void ReadMembershipAgain(const Callback<void(bool)>& finished);
    void ReadInvitesAgain(const Callback<void(bool)>& finished);

    /// Holds the scrim for the request, and gives its callbacks, which let go when its answer lands or fails.
    /// A popup that opens meanwhile does not lift it; a request dropped unanswered takes its claim with it.
    template <class TResponse, class Success>
    RpcCallbacks<TResponse> BehindScrim(Success success, Failure failure, Action done) {
        auto scrim = std::make_shared<ScrimHold>();
        scrim->Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
        return {.success = {this, std::move(success)},
                .failure = failure,
                .done = HideScrimThen(std::move(scrim), done)};
    }
    Action HideScrimThen(std::shared_ptr<ScrimHold> scrim, Action done);
    Failure Alerting(std::string templateKey, Predicate silence, Action acknowledged = nullptr);
    Failure AlertingAboutInvite(std::string templateKey, Predicate silence);

    void SendLeaveRequest(Predicate silence, Action done);
    void SendPromoteRequest(const std::string& playerId, Predicate silence, Action done);
    /// `club` is the club that the answer brought, or null when it brought none.
    void OnRosterChanged(const char* eventName, const std::string& playerId, const Serverproto::Club* club);
    void ReadRosterAgain();
    void OnSupportSent(const SupportRequest& supportRequest);

    void LogClubEvent(const char* name, int64_t referenceId, AnalyticsData data);
    void LogInviteEvent(const char* name, const Serverproto::ClubInvite& invite);
    void LogDelta(int64_t referenceId, const Serverproto::InventoryDelta& delta);
    void LogDonationEvent(const char* name, const Serverproto::ClubItemRequest& itemRequest);
    DKelvoSdkLogEventAction MakeSupportEvent(const char* name,
                                             const Serverproto::ClubSupportRequest& supportRequest) const;

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<LocalizationManager> _lm{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<Serverproto::HomeService> _homeService{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<SystemDialogManager> _dialogManager{this};
    Inject<ProfanityFilter> _profanityFilter{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<ClubDomainController> _clubDc{this};
    Inject<ClubUtil> _clubUtil{this};
    Inject<FeatureLockController> _featureLockController{this};
    Ref<UnansweredCallGuard> _guard;
    /// The player's club as the client knew it when the last answer was lost; empty for none.
    std::optional<std::string> _clubIdBeforeLoss;
};

}  // namespace Taviolo
