#pragma once

#include <string>

#include "framework/states/game_state.h"

namespace Taviolo {

/// A web page inside the game, such as the newsletter.
class InAppBrowserGameState final : public AGameState {
public:
    struct TransitionContext : GameStateTransitionContext {
        explicit TransitionContext(std::string url) : Url(std::move(url)) {}

        std::string Url;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
