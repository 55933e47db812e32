#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/journey.h"

namespace Taviolo {

/// A purchase for real money, and how the player makes it.
struct RestartedPurchase {
    std::string Name;
    std::string ProductId;
    /// Starts the purchase from where the app stands, as the player does.
    std::function<void()> Buy;
    /// The gift id that the server gave for the friend the purchase is for; empty for the buyer's own.
    std::string GiftId;
};

/// How the app's end cuts the grant of a purchase short.
enum class PurchaseCut {
    /// The server fails the grant, and the app ends before the client sends it again.
    GrantFailed,
    /// The server grants it, and the app ends before the answer comes.
    GrantAnswerLost,
};

/// Journeys that end the app in the middle of a purchase for real money and start it again, as a player does
/// whose phone runs out of battery, and hold what the client makes of the purchase that the phone's store
/// hands over at the next sign-in against what was paid for: granted once, to the buyer or to the friend it
/// was bought for, consumed once, its revenue logged once at the price the catalogue names, and nothing left
/// waiting.
class RestartedPurchases : public Journey {
protected:
    /// Makes the purchase with its grant cut short, ends the app, starts it at home and lets the client send
    /// again what waits. A finding names the purchase and the cut: "gem pack, grant failed: consumed 0
    /// times".
    std::vector<std::string> BuyAndRestart(const RestartedPurchase& purchase, PurchaseCut cut);
};

}  // namespace Taviolo
