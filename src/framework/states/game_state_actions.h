#pragma once

#include <string>

#include "framework/dialogs/scrim_actions.h"
#include "framework/states/transition_context.h"

namespace Tessark {

/// Asks for a game state. One that is current already may take the context in place, unless that is
/// forbidden.
struct DEnterGameStateAction {
    Type State{};
    Ref<ITransitionContext> Context{};
    bool ForceReenterIfCurrentStateExists = false;
    /// The look of the way there; a state that takes the context in place needs none.
    DShowScrimAction Cover{};
};

/// The screen entered, or a tab swapped in, has ended its start: a cover of the way there that waits for it
/// may go.
struct DGameStateStartedAction {};

/// An error that play cannot go on from: `DFatalAction{.ReasonDetail = "fetch_content"}`. No state is entered
/// until `DAttemptFatalRecoveryAction`.
struct DFatalAction {
    /// The names are reported to analytics.
    enum class ReasonType {
        GeneralFailure,
        InvalidClientVersion,
        TemporaryBan,
        PermanentBan,
        InvalidAuthToken,
        DiskFull,
        AssetBundleFail,
        AutoAuthenticateTimedOutIos,
        AutoAuthenticateTimedOutAndroid,
        AccountDeletedOrPendingDeletion,
    };

    ReasonType Reason = ReasonType::GeneralFailure;
    /// The step that failed, or empty.
    std::string ReasonDetail{};
    /// The code of the failed call that the step could not do without, or 0: a server that answered with a
    /// refusal is told apart from one that could not be reached.
    int64_t ErrorCode = 0;
};

/// The player has confirmed a fatal dialog: the app starts its flow again.
struct DAttemptFatalRecoveryAction {};

struct DWsTransportClosedAction {};
struct DWsTransportErrorAction {};

}  // namespace Tessark
