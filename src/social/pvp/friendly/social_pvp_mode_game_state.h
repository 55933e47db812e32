#pragma once

#include "social/hub/social_game_state.h"

namespace Taviolo {

/// The screen of the friendly challenges.
class SocialPvpModeGameState : public AGameState {
public:
    /// Also opens the social area on its tab of friendly challenges.
    struct SocialPvpContext : SocialGameState::AContext {
        SocialGameState::Tab SocialTab() const override { return SocialGameState::Tab::SocialPvp; }
    };
};

}  // namespace Taviolo
