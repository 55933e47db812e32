#pragma once

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/text/profanity_filter_base.h"
#include "gamedata/gamedata_actions.h"

namespace Taviolo {

class GamedataDomainController;

/// Masks the bad words that the game data lists. Until that has loaded it masks nothing.
class ProfanityFilter final : public AProfanityFilter, public Handles<DGamedataDomainLoadedAction> {
public:
    void Initialize();
    void Shutdown();

private:
    void HandleDispatchAction(DGamedataDomainLoadedAction) override { LoadWordLists(); }
    void LoadWordLists();
    void LogWarning(std::string_view text) const override;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Taviolo
