#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/model/deep_link_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/states/application_lifecycle_actions.h"
#include "framework/states/transition_context.h"
#include "proto/serverproto.h"

namespace Serverproto {
class ExpeditionService;
}

namespace Tessark {
class DispatchSystem;
class Procrastinator;
class GameStateMachine;
class LocalizationManager;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

class CampaignUtility;
class KelvoSdkController;
class ContextualMessageController;
class DialogManager;
class EventDomainController;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class StoreDomainController;

/// Turns a link into the game, from a launch URI, a push message or a button, into a change of screen, once
/// the current screen may be left and the place's feature is unlocked.
class DeepLinkHandler final : public Object,
                              public Handles<DDeepLinkAction, DDeepLinkUriAction, DApplicationFocusAction,
                                             DEnableAppFocusLinkProcessingAction>,
                              public Loggable<LogCategory::DeepLink> {
public:
    using Location = Gamedata::DeepLinkLocation;

    static constexpr std::string_view DEEP_LINK_URI_HOST = "deeplink";
    static constexpr std::string_view CAMPAIGN_NEXT_NODE_SENTINAL = "next";
    /// The scheme that the app registers. A link's scheme is never compared with it.
    static constexpr std::string_view DEEP_LINK_URI_SCHEME = "taviolo";

    void Initialize();
    void Shutdown();

    /// Whether regaining the focus follows the parked URI.
    void EnableAppFocusLinkProcessing(bool enable) { _processLinksOnFocus = enable; }

    /// Follows the URI that the platform parked, and forgets it whatever comes of it. True when a change of
    /// screen has begun.
    bool ProcessDeepLinkUri();
    /// Follows the place that a push message parked, and forgets it.
    bool ProcessPushNotifDeepLink();
    /// Refused while a tip is showing.
    bool ProcessDeepLinkFromExternalSource(const std::string& uri);
    bool ProcessDeepLinkUriString(const std::string& uri);
    bool ProcessDeepLinkAction(const DDeepLinkAction& action);

    // What a link says, read in deep_link_handler_parsing.cpp apart from the screens that links lead to.

    /// A member name in any case, or a decimal value; anything else is `INVALID`.
    static Location ParseLocation(std::string_view text);
    /// A text of decimal digits alone that fits 64 bits, as a place's or a sub-location's id.
    static std::optional<uint64_t> ParseId(std::string_view text);
    /// Whether a link to `location` with that sub-location is whole, from the link alone: no link to a place
    /// that no screen answers (`INVALID`, `ThaumarTome` or a number past the known places) is, nor one to a
    /// place that needs an id that the sub-location does not give, as a unit's details.
    static bool IsWellFormed(Location location, std::string_view subLocation = {});
    /// What a whole link names that is not there, as "unit", or null: a unit, spell or campaign that the game
    /// data lacks, a unit the player does not own for its stones, an offer or a tab that the store as last
    /// read lacks, an event or a group of events that the schedule as last read lacks. A store or a schedule
    /// not read yet lacks nothing.
    const char* WhatIsMissing(Location location, std::string_view subLocation) const;
    /// Whether following the link now leads to a screen that shows what it names: it is whole and names
    /// nothing that is not there. A control that would only follow such a link is not shown.
    bool LeadsSomewhere(Location location, std::string_view subLocation = {}) const {
        return IsWellFormed(location, subLocation) && WhatIsMissing(location, subLocation) == nullptr;
    }

    /// The parts of a link that matter here. None for a text that is no absolute URI.
    struct ParsedUri {
        std::string Host;
        /// As written: nothing is decoded.
        std::string Path;
        std::string Query;
    };
    static std::optional<ParsedUri> ParseUri(std::string_view uri);
    /// The place that a link's path names, past its leading slashes, and the sub-location that its query
    /// gives, past its question marks. Its host is not looked at.
    static DDeepLinkAction LinkAction(const ParsedUri& uri);

private:
    void HandleDispatchAction(DDeepLinkAction action) override;
    void HandleDispatchAction(DDeepLinkUriAction action) override;
    void HandleDispatchAction(DApplicationFocusAction action) override;
    void HandleDispatchAction(DEnableAppFocusLinkProcessingAction action) override;

    bool Navigate(const DDeepLinkAction& action);
    bool NavigateToCampaign(const DDeepLinkAction& action);
    bool NavigateToUnitAbilityUpgrade(const std::string& subLocation);
    bool NavigateToExpedition(Location location);
    void ExpeditionDefinitionReceived(Location location,
                                      const Message<Serverproto::ExpeditionDefinitionResponse>& response);
    void PromptToJoinClub(uint64_t seasonId);
    void ShowJoinClubPrompt(int64_t referenceId, uint64_t seasonId);
    /// Its dialogs need the frames, which nobody else gives it.
    void TickDialogs();
    void SendJoinClubTelemetry(int64_t referenceId, uint64_t seasonId, const char* kind);
    /// Shows the scrim and asks for the state; true once asked.
    bool EnterState(Type state, const Ref<ITransitionContext>& context = nullptr);
    template <class TState>
    bool EnterState(const Ref<ITransitionContext>& context = nullptr) {
        return EnterState(TypeOf<TState>(), context);
    }
    void ClearParkedUri();
    bool IsInClub() const;

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<StoreDomainController> _storeDC{this};
    Inject<EventDomainController> _eventDC{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<CampaignUtility> _campaignUtility{this};
    Inject<ContextualMessageController> _contextualMessageController{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Serverproto::ExpeditionService> _expeditionService{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    bool _processLinksOnFocus = false;
    bool _isDialogManagerInitialized = false;
    /// Holds the player's taps while the expedition that a link leads to is read.
    ScrimHold _expeditionScrim;
    /// Holds them on from that answer while the dialog that asks to join a club loads for the first time.
    ScrimHold _promptScrim;
    bool _isTickingDialogs = false;
};

}  // namespace Taviolo
