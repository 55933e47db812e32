/*
 * Makes one purchase whose grant is cut short, kills and restarts the app, and then checks what
 * became of it. Gem count and plugin call counts are taken first, because the later checks compare
 * against them. The fault has to be set on the server before the purchase starts, and the pending
 * purchases are retried only after the restart. Each check that fails adds one finding, so an
 * empty result means that the purchase came out as paid for.
 */
#include "support/restarted_purchases.h"

#include <algorithm>

#include "engine/core/format.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/store/iap_catalog.h"
#include "sdk/kelvo_sdk_controller.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

/// The client waits 30 s after a failed grant before it sends the purchase again.
constexpr TimeSpan RETRY_WAIT = TimeSpan::FromSeconds(31);
// Bounds the wait, so that a purchase that is never granted ends as a finding and not as an
// endless loop.
constexpr int MAX_RETRIES = 4;

using Plosk::NativeArguments;
using Plosk::NativeValue;

const char* NameOf(PurchaseCut cut) {
    return cut == PurchaseCut::GrantFailed ? "grant failed" : "grant's answer lost";
}

}  // namespace

std::vector<std::string> RestartedPurchases::BuyAndRestart(const RestartedPurchase& purchase,
                                                           PurchaseCut cut) {
    const auto* product =
        std::ranges::find(Sandbox::IAP_PRODUCTS, purchase.ProductId, &Sandbox::IapProduct::Id);
    // Returns before any fault is set or the app is touched.
    if (product == std::end(Sandbox::IAP_PRODUCTS)) {
        return {Format("{0}: the sandbox sells no {1}", purchase.Name, purchase.ProductId)};
    }
    // Looks the controller up on each call, since the app is restarted between the first count and
    // the last.
    const auto gems = [this] { return Get<PlayerDomainController>()->GetItemCount(Sample::GEMS); };
    const auto dismissAlerts = [this] {
        while (IsShowing("SystemDialogView")) {
            Tap("SystemDialogView.ButtonOne");
            Settle();
        }
    };
    const int64_t gemsBefore = gems();
    const size_t consumedBefore = Plugins().Store->CallsOf("consumePurchase").size();
    const size_t revenueBefore = Plugins().Marketing->CallsOf("logInAppPurchaseInUsd").size();

    if (cut == PurchaseCut::GrantFailed) {
        ExpectError("buy store item (iap) failed");
        Server().Inject("buy_store_item", Fault::Fail(Serverproto::Error));
    } else {
        Server().LoseNextChangeOf("buy_store_item");
    }
    purchase.Buy();
    Settle();
    dismissAlerts();
    Kill();
    StartAtHome();
    const auto& sdk = *Get<KelvoSdkController>();
    for (int retry = 0; retry < MAX_RETRIES && sdk.HasPendingIapPurchases(); ++retry) {
        // One second past the client's wait; four rounds skip 124 s at most.
        Skip(RETRY_WAIT);
        Settle();
        dismissAlerts();
    }

    std::vector<std::string> findings;
    const auto find = [&](const std::string& finding) {
        findings.push_back(Format("{0}, {1}: {2}", purchase.Name, NameOf(cut), finding));
    };
    const size_t consumed = Plugins().Store->CallsOf("consumePurchase").size() - consumedBefore;
    if (consumed != 1) {
        find(Format("consumed {0} times", consumed));
    }
    const std::vector<NativeArguments> revenue = Plugins().Marketing->CallsOf("logInAppPurchaseInUsd");
    // Exactly one new call also means that `revenue.back()` below exists and is the call of this
    // purchase.
    if (revenue.size() - revenueBefore != 1) {
        find(Format("revenue logged {0} times", revenue.size() - revenueBefore));
    } else if (std::ranges::count(revenue.back(), NativeValue(product->PriceUsd)) == 0) {
        find(Format("revenue logged at another price than {0}", product->PriceUsd));
    }
    const int64_t gained = gems() - gemsBefore;
    // A gift must leave the buyer's gems as they were: a pack of 500 counts as 500 for oneself and
    // 0 for a friend.
    const int64_t paidFor = purchase.GiftId.empty() ? product->Gems : 0;
    if (gained != paidFor) {
        find(Format("{0} gems gained by the buyer for {1} paid for", gained, paidFor));
    }
    if (!purchase.GiftId.empty()) {
        bool isBought = false;
        Server().Edit([&](Sandbox::World& world) {
            isBought = world.HasRecord(Sandbox::FriendGiftRecord(purchase.GiftId) + ".bought");
        });
        if (!isBought) {
            find("the friend received nothing");
        }
    }
    if (sdk.HasPendingIapPurchases()) {
        find("a purchase still waits for its grant");
    }
    if (IsShowing("LoadingScrimView")) {
        find("a scrim stands over the screen");
    }
    return findings;
}

}  // namespace Taviolo
