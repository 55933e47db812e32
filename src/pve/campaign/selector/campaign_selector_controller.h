/*
 * Declares the controller behind the campaign list, which owns the group models, the star tracker
 * and the reference to the view. It answers three dispatched actions: one shows a group, one
 * enters a campaign and one opens the entry requirements. BuildGroups is static and takes all it
 * needs as arguments, so the same listing can be made without a running controller.
 */
#pragma once

#include <vector>

#include "framework/features/feature_controller.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/campaign/model/campaign_model.h"

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

class CampaignModifierController;
class CampaignProgress;
class CampaignSelectorView;
class CampaignUtility;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;

/// The list of campaigns: a tab for each group, and each campaign with its stars and what keeps it closed.
class CampaignSelectorController final
    : public AFeatureController,
      public Handles<DCampaignSelectorViewAction, DCampaignSelectorGotoCampaignAction,
                     DShowEntryRequirementsAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;

    /// The listed groups, each with its campaigns, by the groups' order and then the campaigns' status.
    static std::vector<CampaignGroupModel> BuildGroups(const GamedataDomainController& gamedataDc,
                                                       const FeatureLockController& featureLocks,
                                                       const CampaignUtility& campaignUtility,
                                                       const Ref<CampaignProgress>& starTracker);

protected:
    // Records the current group, so the screen can be entered again on the same tab.
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DCampaignSelectorViewAction action) override;
    void HandleDispatchAction(DCampaignSelectorGotoCampaignAction action) override;
    void HandleDispatchAction(DShowEntryRequirementsAction action) override;

    // Uses the view without testing it, so callers make sure that it is loaded.
    void ShowGroup(const Gamedata::CampaignGroup* group);
    void ShowHudFor(const Gamedata::CampaignGroup* group);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<CampaignModifierController> _campaignMods{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<CampaignUtility> _campaignUtility{this};
    // Filled once in Initialize and in the same order as _groups; an index into one is valid for
    // the other.
    std::vector<CampaignGroupModel> _campaigns;
    std::vector<const Gamedata::CampaignGroup*> _groups;
    // Null until the view has loaded, which is why TickUpdate tests it.
    Ref<CampaignSelectorView> _view;
    Ref<CampaignProgress> _starTracker;
    // Points into gamedata and is not owned. Null while no group has been shown.
    const Gamedata::CampaignGroup* _currentGroup = nullptr;
};

}  // namespace Taviolo
