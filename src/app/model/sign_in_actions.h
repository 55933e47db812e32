#pragma once

namespace Taviolo {

/// The player is signed in, and the record and the product catalogue have been asked for.
struct DAutoAuthenticationCompletedAction {};

struct DRestartAutoAuthenticationAction {};

/// The platform's sign-in has not answered in time.
struct DAutoAuthenticateTimedOutAction {};

}  // namespace Taviolo
