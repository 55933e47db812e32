/*
 * Declares the controller of a popup about abilities and the contexts that open it: a unit by id,
 * a unit whose record the caller supplies, or a spell by id. Initialize receives each of them as a
 * plain ITransitionContext, so the concrete type of the context carries the choice.
 */
#pragma once

#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

class PlayerDomainController;

/// The abilities of one of the player's units, or of a spell.
class MiniAbilityDetailsController : public APopupController {
public:
    struct UnitContext : ITransitionContext {
        UnitContext(uint64_t unitId, Gamedata::GameMode gameMode, std::string customHeaderMessage = {})
            : UnitId(unitId), GameMode(gameMode), CustomHeaderMessage(std::move(customHeaderMessage)) {}

        uint64_t UnitId;
        Gamedata::GameMode GameMode;
        std::string CustomHeaderMessage;
    };

    /// Shows this record in place of the player's own.
    struct BolsteredUnitContext : UnitContext {
        // Takes no header message, so CustomHeaderMessage stays empty. As this is also a
        // UnitContext, a test by type has to try this one first.
        BolsteredUnitContext(Message<Serverproto::Unit> unit, uint64_t unitId, Gamedata::GameMode gameMode)
            : UnitContext(unitId, gameMode), BolsteredUnit(std::move(unit)) {}

        Message<Serverproto::Unit> BolsteredUnit;
    };

    struct SpellContext : ITransitionContext {
        explicit SpellContext(uint64_t spellId) : SpellId(spellId) {}

        uint64_t SpellId;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    Inject<PlayerDomainController> _playerDc{this};
};

}  // namespace Taviolo
