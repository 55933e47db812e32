#pragma once

#include <optional>
#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

class CampaignModel;
class GamedataDomainController;

/// The lines of what a campaign still asks, met or not, with the time that it waits for counting down.
class CampaignEntryRequirementsPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, Text);
        SERIALIZED_OPTIONAL(Ref<CanvasGroup>, AnimationRoot);
    };

    void SetText(const Ref<CampaignModel>& model);
    void TickUpdate();

protected:
    void ViewShown() override;
    void ViewHidden() override;

private:
    void ShowRemainingTime();

    std::optional<DateTime> _times;
    std::string _requirementsString;
    Ref<CampaignModel> _model;
    Ref<TweenSequence> _popIn;
    Inject<GamedataDomainController> _gamedataDC{this};
};

}  // namespace Taviolo
