/*
 * Fills in the leaderboard challenge piece of a group's row each time the row hands it a model.
 * HandleEventGroupModel works in stages and returns early: a challenge that has not begun hides
 * the content, then come the ranks, then the progress towards the next milestone, and last the
 * reward picture. Initialize has to run first, because the picture needs the asset registry and
 * the item lookup that it sets up.
 */
#include "events/screen/event_group_leaderboard_challenge_component.h"

#include "engine/core/saturating.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_model.h"

namespace Taviolo {

REGISTER_TYPE(EventGroup_LeaderboardChallengeComponent);

void EventGroup_LeaderboardChallengeComponent::Initialize(
    const Ref<WidgetDependencyContainer>& dependencies) {
    EventGroupListItemComponent::Initialize(dependencies);
    _registry = dependencies->CreateNewSingleAssetRegistry();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
}

void EventGroup_LeaderboardChallengeComponent::Shutdown() {
    // Dropping the reference below makes a second Shutdown, or one without an Initialize, pass by
    // harmlessly.
    if (_registry) {
        _registry->Unload();
    }
    _registry = nullptr;
}

void EventGroup_LeaderboardChallengeComponent::HandleEventGroupModel(const Ref<IEventGroupModel>& model) {
    const auto challenge = Cast<LeaderboardChallengeModel>(model);
    if (!challenge) {
        return;
    }
    // A challenge in preview has no standing to show, whether or not the server has sent one yet.
    if (Chronos::SyncedRealTimeUtc() < challenge->GetStartAndEndDateRanges().first) {
        _activeContent->SetActive(false);
        EngineUtil::SetActive(_hiddenContent, false);
        EngineUtil::SetActive(_rewardImage, false);
        return;
    }
    _activeContent->SetActive(true);
    EngineUtil::SetActive(_hiddenContent, challenge->IsHidden());

    // Hiding takes away the ranks alone; the milestone progress further down is still filled in.
    if (challenge->IsHidden()) {
        _rankLabel->GetSceneObject()->SetActive(false);
    } else {
        std::string text;
        const std::pair<std::optional<uint32_t>, const char*> ranks[] = {
            {challenge->PersonalLeaderboardRank(), "LC_TAB_PERSONAL"},
            {challenge->ClubLeaderboardRank(), "LC_TAB_CLUB"},
            {challenge->GlobalLeaderboardRank(), "LC_TAB_GLOBAL"},
        };
        for (const auto& [rank, tabKey] : ranks) {
            // A rank of 0 counts as unranked, just like a missing one. With personal 12, no club
            // rank and global 340, the label gets two entries with one break between them.
            if (!rank || *rank == 0) {
                continue;
            }
            if (!text.empty()) {
                text += "<br>";
            }
            text += _lm->Localize("LC_RANK_GROUP", _lm->Localize(tabKey), *rank);
        }
        _rankLabel->GetSceneObject()->SetActive(!text.empty());
        _rankLabel->SetText(text);
    }

    const auto info = challenge->GetClosestMilestoneInfo();
    // Tested before anything reads info, which may be null. The ranks set above stay as they are.
    if (!info || challenge->IsComplete()) {
        _progressBar->SetActive(false);
        EngineUtil::SetActive(_rewardImage, false);
        return;
    }
    _progressBar->SetActive(true);
    _progressFill->SetFillAmount(LeaderboardChallengeModel::GetProgress(info));
    // Equal bounds mean that no further milestone lies ahead, and a fraction would read as
    // something out of 0.
    if (info->next_reward_points() == info->previous_reward_points()) {
        _scoreLabel->SetText(_lm->Localize("LC_MILESTONES_MAXED"));
        EngineUtil::SetActive(_rewardImage, false);
        return;
    }
    // Both numbers count from the previous milestone: with 250 points between milestones at 200
    // and 300, the label shows 50 of 100.
    TextUtil::SetFraction(
        _scoreLabel, Saturating::Sub<int64_t>(info->points(), info->previous_reward_points()),
        Saturating::Sub<int64_t>(info->next_reward_points(), info->previous_reward_points()));
    if (!_rewardImage) {
        return;
    }
    // A milestone without items has no picture to show.
    const uint64_t itemId = challenge->GetNextRewardItem(info);
    const auto* item = itemId != 0 ? _gamedataDC->GetInventoryItem(itemId) : nullptr;
    // Hidden first and shown again only for an item with an icon, so a picture from an earlier
    // model does not linger.
    EngineUtil::SetActive(_rewardImage, false);
    if (item != nullptr && !Str(item->Icon()).empty()) {
        _rewardImage->GetSceneObject()->SetActive(true);
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _registry, _rewardImage, 1.0f, nullptr,
                                                true);
    }
}

}  // namespace Taviolo
