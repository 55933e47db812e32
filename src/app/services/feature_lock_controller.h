#pragma once

#include <optional>

#include <string>
#include <vector>

#include "app/model/account_actions.h"
#include "framework/badges/badging_source.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/features/i_feature_lock_controller.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class SystemDialogManager;
struct DPlayerChangeProcessedAction;

/// Says whether the player may use a feature, a screen or a deep link, and why not. Every answer comes from
/// the current player record.
class FeatureLockController final
    : public Object,
      public IFeatureLockController,
      public Handles<DLockableFeatureUpdatedDynamicMessage, DPlayerChangeProcessedAction> {
public:
    using Feature = Gamedata::LockableFeature;

    /// The screens that present new unlocks. Each has a list of its own.
    enum class RecentlyUnlockedListener { PlayerLevelUp, Home };

    void Initialize();
    void Shutdown();

    /// Whether it may be used: it needs no feature, or one that is unlocked and not disabled. A disabled one
    /// shows no message.
    bool IsUnlocked(Type type, bool showLockedMessage) override;
    bool IsUnlocked(Feature feature, bool showLockedMessage) override;
    bool IsUnlocked(Gamedata::DeepLinkLocation deepLinkLocation, bool showLockedMessage);

    /// The answer to a player who taps an entry: the lock rule, and when it is locked, why. Unlike the rule's
    /// own message, a feature the server switched off says so here, so that no tap is refused in silence.
    bool IsUnlockedOrExplain(Feature feature);

    /// The two lists of the player's record, each by itself.
    bool IsUnlocked(Feature feature) const;
    bool IsDisabled(Feature feature) const;

    /// Empty when the game data has nothing to say.
    std::string GetLockedMessage(Feature feature) const;
    /// What a locked entry reads: what opens it, or, for a feature the server switched off, that it is not
    /// available (never a level the player may be long past). Empty when the game data has nothing to say.
    std::string GetLockedShortMessage(Feature feature) const;
    void ShowLockedMessage(Feature feature);
    std::string GetCampaignDisabledMessage() const;

    static BadgingSource GetAssociatedBadgingSource(Feature feature);
    /// The feature that a number from the server names; none for a number that names no feature, which would
    /// otherwise wrap round to one that it does not name.
    static std::optional<Feature> FeatureOf(uint64_t featureIndex);

    /// The live list; empty for a listener that has none.
    const std::vector<Feature>& GetRecentlyUnlockedFeatures(RecentlyUnlockedListener listener) const;
    void ClearRecentlyUnlockedFeatures(RecentlyUnlockedListener listener);

private:
    void HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;

    Inject<DispatchSystem> _dispatch{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<LocalizationManager> _lm{this};
    Inject<SystemDialogManager> _systemDialogManager{this};
    std::vector<std::vector<Feature>> _recentlyUnlockedFeatures;
};

}  // namespace Taviolo
