#include "support/handed_over_purchases.h"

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
// Bounds the loop below: at most four skips of 31 s, 124 s of waiting in all. A purchase that
// still waits after that is reported as a finding.
constexpr int MAX_RETRIES = 4;

using Plosk::NativeArguments;
using Plosk::NativeValue;

// A product that the catalog does not list counts as 0 gems, so any gems gained for it show up as
// a mismatch.
int64_t GemsOf(const std::string& productId) {
    const auto* product = std::ranges::find(Sandbox::IAP_PRODUCTS, productId, &Sandbox::IapProduct::Id);
    return product != std::end(Sandbox::IAP_PRODUCTS) ? product->Gems : 0;
}

}  // namespace

std::vector<std::string> HandedOverPurchases::HandOver(const std::vector<HandedOverPurchase>& purchases) {
    const auto gems = [this] { return Get<PlayerDomainController>()->GetItemCount(Sample::GEMS); };
    // Alerts may follow one another, so each is closed and settled before the next look.
    const auto dismissAlerts = [this] {
        while (IsShowing("SystemDialogView")) {
            Tap("SystemDialogView.ButtonOne");
            Settle();
        }
    };
    const int64_t gemsBefore = gems();
    const size_t consumedBefore = Plugins().Store->CallsOf("consumePurchase").size();
    const size_t revenueBefore = Plugins().Marketing->CallsOf("logInAppPurchaseInUsd").size();
    int64_t paidFor = 0;
    for (const HandedOverPurchase& purchase : purchases) {
        // The failure has to be set before the event goes out, since the event is what brings the
        // grant's request.
        if (purchase.FirstGrantFails) {
            ExpectError("buy store item (iap) failed");
            Server().Inject("buy_store_item", Fault::Fail(Serverproto::Error));
        }
        Sandbox::StandIn::Send("AndroidInAppPurchaseOnPurchaseEvent",
                               {{"transactionState", purchase.State},
                                {"productId", purchase.ProductId},
                                {"transactionId", purchase.TransactionId},
                                {"validationRequestBody", Sandbox::ProofOf(purchase.TransactionId)}});
        Settle();
        dismissAlerts();
        paidFor += GemsOf(purchase.ProductId);
    }
    const auto& sdk = *Get<KelvoSdkController>();
    for (int retry = 0; retry < MAX_RETRIES && sdk.HasPendingIapPurchases(); ++retry) {
        Skip(RETRY_WAIT);
        Settle();
        dismissAlerts();
    }

    std::vector<std::string> findings;
    const std::vector<NativeArguments> consumed = Plugins().Store->CallsOf("consumePurchase");
    for (const HandedOverPurchase& purchase : purchases) {
        // Counts only the calls made since the start. Transaction ids have to differ within one
        // hand-over: two purchases sharing an id would each be counted twice.
        const auto times = std::count_if(consumed.begin() + static_cast<ptrdiff_t>(consumedBefore),
                                         consumed.end(), [&](const NativeArguments& arguments) {
                                             return !arguments.empty() &&
                                                    arguments[0] == NativeValue(purchase.TransactionId);
                                         });
        if (times != 1) {
            findings.push_back(
                Format("{0} [{1}]: consumed {2} times", purchase.ProductId, purchase.TransactionId, times));
        }
    }
    const size_t revenue = Plugins().Marketing->CallsOf("logInAppPurchaseInUsd").size() - revenueBefore;
    if (revenue != purchases.size()) {
        findings.push_back(Format("revenue logged {0} times for {1} purchases", revenue, purchases.size()));
    }
    if (gems() - gemsBefore != paidFor) {
        findings.push_back(Format("{0} gems gained for {1} paid for", gems() - gemsBefore, paidFor));
    }
    if (sdk.HasPendingIapPurchases()) {
        findings.push_back("a purchase still waits for its grant");
    }
    // Catches consumed ids that belong to none of the purchases, which the count for each purchase
    // cannot see.
    if (consumed.size() - consumedBefore > purchases.size()) {
        findings.push_back(
            Format("{0} consumed for {1} purchases", consumed.size() - consumedBefore, purchases.size()));
    }
    return findings;
}

}  // namespace Taviolo
