#pragma once

#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/scene/scene_object.h"
#include "sdk/iap/iap_records.h"

namespace Plosk::ZarvoIAP {

/// The platform's store. Every request is answered by an event; without a plug-in, never.
class IInAppPurchase : public IDisposable {
public:
    virtual void SetUserID(const std::string& userID) {}
    virtual void RestorePurchases() {}
    virtual void QueryProducts(const std::vector<std::string>& productIds) {}
    virtual void RequestPurchase(const std::string& productId) {}
    /// Tells the store that the goods are delivered. Until then it restores the purchase.
    virtual void ConsumePurchase(const std::string& consumeId, Decimal priceInUsd,
                                 const OptionalMap& extra = {}) {}
    virtual void QuerySubscriptions() {}
    virtual void QuerySubscriptionAwards() {}
    virtual void QueryNotifications() {}
    virtual void ConsumeNotification(const std::string& notificationId) {}

    Event<const PurchaseEvent&> PurchaseEventReceived;
    Event<const QueryEvent&> QueryEventReceived;
    Event<const QuerySubscriptionsEvent&> QuerySubscriptionsEventReceived;
    Event<const QuerySubscriptionAwardsEvent&> QuerySubscriptionAwardsEventReceived;
    Event<const QueryNotificationsEvent&> QueryNotificationsEventReceived;
};

namespace ZarvoIAPFactory {
Ref<IInAppPurchase> CreateInAppPurchase(const Ref<SceneObject>& sceneObject, const std::string& jsonConfig,
                                        const OptionalMap& runtimeConfig);
}

namespace ZarvoValidationServiceHelper {
/// The body of a consume request for the validation service. Throws `std::bad_cast` without a plug-in.
OptionalText GetConsumeRequestBody(IInAppPurchase& component, const OptionalText& consumeId,
                                   const OptionalText& productId);
}  // namespace ZarvoValidationServiceHelper

}  // namespace Plosk::ZarvoIAP
