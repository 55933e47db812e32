#pragma once

#include <optional>
#include <vector>

#include "framework/popups/popup_controller.h"
#include "home/model/home_actions.h"
#include "player/model/player_actions.h"
#include "proto/serverproto.h"

namespace Tessark {
class AssetRegistry;
}

namespace Taviolo {

class PlayerActivityChooseRewardOption;
class PlayerDomainController;
class PlayerActivityChooseRewardView;
struct DPlayerActivityChooseRewardAction;
class TelemetryTranslator;

/// Lets the player pick one of an activity's rewards, each shown as a model in a slot of its own.
class PlayerActivityChooseRewardController final
    : public APopupController,
      public Handles<DPlayerActivityChooseRewardAction, DPlayerActivityClaimedAction,
                     DPlayerChangeProcessedAction> {
public:
    struct Context : ITransitionContext {
        Context(Message<Serverproto::PlayerActivity> playerActivity, std::optional<int> selectedIndex)
            : PlayerActivity(std::move(playerActivity)), SelectedIndex(selectedIndex) {}

        Message<Serverproto::PlayerActivity> PlayerActivity;
        /// The position in `reward_choices` of the choice being claimed.
        std::optional<int> SelectedIndex;
    };

    /// One choice that could be shown.
    struct Option : Object {
        Option(Ref<PlayerActivityChooseRewardOption> instance, int index)
            : Instance(std::move(instance)), Index(index) {}

        /// Null for a preview without the option's component.
        Ref<PlayerActivityChooseRewardOption> Instance;
        int Index;
    };

    bool ShouldBeRestoredFromHistory() const override { return false; }
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;

private:
    void HandleDispatchAction(DPlayerActivityChooseRewardAction action) override;
    void HandleDispatchAction(DPlayerActivityClaimedAction action) override;
    /// A claim whose answer was lost may have been made: once the record read again holds the activity no
    /// longer ready, there is nothing left to choose.
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;
    void LoadOptions(Action finished);

    Inject<AssetRegistry> _assetRegistry{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Ref<Context> _context;
    Ref<PlayerActivityChooseRewardView> _view;
    std::vector<Ref<Option>> _options;
};

/// A slot's claim button.
struct DPlayerActivityChooseRewardAction {
    enum class Type { Claim };

    Ref<PlayerActivityChooseRewardController::Option> Option{};
    Type ActionType = Type::Claim;
};

/// The choice popup has shown.
struct DPlayerActivityChooseRewardViewShown {};

}  // namespace Taviolo
