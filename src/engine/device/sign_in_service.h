#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/callback.h"

namespace Engine {

/// A platform's signed proof of who the player is, or the reason why there is none.
struct IdentityVerification {
    bool IsSuccess = false;
    std::string Error;
    std::string PublicKeyUrl;
    uint64_t Timestamp = 0;
    std::string Signature;
    std::string Salt;
    std::string PlayerId;
    std::string Alias;
    std::string BundleId;
};

/// The player's games account on the platform. A desktop has none, so every sign-in there fails as
/// `UNAVAILABLE`: there is nothing to retry.
class SignInService {
public:
    static constexpr std::string_view CANCELED = "Authentication canceled";
    /// The device has no games service at all, so no account can be signed in to, now or on a retry.
    static constexpr std::string_view UNAVAILABLE = "No games service on this device";

    struct Configuration {
        bool RequestsServerAuthCode = false;
        bool ForcesRefresh = false;
    };

    virtual ~SignInService() = default;

    virtual void Activate(const Configuration& configuration) {}
    virtual void Authenticate(Callback<void(bool success, const std::string& error)> answer);

    /// Empty while no one is signed in.
    virtual std::string UserId() const { return {}; }

    /// A code that the game server can exchange for the account; empty on failure.
    virtual void RequestServerAuthCode(bool reauthenticate, Callback<void(const std::string& code)> answer);
    virtual void RequestIdentityVerification(Callback<void(const IdentityVerification&)> answer);
};

}  // namespace Engine
