#pragma once

#include <cstdint>

#include "events/season_pass/screen/passport_season_tab_view.h"
#include "framework/tabs/tab_view_controller.h"

namespace Tessark {
class GameStateMachine;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class PlayerDomainController;
class SystemDialogManager;

/// Loads the frame, and answers its buttons and the end of its season.
class PassportSeasonTabViewController final : public TabViewController<PassportSeasonTabView>,
                                              public Handles<DPassportSeasonTabViewAction> {
public:
    void TickUpdate();

protected:
    void InitializeView(int initialSelectedTab) override;

private:
    void HandleDispatchAction(DPassportSeasonTabViewAction action) override;
    void PassportSeasonExpired();
    /// The analytics of a button; returns the event's reference id.
    int64_t LogButton(const char* button);

    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<LocalizationManager> _lm{this};
    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<PlayerDomainController> _playerDc{this};
};

}  // namespace Taviolo
