#pragma once

#include <string>

#include "sandbox/core/world.h"

/// The sandbox plays the other device of an account link. When this device gives a code, the other device
/// types it and shows a verification code; when this device takes one, the other device holds a second
/// account of its own, whose code it offers and whose id it hands over once the link is verified.
namespace Taviolo::Sandbox::AccountLink {

/// How long the other device takes to type a code.
inline constexpr TimeSpan TYPING_TIME = TimeSpan::FromSeconds(2);
inline constexpr int64_t CODE_LIFETIME_S = 600;

/// The code that the other device shows, for this device to enter.
std::string OtherDeviceLinkCode(World& world);
/// The verification code that the other device shows once it has entered this device's code; empty before.
std::string OtherDeviceVerifyCode(World& world);
/// The anonymous id that signs in to the second account.
std::string SecondAccountAnonId(World& world);

/// Makes the second account the sandbox's player when `anonId` is its id. The account it replaces is kept as
/// the second account.
void SignInWith(World& world, const std::string& anonId);

}  // namespace Taviolo::Sandbox::AccountLink
