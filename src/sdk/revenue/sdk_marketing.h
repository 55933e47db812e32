/*
 * Offers attribute setters and an event logger to direct callers, and reacts to nine dispatched
 * actions on its own. What has gone out is remembered in two ways: attributes by their value,
 * one-time events by a flag. The injected ad and placement objects are asked to begin their work
 * when the player changes.
 */
#pragma once

#include "app/model/cloud_services_actions.h"
#include "player/model/player_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/inbox/model/inbox_actions.h"
#include "store/model/store_actions.h"

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

class ANotificationController;
class GamedataDomainController;
class PassportSeasonUtility;

/// Keeps the campaign tools' picture of the player current, and reports milestones for attribution. What has
/// been sent is remembered in the player's preferences, so that it is not sent again.
class SdkMarketing final
    : public Object,
      public Handles<DPlayerChangeAction, DPlayerLevelUpAction, DPlayerClubChangedAction,
                     DInventoryDeltaProcessedAction, DBuyStoreItemInventoryDeltaAction,
                     DKelvoSdkLogAppTrackingEventAction, DPushNotificationTokenChangedAction,
                     DKelvoSdkUnitPromotedOrTieredAction, DInboxMessageResponse> {
public:
    // The overload picks the stored type, so a key should keep to one type. Text has to come as
    // std::string: a plain char pointer converts to bool by a standard conversion and would choose
    // this overload.
    void SetUserAttribute(const std::string& key, bool val);
    void SetUserAttribute(const std::string& key, const std::string& val);
    void SetUserAttribute(const std::string& key, int32_t val);
    void SetUserAttribute(const std::string& key, int64_t val);
    void SetUserAttribute(const std::string& key, double val);
    // Takes a step, not a total; the running total is kept in preferences and sent whole, and it
    // stops at the end of the type's range.
    void IncrementUserAttribute(const std::string& key, int32_t amount);
    void IncrementUserAttribute(const std::string& key, int64_t amount);
    // The default value serves the events that ignore it, such as JoinedClub.
    void LogAppTrackingEvent(KelvoSdkAppTrackingEvent trackingEvent, int32_t value = 0);
    void SetPushToken();

private:
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DPlayerLevelUpAction action) override;
    void HandleDispatchAction(DPlayerClubChangedAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;
    void HandleDispatchAction(DBuyStoreItemInventoryDeltaAction action) override;
    void HandleDispatchAction(DKelvoSdkLogAppTrackingEventAction action) override;
    void HandleDispatchAction(DPushNotificationTokenChangedAction action) override;
    void HandleDispatchAction(DKelvoSdkUnitPromotedOrTieredAction action) override;
    void HandleDispatchAction(DInboxMessageResponse action) override;

    void SetPlayerAttributes(const Serverproto::Player& player);
    void SetEmailConnectLifetimeRewardAttribute();
    void TrackOnce(const char* flagKey, const std::string& name);

    Inject<AccountPrefs> _accountPrefs{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<ANotificationController> _notificationController{this};
    Inject<SdkAds> _ads{this};
    Inject<SdkPlacements> _placements{this};
};

}  // namespace Taviolo
