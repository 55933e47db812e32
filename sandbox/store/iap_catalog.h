#pragma once

#include <cstdint>
#include <string>

namespace Taviolo::Sandbox {

/// What the sandbox sells for pretend money.
struct IapProduct {
    const char* Id;
    double PriceUsd;
    int64_t Gems;
};

inline constexpr IapProduct IAP_PRODUCTS[] = {{"taviolo.starter.5", 4.99, 600},
                                              {"taviolo.gems.20", 19.99, 2200}};

/// What the phone's store gives for a purchase, and the server checks.
inline std::string ProofOf(const std::string& transactionId) {
    return "proof-of-" + transactionId;
}

}  // namespace Taviolo::Sandbox
