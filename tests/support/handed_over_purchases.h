#pragma once

#include <string>
#include <vector>

#include "support/journey.h"

namespace Taviolo {

/// A purchase that the phone's store hands the game, as a restore of one never consumed or as one just made.
/// Several may be of one product: one that waited at the store while the player bought again, or two that a
/// restart found unconsumed.
struct HandedOverPurchase {
    std::string ProductId;
    std::string TransactionId;
    std::string State = "purchaseRestored";
    /// The server fails the purchase's first grant, as a network that is lost does.
    bool FirstGrantFails = false;
};

/// Journeys that hand the client purchases from the phone's store and hold what it makes of them against what
/// was paid for: every purchase granted once, consumed once and its revenue logged once, whatever the order
/// of the grants' answers, and none left waiting once the client has sent again what failed.
class HandedOverPurchases : public Journey {
protected:
    /// Hands the purchases over one after another, each once the one before has been answered, dismisses the
    /// alerts that failed grants bring, and lets the client send again what waits. Starts where the app is.
    /// A finding names the purchase: "taviolo.starter.5 [older]: consumed 0 times".
    std::vector<std::string> HandOver(const std::vector<HandedOverPurchase>& purchases);
};

}  // namespace Taviolo
