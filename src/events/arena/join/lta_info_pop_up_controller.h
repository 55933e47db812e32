#pragma once

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Nothing raises it yet; the popup closes through its close buttons.
struct DLtaInfoPopUpViewAction {
    enum class Type {};

    Type ActionType{};
};

/// The arena's own words about how it is played.
class LtaInfoPopUpController final : public APopupController {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(Message<Serverproto::LimitedTimeArena> arena) : LimitedTimeArena(std::move(arena)) {}

        Message<Serverproto::LimitedTimeArena> LimitedTimeArena;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    Ref<Context> _context;
};

}  // namespace Taviolo
