#pragma once

#include "app/model/settings_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class TimeSettingsView;
class UnansweredCallGuard;

/// Saves the hour at which the hill pays out the player.
class TimeSettingsController final : public APopupController, public Handles<DTimeSettingsViewAction> {
public:
    static constexpr float SECONDS_PER_HOUR_INVERSE = 1.0f / 60.0f;

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;

    /// The chosen hour, or else the end of the hill's day in the game data.
    static uint64_t InitialPayoutHour(uint64_t customOffset, const Gamedata::Constants* constants);
    /// Unsigned: a count above the allowance leaves none.
    static uint64_t ChangesRemaining(uint64_t changedCount, const Gamedata::Constants* constants);

private:
    void HandleDispatchAction(DTimeSettingsViewAction action) override;
    void ShowStoredSettings(TimeSettingsView& view);

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a change of the payout hour to its answer, whatever opens meanwhile.
    ScrimHold _saveScrim;
};

}  // namespace Taviolo
