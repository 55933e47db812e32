#pragma once

#include <vector>

#include "sdk/bridge/record.h"

namespace Plosk::ZarvoIAP {

/// The outcome of a purchase or of a restore. The receipt and the validation body are secrets.
struct PurchaseEvent final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string ProductId;
    std::string TransactionState;
    std::string TransactionId;
    std::string Receipt;
    /// What the game server needs to check the receipt.
    std::string ValidationRequestBody;
    OptionalError Error;
    OptionalMap Extra;
};

/// What the platform's store sells, priced in the player's currency.
struct InAppPurchaseProduct final : Record {
    struct DiscountInfo final : Record {
        void WriteObject(JsonStringer& json) const override;

        Decimal Price;
        std::string PriceString;
        std::string Period;
        int64_t Cycles = 0;
    };

    struct SubscriptionInfo final : Record {
        void WriteObject(JsonStringer& json) const override;

        std::string Period;
        std::string FreeTrialPeriod;
        std::optional<DiscountInfo> IntroductoryPrice;
    };

    void WriteObject(JsonStringer& json) const override;

    std::string ProductId;
    std::string Title;
    std::string Description;
    Decimal Price;
    std::string PriceString;
    std::string CurrencyCode;
    std::optional<SubscriptionInfo> Subscription;
};

struct QueryEvent final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::vector<InAppPurchaseProduct> Products;
    OptionalError Error;
};

struct Subscription final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string ProductID;
    int64_t PurchaseDate = 0;
    int64_t ExpiresDate = 0;
    bool IsFreeTrial = false;
};

struct QuerySubscriptionsEvent final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::vector<Subscription> Subs;
    OptionalError Error;
};

struct SubscriptionAward final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string AwardID;
    int64_t AwardedTime = 0;
    int64_t ExpiresTime = 0;
    std::string ProductID;
    std::string Store;
    std::string ApplicationID;
    std::string UserID;
    std::string AwardStatus;
    int64_t ConsumedCount = 0;
    bool IsFreeTrial = false;
};

struct QuerySubscriptionAwardsEvent final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::vector<SubscriptionAward> Awards;
    OptionalError Error;
};

/// The store's news about a purchase or a subscription.
struct Notification final : Record {
    void WriteObject(JsonStringer& json) const override;

    std::string NotificationID;
    std::string PackageName;
    int64_t EventTimeMillis = 0;
    std::string NotificationType;
    std::string ProductID;
    std::string OrderID;
    std::string TransactionID;
    std::string UserID;
    std::string DeviceID;
    std::string GameID;
    std::string Store;
    std::string Status;
    std::string ErrorType;
    bool IsConsumed = false;
};

struct QueryNotificationsEvent final : Record {
    void WriteObject(JsonStringer& json) const override;

    /// By order, then by time.
    std::vector<Notification> Notifs;
    OptionalError Error;
};

/// Reads the purchase plug-in's messages, in which every member is optional. What is no JSON throws.
namespace MarshallingUtil {
PurchaseEvent PurchaseEventFromString(std::string_view text);
QueryEvent QueryEventFromString(std::string_view text);
QuerySubscriptionsEvent QuerySubscriptionsEventFromString(std::string_view text);
QuerySubscriptionAwardsEvent QuerySubscriptionAwardsEventFromString(std::string_view text);
QueryNotificationsEvent QueryNotificationsEventFromString(std::string_view text);
JsonMap CallDataFromString(std::string_view text);
}  // namespace MarshallingUtil

}  // namespace Plosk::ZarvoIAP
