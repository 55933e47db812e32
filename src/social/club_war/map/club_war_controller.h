#pragma once

#include <limits>
#include <string>

#include "engine/core/date_time.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "social/club_war/model/club_war_actions.h"

namespace Serverproto {
class ClubService;
}

namespace Tessark {
class AccountPrefs;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class ChatPreviewController;
class ClubWarDomainController;
class ClubWarScene;
class ClubWarView;
class DialogManager;
class GamedataDomainController;
class HudController;
class PlayerDomainController;
class TelemetryTranslator;
class UnansweredCallGuard;

/// The club war screen: it fetches the war, shows its map, keeps it fresh, counts the phase down, signs the
/// player up for the coming war or off again, and opens the war's popups. It starts over when the phase that
/// was current as it opened has ended.
class ClubWarController final
    : public AFeatureController,
      public Handles<DClubWarViewAction, DClubWarViewNodeAction, DClubWarMemberRegisterAction,
                     DClubWarRefreshedAction, DClubWarTeamHudWidgetAction> {
public:
    /// The phase end time at which the player last tapped the register button.
    static constexpr const char* LAST_SEEN_REGISTRATION_END_TIME_PREF =
        "CLUB_WAR_LAST_SEEN_REGISTRATION_END_TIME";

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    bool IsExpired() const { return _isExpired; }

protected:
    Ref<GameStateTransitionContext> CreateContext() override;
    /// The war may have moved on while the screen was away (a battle fought, the store visited): a popup
    /// comes back only where a tap would open it now.
    void RestorePopupHistory(const Ref<GameStateTransitionContext>& context, Action completed) override;

private:
    static constexpr float NO_REFRESH = std::numeric_limits<float>::max();
    /// How often a screen whose phase is overdue reads the war again.
    static constexpr float OVERDUE_READ_S = 5.0f;

    void HandleDispatchAction(DClubWarViewAction action) override;
    void HandleDispatchAction(DClubWarViewNodeAction action) override;
    void HandleDispatchAction(DClubWarMemberRegisterAction action) override;
    void HandleDispatchAction(DClubWarRefreshedAction action) override;
    void HandleDispatchAction(DClubWarTeamHudWidgetAction action) override;

    void WarRequested(const Ref<GameStateTransitionContext>& context, bool success);
    void Loaded(const Ref<GameStateTransitionContext>& context);
    void RefreshWar();
    void RedrawView();

    void RequestWar(Callback<void(bool)> finished);
    void RequestClub(Action finished);
    void RegisterMember();
    void UnregisterMember();
    void SendUnregisterMember();
    void ShowNodeDetail(const std::string& nodeId);
    /// The key of the alert that a tap on a base gets in the current phase, or null where it opens the base.
    const char* NodeDetailRefusal() const;
    bool OpensAgain(const DPopupHistory& popup) const;
    void ExpireClubWar();
    void RequestPopup(Type popupController, const Ref<ITransitionContext>& context = nullptr);
    void LogRegistrationEvent(const char* eventName, bool withClubData);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<ClubWarDomainController> _clubWarDc{this};
    Inject<ChatPreviewController> _chatPreviewController{this};
    Inject<HudController> _hudController{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Ref<ClubWarView> _view;
    /// Holds the player's taps from a registration or its withdrawal to the answer, whatever opens meanwhile.
    ScrimHold _registrationScrim;
    /// Reads the record and the war again after a registration or a withdrawal whose answer never came.
    Ref<UnansweredCallGuard> _guard;
    Ref<ClubWarScene> _scene;
    Message<Serverproto::Club> _club;
    float _warRefreshCooldownS = NO_REFRESH;
    bool _isExpired = false;
    DateTime _phaseEndTime;
    /// The war read as the screen became ready still showed a phase that had ended by the clock: the server
    /// has not yet moved on. The screen reads the war again every few seconds, and shows the next phase once
    /// it tells one, rather than tell the end again.
    bool _isPhaseOverdue = false;
};

}  // namespace Taviolo
