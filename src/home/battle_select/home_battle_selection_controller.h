#pragma once

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

class EventDomainController;
class GamedataDomainController;
class HomeBattleSelectionView;
class PassportSeasonUtility;
class PlayerDomainController;
struct DHomeBattleSelectResponse;
struct DHomePvpResponse;
struct DHomeBattleSelectionViewAction;
struct DInventoryItemListItemAction;
struct DLtaPhaseElapsedAction;

/// The popup that asks which kind of battle the player wants: the campaign, the arena or friendly battles. It
/// shows whether the campaign offers bonus loot, whether a limited-time arena runs, and the arena's rewards.
/// An arena that opens or closes while it shows turns its marker on or off, and home's sections that arrive
/// while it shows are shown and passed on to the arena.
class HomeBattleSelectionController final
    : public APopupController,
      public Handles<DHomeBattleSelectionViewAction, DHomeBattleSelectResponse, DHomePvpResponse,
                     DInventoryItemListItemAction, DLtaPhaseElapsedAction> {
public:
    /// The last arena and battle-select sections of the home reply; either is null before it has arrived.
    struct Context : GameStateTransitionContext {
        Context() = default;
        Context(Message<Serverproto::HomePvpResponse> pvp,
                Message<Serverproto::HomeBattleSelectResponse> battleSelect)
            : HomeBattleSelectResponse(std::move(battleSelect)), HomePvpResponse(std::move(pvp)) {}

        Message<Serverproto::HomeBattleSelectResponse> HomeBattleSelectResponse;
        Message<Serverproto::HomePvpResponse> HomePvpResponse;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DHomeBattleSelectionViewAction action) override;
    void HandleDispatchAction(DHomeBattleSelectResponse action) override;
    void HandleDispatchAction(DHomePvpResponse action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void HandleDispatchAction(DLtaPhaseElapsedAction action) override;
    /// The arena's card: its showcase, and its picture (the one that home's arena section names, if any).
    void ShowPvpCard();

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<EventDomainController> _eventDC{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};

    Ref<HomeBattleSelectionView> _view;
    /// The sections that the popup opened with, then each that arrives: shown, and passed on to the arena.
    /// A new one for each section, so that the opener's own stays as it gave it.
    Ref<Context> _context = New<Context>();
};

}  // namespace Taviolo
