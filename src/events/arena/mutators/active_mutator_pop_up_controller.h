#pragma once

#include <string>
#include <vector>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The battle mutators of an arena or of an expedition room: their icon, their descriptions and a header.
class ActiveMutatorPopUpController final : public APopupController {
public:
    struct Context : GameStateTransitionContext {
        Context(std::vector<Message<Serverproto::LimitedTimeArenaBattleMutator>> ltaMutators,
                std::string headerStringKey)
            : LtaMutators(std::move(ltaMutators)), HeaderStringKey(std::move(headerStringKey)) {}
        Context(std::vector<Message<Serverproto::BattleMutator>> mutators, std::string headerStringKey)
            : Mutators(std::move(mutators)), HeaderStringKey(std::move(headerStringKey)) {}

        /// One list or the other; the arena's wins when both are given.
        std::optional<std::vector<Message<Serverproto::LimitedTimeArenaBattleMutator>>> LtaMutators;
        std::optional<std::vector<Message<Serverproto::BattleMutator>>> Mutators;
        std::string HeaderStringKey;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _currentContext; }

private:
    Ref<Context> _currentContext;
};

/// No view raises anything yet; the popup closes through its close buttons.
struct ActiveMutatorPopUpViewAction {
    enum class Type {};

    Type ActionType{};
};

}  // namespace Taviolo
