#pragma once

#include "app/age_gate/age_gate_name_view.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "home/model/title_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class Procrastinator;
}

namespace Taviolo {

class PlayerDomainController;
class ProfanityFilter;
class SystemDialogManager;
class TitleController;
class UnansweredCallGuard;

/// Has the player confirm a name, declares the age gate passed, and goes home.
class AgeGateController final : public AFeatureController,
                                public Handles<DTitleViewAction, DAgeGateNameViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;

private:
    void HandleDispatchAction(DTitleViewAction action) override;
    void HandleDispatchAction(DAgeGateNameViewAction action) override;

    /// There is no way back from here.
    void HandleBackButton(const Ref<AView>&) override {}

    void Submit(const std::string& name);
    void SetPlayerName(const std::string& name);
    /// The name saved: on to home.
    void NameSaved(const std::string& name);

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<TitleController> _titleController{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<ProfanityFilter> _profanityFilter{this};
    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Procrastinator> _procrastinator{this};
    Ref<AgeGateNameView> _nameView;
    /// Reads the record again after a call whose answer never came: the age may have been declared, or the
    /// name saved, all the same.
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from the name's submission to its answer, whatever opens meanwhile.
    ScrimHold _submitScrim;
};

}  // namespace Taviolo
