#pragma once

#include <string>

#include "battle/model/battle_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// Asks whether the player takes a deal that the engine offers. It closes on the answer, when the engine
/// has settled the offer, or when the battle has ended under it.
class BattleChoiceController final
    : public APopupController,
      public Handles<DBattleChoiceDecidedAction, DBattleMsgAction<BattleUpdate::BattleChoiceAccepted>,
                     DBattleMsgAction<BattleUpdate::BattleChoiceEnded>, DBattleEndedAction> {
public:
    /// The descriptions are text keys, and the image is an asset id.
    struct Context : ITransitionContext {
        Context(uint64_t choiceId, std::string description, std::string acceptDescription,
                std::string declineDescription, std::string image)
            : ChoiceId(choiceId),
              Description(std::move(description)),
              AcceptDescription(std::move(acceptDescription)),
              DeclineDescription(std::move(declineDescription)),
              Image(std::move(image)) {}

        uint64_t ChoiceId;
        std::string Description;
        std::string AcceptDescription;
        std::string DeclineDescription;
        std::string Image;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

protected:
    /// The offer has no close: it waits for one of its answers, which the engine waits for too.
    void HandleBackButton(const Ref<UI::AView>&) override {}

private:
    void HandleDispatchAction(DBattleChoiceDecidedAction action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleChoiceAccepted> action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleChoiceEnded> action) override;
    void HandleDispatchAction(DBattleEndedAction action) override;

    void CloseIfOffering(uint64_t choiceId);

    Ref<Context> _context;
};

}  // namespace Taviolo
