#pragma once

#include <cstdint>
#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// `FeatureIndex` is a `Gamedata::LockableFeature`.
struct DLockableFeatureUpdatedDynamicMessage {
    uint64_t FeatureIndex = 0;
    bool IsUnlocked = false;
};

struct DDisabledFeatureUpdatedDynamicMessage {
    uint64_t FeatureIndex = 0;
    bool IsDisabled = false;
};

struct DAgeGateStatusAction {
    Serverproto::AgeGateStatus Status{};
};

/// The server has gone into maintenance, or come out of it.
struct DServerInMaintenanceModeAction {
    bool UnderMaintenance = false;
    std::string MaintenanceDuration{};
    /// A text key, used when there is no raw text.
    std::string MessageOverride{};
    std::string RawMessageOverride{};
};

/// The player wants to try again after a maintenance that did not end play.
struct DServerMaintenanceRetryAction {};

/// Opens customer support.
struct DHelpdeskShowAction {};

/// Another device has entered this account's link code.
struct DAccountLinkCodeEnteredDynamicMessageAction {};

struct DAccountLinkCodeVerifiedDynamicMessageAction {
    std::string NewAnonymousId{};
};

/// The player's consent has changed.
struct DPrivacySettingsViewAction {
    enum class Type { UpdateStatus };

    Type ActionType{};
};

}  // namespace Taviolo
