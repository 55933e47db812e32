/*
 * Shows what a campaign asks of the player and keeps the text current while time is one of the
 * demands. The controller loads the view and hands it the model, then passes its ticks on. SetText
 * reads the model's status once and writes the lines, leaving a placeholder where a time belongs.
 * ShowRemainingTime fills that placeholder on each tick, and once the time has passed TickUpdate
 * calls SetText again to read the new status.
 */
#include "pve/campaign/popups/campaign_entry_requirements_controller.h"

#include <algorithm>

#include "app/kit/tween_util.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "pve/campaign/model/campaign_model.h"
#include "pve/campaign/popups/campaign_entry_requirements_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(CampaignEntryRequirementsController);
REGISTER_VIEW(CampaignEntryRequirementsPopupView);

void CampaignEntryRequirementsController::Initialize(const Ref<ITransitionContext>& context,
                                                     Action completed) {
    APopupController::Initialize(context, completed);
    const auto requirements = Cast<Context>(context);
    // The popup closes without loading a view, but still calls completed, so that whoever waits
    // for the transition is not left hanging.
    if (!requirements || !requirements->CampaignModel) {
        LogError("CampaignEntryRequirementsController needs a campaign");
        Close();
        completed();
        return;
    }
    LoadView<CampaignEntryRequirementsPopupView>(
        {this, [this, requirements, completed](const Ref<CampaignEntryRequirementsPopupView>& view) {
             _view = view;
             view->SetText(requirements->CampaignModel);
             completed();
         }});
}

void CampaignEntryRequirementsController::TickUpdate() {
    APopupController::TickUpdate();
    // Ticks may come before the view has loaded, and Shutdown clears it again.
    if (_view) {
        _view->TickUpdate();
    }
}

void CampaignEntryRequirementsController::Shutdown() {
    APopupController::Shutdown();
    _view = nullptr;
}

namespace {
using RequiredMode = CampaignModel::Status::RequiredMode;
}

void CampaignEntryRequirementsPopupView::SetText(const Ref<CampaignModel>& model) {
    _model = model;
    // Cleared first, so that a new status without a time ends the countdown; an old time left here
    // would have TickUpdate rebuild the text on each tick.
    _times.reset();
    const std::string satisfied = _lm->Localize("CAMPAIGN_SATISFIED");
    const std::string unsatisfied = _lm->Localize("CAMPAIGN_UNSATISFIED");
    const CampaignModel::Status status = model->GetStatus();
    const auto line = [&](RequiredMode mode, const std::string& text) {
        return Format(mode == RequiredMode::Satisfied ? satisfied : unsatisfied, text) + "\n";
    };
    std::string text;
    // Coming soon goes before a time: a status with both gets no countdown.
    if (status.IsComingSoon) {
        text += Format(unsatisfied, _lm->Localize("CAMPAIGN_COMING_SOON_MISC")) + "\n";
    } else if (status.RequiredTime) {
        const char* key =
            status.Mode == CampaignModel::Modes::Locked ? "CAMPAIGN_UNLOCKS_IN" : "CAMPAIGN_STARTS_IN";
        // The remaining time goes into the placeholder that is left.
        text += Format(unsatisfied, _lm->Localize(key) + " {0}") + "\n";
        // Marks the text as one with a placeholder still open. If the unsatisfied text were "-
        // {0}", the line would now be "- Starts in {0}", and a tick would show "- Starts in 5m".
        _times = status.RequiredTime;
    }
    if (status.LevelRequirement != RequiredMode::DoesntRequire) {
        text += line(status.LevelRequirement, _lm->Localize("CAMPAIGN_REQUIRES_LEVEL", status.RequiredLevel));
    }
    for (const auto& campaign : status.Campaigns) {
        text +=
            line(campaign.Mode, _lm->Localize("CAMPAIGN_REQUIRES_CAMPAIGN", _lm->Localize(campaign.NameKey)));
    }
    for (const auto& item : status.RequiredItems) {
        // A star item that the game data lacks gets no line, though the campaign may still ask for
        // it.
        if (const Gamedata::InventoryItem* definition = _gamedataDC->GetInventoryItem(item.StarItemId)) {
            text += line(item.Mode, _lm->Localize("CAMPAIGN_REQUIRES_STARS",
                                                  _lm->Localize(Str(definition->NameKey())), item.Count));
        }
    }
    // Goes in as it comes, without the satisfied or unsatisfied wording around it.
    if (!status.BattleRestrictionOutput.empty()) {
        text += status.BattleRestrictionOutput + "\n";
    }
    if (status.LockableFeatureRequirement != RequiredMode::DoesntRequire) {
        // A lock without a message adds no line, so the log is the one place that tells of it.
        if (!status.LockableFeatureMessage.empty()) {
            text += line(status.LockableFeatureRequirement, status.LockableFeatureMessage);
        } else {
            LogWarning(
                "This campaign was locked by a lockable feature but didn't provide any explanation text to "
                "the "
                "player");
        }
    }
    if (status.RequirementRequirement != RequiredMode::DoesntRequire) {
        if (!status.RequirementExplanation.empty()) {
            text += line(status.RequirementRequirement, status.RequirementExplanation);
        } else {
            LogWarning("This campaign didn't provide a requirement explanation message.");
        }
    }
    _requirementsString = text;
    // Without a time the string is shown as it is and does not pass through Format a second time.
    if (_times) {
        ShowRemainingTime();
    } else {
        Fields().Text->SetText(_requirementsString);
    }
}

void CampaignEntryRequirementsPopupView::ShowRemainingTime() {
    // The countdown stops at zero for the second that the lines wait before they follow the new status.
    const TimeSpan remaining = std::max(*_times - Chronos::SyncedRealTimeUtc(), TimeSpan::Zero());
    const std::string time =
        TimeFormatUtil::FormatTimeSpan(remaining, LocalizationManager::NumberFormatters(), true);
    // The stored string keeps its placeholder, so the next tick can fill it anew.
    Fields().Text->SetText(Format(_requirementsString, time));
}

void CampaignEntryRequirementsPopupView::TickUpdate() {
    // With no time to wait for, the text stays as SetText left it. The fields are tested because
    // ShowRemainingTime writes to the label.
    if (!_times || !HasFields()) {
        return;
    }
    // Has to come before the rebuild below, which may clear the time that this reads.
    ShowRemainingTime();
    // By the server's clock, as the countdown: the device's may be set apart from it, either way.
    if (*_times + TimeSpan::FromSeconds(1) < Chronos::SyncedRealTimeUtc()) {
        // For a time of 12:00:00 the countdown stands at zero until 12:00:01, and the first tick
        // after that lands here. The fresh status may bring another time, and the countdown then
        // goes on with that one.
        SetText(_model);
    }
}

void CampaignEntryRequirementsPopupView::ViewShown() {
    APopupView::ViewShown();
    // The root is optional in the layout; without it the popup appears with no pop-in.
    if (const Ref<CanvasGroup>& root = Fields().AnimationRoot) {
        // Stops the sequence of an earlier showing, so that two do not move the same root at once.
        if (_popIn) {
            _popIn->Kill();
        }
        _popIn = TweenUtil::CreatePopInSequence(root);
        _popIn->Restart();
    }
}

void CampaignEntryRequirementsPopupView::ViewHidden() {
    if (_popIn) {
        _popIn->Kill();
    }
    APopupView::ViewHidden();
}

}  // namespace Taviolo
