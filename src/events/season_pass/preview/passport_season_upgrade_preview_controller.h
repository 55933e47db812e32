#pragma once

#include <cstdint>
#include <optional>

#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/popups/popup_controller.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// What the gold or the platinum pass offers, with the way to the store's season pass tab.
class PassportSeasonUpgradePreviewController final : public APopupController,
                                                     public Handles<DPassportSeasonUpgradePreviewViewAction> {
public:
    struct Context final : GameStateTransitionContext {
        Context(PassportSeasonOwnershipLevel rewardType, std::optional<int64_t> telemetryRefId)
            : RewardType(rewardType), TelemetryRefId(telemetryRefId) {}

        /// The pass offered.
        PassportSeasonOwnershipLevel RewardType;
        /// The analytics reference of the press that opened the popup.
        std::optional<int64_t> TelemetryRefId;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DPassportSeasonUpgradePreviewViewAction action) override;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Ref<Context> _context;
};

}  // namespace Taviolo
