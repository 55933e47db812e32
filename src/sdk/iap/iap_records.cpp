/*
 * Turns the purchase plug-in's JSON messages into records, and writes records out as JSON. Each
 * `...EventFromString` parses the text once, reads the error, and then reads its own members,
 * using `ReadArray` with one of the `Read...` helpers where the message carries a list. Writing
 * goes the other way, through each record's `WriteObject`. The two directions use different member
 * names, such as `productId` when reading and `ProductId` when writing, so a change to one side
 * does not carry over to the other.
 */
#include "sdk/iap/iap_records.h"

#include "engine/core/culture.h"
#include "engine/core/lists.h"
#include "sdk/bridge/marshalling.h"

namespace Plosk::ZarvoIAP {
namespace {

// Applies `read` to the elements in their order. Anything that is no array, such as an absent
// member, counts as an empty list, so a message that carries only an error still gives a whole
// event.
template <class Read>
auto ReadArray(const JsonResult& json, Read read) {
    return Lists::Transform(json.IsArray() ? json.AsList() : std::vector<JsonResult>(), read);
}

InAppPurchaseProduct::SubscriptionInfo ReadSubscriptionInfo(const JsonResult& json) {
    InAppPurchaseProduct::SubscriptionInfo info;
    info.Period = TextOf(json["subscriptionPeriod"]);
    info.FreeTrialPeriod = TextOf(json["freeTrialPeriod"]);
    // The cycle count decides whether there is an introductory price at all. With 3 cycles the
    // discount is filled in and `Cycles` is 3; with 0 cycles `IntroductoryPrice` stays empty, even
    // if the message holds a price or a price text.
    if (const int64_t cycles = json["introductoryPriceCycles"].AsInt64(); cycles >= 1) {
        // `emplace` returns a reference to the value inside the optional, so the lines below fill
        // it in place.
        InAppPurchaseProduct::DiscountInfo& discount =
            info.IntroductoryPrice.emplace(InAppPurchaseProduct::DiscountInfo());
        discount.Price = json["introductoryPrice"].AsDecimal();
        discount.PriceString = TextOf(json["introductoryPriceString"]);
        discount.Period = TextOf(json["introductoryPricePeriod"]);
        discount.Cycles = cycles;
    }
    return info;
}

InAppPurchaseProduct ReadProduct(const JsonResult& json) {
    InAppPurchaseProduct product;
    product.ProductId = TextOf(json["productId"]);
    product.Title = TextOf(json["title"]);
    product.Description = TextOf(json["description"]);
    product.Price = json["price"].AsDecimal();
    product.PriceString = TextOf(json["priceString"]);
    product.CurrencyCode = TextOf(json["currencyCode"]);
    // Only an object makes a product a subscription. Otherwise the optional stays empty, which
    // callers can tell apart from a subscription whose texts are empty.
    if (json["subscription"].IsObject()) {
        product.Subscription = ReadSubscriptionInfo(json["subscription"]);
    }
    return product;
}

Subscription ReadSubscription(const JsonResult& json) {
    Subscription subscription;
    subscription.ProductID = TextOf(json["productId"]);
    // Both dates are taken over as the plain numbers in the message, with no conversion of unit or
    // time zone.
    subscription.PurchaseDate = json["purchaseDate"].AsInt64();
    subscription.ExpiresDate = json["expiresDate"].AsInt64();
    subscription.IsFreeTrial = json["isFreeTrial"].AsBoolean();
    return subscription;
}

SubscriptionAward ReadAward(const JsonResult& json) {
    SubscriptionAward award;
    award.AwardID = TextOf(json["awardId"]);
    award.AwardedTime = json["awardedTime"].AsInt64();
    award.ExpiresTime = json["expiresTime"].AsInt64();
    award.ProductID = TextOf(json["productId"]);
    award.Store = TextOf(json["store"]);
    // The message's `gameId` is kept as `ApplicationID` here, while `ReadNotification` keeps the
    // member of that name as `GameID`.
    award.ApplicationID = TextOf(json["gameId"]);
    award.UserID = TextOf(json["userId"]);
    award.AwardStatus = TextOf(json["awardStatus"]);
    award.ConsumedCount = json["consumedCount"].AsInt64();
    award.IsFreeTrial = json["isFreeTrial"].AsBoolean();
    return award;
}

// Some members change their name on the way in: `passthrough` becomes `NotificationID`,
// `subscriptionId` becomes `ProductID` and `consumed` becomes `IsConsumed`. Look for the message's
// name here when a field comes out empty.
Notification ReadNotification(const JsonResult& json) {
    Notification notification;
    notification.NotificationID = TextOf(json["passthrough"]);
    notification.PackageName = TextOf(json["packageName"]);
    notification.EventTimeMillis = json["eventTimeMillis"].AsInt64();
    notification.NotificationType = TextOf(json["notificationType"]);
    notification.ProductID = TextOf(json["subscriptionId"]);
    notification.OrderID = TextOf(json["orderId"]);
    notification.TransactionID = TextOf(json["transactionId"]);
    notification.UserID = TextOf(json["userId"]);
    notification.DeviceID = TextOf(json["deviceId"]);
    notification.GameID = TextOf(json["gameId"]);
    notification.Store = TextOf(json["store"]);
    notification.Status = TextOf(json["status"]);
    notification.ErrorType = TextOf(json["errorType"]);
    notification.IsConsumed = json["consumed"].AsBoolean();
    return notification;
}

// Compares order IDs by the current culture's rules, and looks at the time only when those call
// the IDs equal. Notifications (A, 20), (B, 5) and (A, 10) therefore end up as (A, 10), (A, 20),
// (B, 5): B's early time does not move it ahead. Two that match in both give false either way
// round, as sorting requires.
bool ComesFirst(const Notification& left, const Notification& right) {
    const int order = Culture::Current()->Compare(left.OrderID, right.OrderID);
    return order != 0 ? order < 0 : left.EventTimeMillis < right.EventTimeMillis;
}

}  // namespace

// The receipt and the validation body are handed over as they are, so treat the written text as
// secret too.
void PurchaseEvent::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"ProductId", ProductId},
                        {"TransactionState", TransactionState},
                        {"TransanctionId", TransactionId},
                        {"Receipt", Receipt},
                        {"ValidationRequestBody", ValidationRequestBody},
                        {"Error", Error},
                        {"Extra", Extra}});
}

void InAppPurchaseProduct::DiscountInfo::WriteObject(JsonStringer& json) const {
    WriteMembers(json,
                 {{"Price", Price}, {"PriceString", PriceString}, {"Period", Period}, {"Cycles", Cycles}});
}

// `IntroductoryPrice` is passed on as an optional, without a test here, so a subscription with no
// introductory price is a normal case for `WriteMembers`.
void InAppPurchaseProduct::SubscriptionInfo::WriteObject(JsonStringer& json) const {
    WriteMembers(
        json,
        {{"Period", Period}, {"FreeTrialPeriod", FreeTrialPeriod}, {"IntroductoryPrice", IntroductoryPrice}});
}

// A product nests up to two levels deep: `Subscription` may be absent, and if present it may hold
// an `IntroductoryPrice`, each a record with its own `WriteObject`. A field added to one of them
// has to be added to that type's list.
void InAppPurchaseProduct::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"ProductId", ProductId},
                        {"Title", Title},
                        {"Description", Description},
                        {"Price", Price},
                        {"PriceString", PriceString},
                        {"CurrencyCode", CurrencyCode},
                        {"Subscription", Subscription}});
}

void QueryEvent::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"Products", Products}, {"Error", Error}});
}

void Subscription::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"ProductID", ProductID},
                        {"PurchaseDate", PurchaseDate},
                        {"ExpiresDate", ExpiresDate},
                        {"IsFreeTrial", IsFreeTrial}});
}

// The list and the error are written side by side, whichever of them is filled.
void QuerySubscriptionsEvent::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"Subs", Subs}, {"Error", Error}});
}

void SubscriptionAward::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"AwardID", AwardID},
                        {"AwardedTime", AwardedTime},
                        {"ExpiresTime", ExpiresTime},
                        {"ProductID", ProductID},
                        {"Store", Store},
                        {"ApplicationID", ApplicationID},
                        {"UserID", UserID},
                        {"AwardStatus", AwardStatus},
                        {"ConsumedCount", ConsumedCount},
                        {"IsFreeTrial", IsFreeTrial}});
}

void QuerySubscriptionAwardsEvent::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"Awards", Awards}, {"Error", Error}});
}

// The names written are those of the fields, not those that `ReadNotification` looks up: what came
// in as `passthrough` goes out as `NotificationID`.
void Notification::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"NotificationID", NotificationID},
                        {"PackageName", PackageName},
                        {"EventTimeMillis", EventTimeMillis},
                        {"NotificationType", NotificationType},
                        {"ProductID", ProductID},
                        {"OrderID", OrderID},
                        {"TransactionID", TransactionID},
                        {"UserID", UserID},
                        {"DeviceID", DeviceID},
                        {"GameID", GameID},
                        {"Store", Store},
                        {"Status", Status},
                        {"ErrorType", ErrorType},
                        {"IsConsumed", IsConsumed}});
}

void QueryNotificationsEvent::WriteObject(JsonStringer& json) const {
    WriteMembers(json, {{"Notifs", Notifs}, {"Error", Error}});
}

// Text that is no JSON throws here, before an event exists, so the caller never gets a half-read
// purchase.
PurchaseEvent MarshallingUtil::PurchaseEventFromString(std::string_view text) {
    const JsonResult json = AJson::ParseString(text);
    PurchaseEvent event;
    event.Error = ErrorFromJsonObject(json["error"]);
    // Extra data of another kind reads as none: losing the message for it would leave a paid purchase
    // unanswered, and its store waiting.
    if (const JsonResult extra = json["extra"]; extra.IsObject()) {
        event.Extra = MapOf(extra);
    }
    event.ProductId = TextOf(json["productId"]);
    event.TransactionState = TextOf(json["transactionState"]);
    event.TransactionId = TextOf(json["transactionId"]);
    event.Receipt = TextOf(json["receipt"]);
    event.ValidationRequestBody = TextOf(json["validationRequestBody"]);
    return event;
}

QueryEvent MarshallingUtil::QueryEventFromString(std::string_view text) {
    const JsonResult json = AJson::ParseString(text);
    QueryEvent event;
    // The error and the list are read independently, and an error does not stop the reading. Check
    // `Error` before taking an empty `Products` to mean that the store has nothing to sell.
    event.Error = ErrorFromJsonObject(json["error"]);
    event.Products = ReadArray(json["products"], ReadProduct);
    return event;
}

QuerySubscriptionsEvent MarshallingUtil::QuerySubscriptionsEventFromString(std::string_view text) {
    const JsonResult json = AJson::ParseString(text);
    QuerySubscriptionsEvent event;
    event.Error = ErrorFromJsonObject(json["error"]);
    event.Subs = ReadArray(json["subs"], ReadSubscription);
    return event;
}

QuerySubscriptionAwardsEvent MarshallingUtil::QuerySubscriptionAwardsEventFromString(std::string_view text) {
    const JsonResult json = AJson::ParseString(text);
    QuerySubscriptionAwardsEvent event;
    event.Error = ErrorFromJsonObject(json["error"]);
    event.Awards = ReadArray(json["awards"], ReadAward);
    return event;
}

QueryNotificationsEvent MarshallingUtil::QueryNotificationsEventFromString(std::string_view text) {
    const JsonResult json = AJson::ParseString(text);
    QueryNotificationsEvent event;
    event.Error = ErrorFromJsonObject(json["error"]);
    event.Notifs = ReadArray(json["notifs"], ReadNotification);
    // Sorted here because the message may list them in another order. The sort is stable, so
    // notifications with equal order and time keep their order from the message.
    std::ranges::stable_sort(event.Notifs, ComesFirst);
    return event;
}

// Gives the message as a plain map instead of a record. Its user, `AndroidInAppPurchase::OnCall`,
// looks up the members by name and decides itself which of them it insists on.
JsonMap MarshallingUtil::CallDataFromString(std::string_view text) {
    return MapOf(AJson::ParseString(text));
}

}  // namespace Plosk::ZarvoIAP
