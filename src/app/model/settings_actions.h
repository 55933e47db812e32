#pragma once

#include <optional>
#include <string>

#include "framework/localization/game_language.h"
#include "proto/serverproto.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

/// What the player did on the settings screen, or on a popup that hands its outcome back to it.
struct DSettingsViewAction {
    enum class Type {
        OpenSupport = 0,
        OpenCredits = 1,
        OpenCCPAView = 2,
        WatchIntroCinematic = 3,
        AccountLink = 4,
        OpenTimeSettings = 5,
        OpenEmailConnect = 6,
        EditRedemptionCode = 7,
        ApplyRedemptionCode = 8,
        DeletePlayerAccount = 9,
        OpenDeletePlayerConfirmation = 10,
        OpenPrivacySettings = 11,
        SocialPvpAvailableToggle = 12,
        SocialPvpOnlineNotifsToggle = 13,
    };

    explicit DSettingsViewAction(Type type) : ActionType(type) {}
    DSettingsViewAction(Type type, std::optional<std::string> code,
                        Serverproto::PlayerAvailabilityStatus status,
                        Serverproto::ReceivePlayerOnlinePopupsStatus onlineStatus)
        : ActionType(type),
          Code(std::move(code)),
          SocialPvpStatus(status),
          SocialPvpOnlineNotifs(onlineStatus) {}

    Type ActionType;
    /// The redemption code, for `EditRedemptionCode` only.
    std::optional<std::string> Code{};
    Serverproto::PlayerAvailabilityStatus SocialPvpStatus = Serverproto::PLAYER_AVAILABLE;
    Serverproto::ReceivePlayerOnlinePopupsStatus SocialPvpOnlineNotifs = Serverproto::RECEIVE_ENABLED;
};

/// The e-mail verification service has answered.
struct DEmailConnectEVSResultAction {
    EVSResult Result{};
};

/// A language was chosen.
struct DLanguageSelectAction {
    GameLanguage Language{};
};

struct DTimeSettingsViewAction {
    enum class Type { ChangeKothTimeOffset };

    Type ActionType{};
    /// The hour of the day at which the hill pays out.
    uint64_t KothTimeOffset = 0;
};

struct DAboutGameViewAction {
    enum class Type { AttributionClicked };

    Type ActionType{};
};

}  // namespace Taviolo
