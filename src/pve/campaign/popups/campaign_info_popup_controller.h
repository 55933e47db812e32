#pragma once

#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"

namespace Tessark {
class Procrastinator;
}

namespace Taviolo {

class CampaignInfoPopupView;
class GamedataDomainController;
class SeekerView;

/// The rules of a campaign, as lines of text and labelled icons; on a first visit with the guide pointing.
class CampaignInfoPopupController final : public APopupController {
public:
    struct Context : ITransitionContext {
        Context(const Gamedata::Campaign* campaign, bool showSeeker)
            : Campaign(campaign), ShowSeeker(showSeeker) {}

        const Gamedata::Campaign* Campaign;
        bool ShowSeeker;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    /// The guide follows the popup's anchor while it shows, as the popup moves in and the window changes
    /// shape.
    void TickUpdate() override;

private:
    Ref<Context> _context;
    Ref<SeekerView> _seekerView;
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Procrastinator> _procrastinator{this};
};

}  // namespace Taviolo
