#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/model/account_actions.h"
#include "engine/scene/component.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "player/model/player_actions.h"
#include "sdk/bridge/native_platform.h"
#include "sdk/json/json_value.h"

namespace Plosk::ZarvoCustomerSupport {
class ICustomerSupport;
struct QueryNotificationCountEvent;
}  // namespace Plosk::ZarvoCustomerSupport

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

class ANotificationController;
class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;

/// The game's side of the help desk: signs the player in, opens the FAQ with what the support staff need to
/// know about the player, and passes the count of unread support messages on to the badges.
class HelpdeskController final
    : public Component,
      public Plosk::IMessageReceiver,
      public Handles<DHelpdeskShowAction, DPlayerChangeAction, DPlayerTotalSpendChangeAction>,
      public Loggable<LogCategory::Feature> {
public:
    /// The scene object that the help desk's plug-in tells by name.
    static constexpr const char* OBJECT_NAME = "HelpdeskController";
    /// What the plug-in tells by name: the unread count as text, and the end of a session on its screens.
    static constexpr const char* NOTIFICATION_COUNT_MESSAGE = "OnNotificationCountText";
    static constexpr const char* SESSION_ENDED_MESSAGE = "OnSupportSessionEnded";

    /// Beyond this level a player is no beginner, whatever day it is.
    static constexpr uint64_t MAX_FIRST_DAY_LEVEL = 14;
    static constexpr const char* UNAVAILABLE = "<unavailable>";
    /// Said when the FAQ is asked for on a device whose help desk has no screens.
    static constexpr const char* SUPPORT_UNAVAILABLE_KEY = "SUPPORT_UNAVAILABLE";

    /// The metadata and tags of one description of the player.
    struct Metadata {
        /// In the order that the help desk shows them.
        Plosk::JsonMap Entries;
        std::vector<std::string> Tags;
    };

    void Initialize();
    void Shutdown();

    void ShowFaqs(bool addGdprTag);
    /// Also hands the description to the help desk.
    Metadata GetMetadata(bool addGdprTag);
    /// The answer comes back as a `DHelpdeskUnreadCountChangeAction`.
    void RequestUnreadMessageCount();
    void SetPlayerId(const std::string& playerId);

    /// The spend tier of the support staff's tags.
    static std::string SpendTier(float ltv);

    /// What the help desk's plug-in reports by name.
    void OnNotificationCountText(const std::string& text);
    void OnSupportSessionEnded();
    void ReceiveMessage(std::string_view method, std::string_view text) override;

private:
    void HandleDispatchAction(DHelpdeskShowAction action) override;
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DPlayerTotalSpendChangeAction action) override;

    void NotificationCountReceived(const Plosk::ZarvoCustomerSupport::QueryNotificationCountEvent& event);
    void Login(const std::string& id, const std::string& name);
    bool IsFirstDayOfPlaying() const;
    /// Tells the player that the help desk cannot be shown, where a tap on Support would show nothing.
    void SayUnavailable();
    /// Null without an SDK hub or without a help desk.
    Ref<Plosk::ZarvoCustomerSupport::ICustomerSupport> Support();
    void SubscribeToSupport(const Ref<Plosk::ZarvoCustomerSupport::ICustomerSupport>& support);

    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<LocalizationManager> _lm{this};
    Inject<ANotificationController> _notificationController{this};
    /// What the player has spent, in dollars.
    float _ltv = 0.0f;
    /// Only compared, never followed.
    const void* _subscribedTo = nullptr;
};

}  // namespace Taviolo
