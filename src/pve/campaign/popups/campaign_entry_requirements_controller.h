#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

class CampaignEntryRequirementsPopupView;
class CampaignModel;

/// Why a campaign cannot be entered yet, line by line, with a countdown where time is what it waits for.
class CampaignEntryRequirementsController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(Ref<Taviolo::CampaignModel> campaignModel)
            : CampaignModel(std::move(campaignModel)) {}

        Ref<Taviolo::CampaignModel> CampaignModel;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    Ref<CampaignEntryRequirementsPopupView> _view;
};

}  // namespace Taviolo
