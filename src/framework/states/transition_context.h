#pragma once

#include <optional>
#include <vector>

#include "framework/tessark.h"

namespace Tessark {

/// What is handed to a state or a popup as it opens. The receiver reads it with `Cast<Context>(context)`.
class ITransitionContext : public Object {};

/// One popup to open again.
struct DPopupHistory {
    Type ControllerType{};
    Ref<ITransitionContext> ContextOnExit{};
};

/// The base of every game state's context.
class GameStateTransitionContext : public ITransitionContext {
public:
    /// The popups to reopen when the state is entered again; none when no popup was open.
    std::optional<std::vector<DPopupHistory>> PopupHistory;
};

}  // namespace Tessark
