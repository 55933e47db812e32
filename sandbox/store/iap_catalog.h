#pragma once

#include <cstdint>
#include <string>

namespace Taviolo::Sandbox {

class World;

/// What the sandbox sells for pretend money.
struct IapProduct {
    const char* Id;
    double PriceUsd;
    int64_t Gems;
};

/// The gem packs of the store's premium tab, and last the gems that a player buys for a friend.
inline constexpr IapProduct IAP_PRODUCTS[] = {{"taviolo.starter.5", 4.99, 600},
                                              {"taviolo.gems.20", 19.99, 2200},
                                              {"taviolo.gift.friend_bundle", 4.99, 600}};
inline constexpr const IapProduct& FRIEND_GIFT_PRODUCT = IAP_PRODUCTS[2];

/// What the player has paid for the products bought, in dollars, as the answer to every purchase and the
/// player's record tell it.
float TotalSpendUsd(World& world);

/// Where the sandbox keeps whom a gift, chosen before its purchase, goes to.
inline std::string FriendGiftRecord(const std::string& giftId) {
    return "friends.gift." + giftId;
}

/// What the phone's store gives for a purchase, and the server checks.
inline std::string ProofOf(const std::string& transactionId) {
    return "proof-of-" + transactionId;
}

}  // namespace Taviolo::Sandbox
