/*
 * Turns a player's milestone points for one arena into a progress bar, a fraction label, two icons
 * and a claim call-out. Initialize resolves the services and hooks the button, and has to run
 * before SetData, which looks up the arena's challenge, stores the reward table id and paints the
 * result of ProgressOf. A click sends that stored id out as a dispatched action. Shutdown undoes
 * what the other two set up: loaded icons, badge registration and click handler.
 */
#include "events/arena/widgets/lta_leaderboard_progress_widget.h"

#include <algorithm>
#include <cmath>

#include "events/arena/model/lta_actions.h"
#include "events/model/event_utility.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(LtaLeaderboardProgressWidget);

namespace {
// A fill this close to 1 counts as full when Maxed is decided.
constexpr float FILL_TOLERANCE = 1e-5f;
}

// With rungs at 100 and 300, 200 points give base 100, target 300 and fill 0.5; 350 points pass
// the last rung, so base and target are both 300, fill stays 1 and Maxed is set. The rungs have to
// be in rising order, since the loop keeps the last index that qualifies.
LtaLeaderboardProgressWidget::Progress LtaLeaderboardProgressWidget::ProgressOf(
    uint64_t points, const google::protobuf::RepeatedPtrField<Serverproto::EventMilestoneReward>& rungs) {
    // A table without rungs has nothing left to reach.
    if (rungs.empty()) {
        return {.Next = 0, .Target = 0, .Fill = 1.0f, .Maxed = true};
    }
    int reached = -1;
    for (int i = 0; i < rungs.size(); ++i) {
        // Strictly below: points equal to a rung still aim at it with a full bar. With rungs at
        // 100 and 300, 100 points give Next 0 and fill 1, but not Maxed, because rung 0 is not the
        // last.
        if (rungs[i].required_value() < points) {
            reached = i;
        }
    }
    const int last = rungs.size() - 1;
    // Clamped to the last rung, so that Next stays a valid index once the whole track is passed.
    const int next = reached < 0 ? 0 : std::min(reached + 1, last);
    const uint64_t base = reached < 0 ? 0 : rungs[reached].required_value();
    const uint64_t target = rungs[next].required_value();
    // The points lie above the base, and the target above it too unless the last rung has been passed.
    float fill = 1.0f;
    if (target > base) {
        const auto gained = static_cast<float>(static_cast<double>(points - base));
        const auto span = static_cast<float>(static_cast<double>(target - base));
        fill = std::min(gained / span, 1.0f);
    }
    return {.Next = next,
            .Target = target,
            .Fill = fill,
            .Maxed = std::fabs(fill - 1.0f) < FILL_TOLERANCE && next == last};
}

void LtaLeaderboardProgressWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _lm = dependencies->LocManager();
    _dispatchSystem = dependencies->DispatchSystem();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _gameDataDc = dependencies->Resolve<GamedataDomainController>();
    _leaderBoardChallengeDc = dependencies->Resolve<LeaderboardChallengeDomainController>();
    _eventUtility = dependencies->Resolve<EventUtility>();
    _badgingController = dependencies->Resolve<ABadgingController>();
    _nextRewardIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _pointIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _clickButton = GetSceneObject()->GetComponent<Button>();
    if (_clickButton) {
        _clickButton->Clicked.Add({this, &LtaLeaderboardProgressWidget::WidgetClicked});
    }
}

void LtaLeaderboardProgressWidget::SetData(const Message<Serverproto::LimitedTimeArena>& ltaData) {
    // Nothing is repainted in this case, and the table id of an earlier call is kept.
    if (!ltaData) {
        LogError("LtaNextMilestoneRewardProgressWidget.SetData() failed. No valid lta data");
        return;
    }
    if (_titleLabel) {
        _titleLabel->SetText(_lm->Localize("LTA_MILESTONES_REWARDS"));
    }
    const auto definition =
        _leaderBoardChallengeDc
            ->GetLeaderboardChallenge(ltaData->leaderboard_challenge_definition(), ltaData->start_time())
            .first;
    // Refers into definition, which therefore has to stay in a local for the rest of the method.
    // The default instance has no rungs, so an arena without a challenge shows a full bar and the
    // maxed text.
    const Serverproto::EventMilestoneRewardTable& table =
        definition ? definition->milestone_rewards()
                   : Serverproto::EventMilestoneRewardTable::default_instance();
    _milestoneRewardsTableId = table.id();
    // The count is signed. Clamping at 0 keeps a negative one from turning into a huge unsigned
    // value.
    const auto points =
        static_cast<uint64_t>(std::max<int64_t>(0, _playerDc->GetItemCount(table.milestone_point_item_id())));
    const auto& rungs = table.personal_rewards();
    const Progress progress = ProgressOf(points, rungs);
    _progressFilledImage->SetFillAmount(progress.Fill);
    if (progress.Maxed) {
        _progressLabel->SetText(_lm->Localize("LC_MILESTONES_MAXED"));
    } else {
        TextUtil::SetAbbreviatedFraction(_progressLabel, points, progress.Target, false,
                                         AbbreviationLevel::Thousands);
    }
    _claimCallOutContainer->SetActive(
        _eventUtility->GetCountOfClaimablePersonalEventMilestoneRewards(_milestoneRewardsTableId) > 0);

    // An arena whose challenge the schedule no longer lists has no table, and so no point to show: that is no
    // item missing from the game data.
    const uint64_t pointItemId = table.milestone_point_item_id();
    const auto* pointItem = pointItemId != 0 ? _gameDataDc->GetInventoryItem(pointItemId) : nullptr;
    AssetUtil::LoadTextureAssetIntoRawImage(
        pointItem != nullptr ? Str(pointItem->Icon()) : std::string_view(), _pointIconRegistry,
        _milestonePointIcon, 1.0f);
    // Next is 0 even for an empty table, so the emptiness check has to come before the index. The
    // rung's first item lends its icon; a rung without items leaves the icon as it was.
    if (!rungs.empty() && rungs[progress.Next].items_size() > 0) {
        const auto* item = _gameDataDc->GetInventoryItem(rungs[progress.Next].items(0).item_id());
        AssetUtil::LoadTextureAssetIntoRawImage(item != nullptr ? Str(item->Icon()) : std::string_view(),
                                                _nextRewardIconRegistry, _nextRewardIcon, 1.0f);
    }
    if (_badge) {
        _badge->SetContextContentId(ltaData->definition_id());
        _badgingController->RegisterBadge(_badge);
    }
}

void LtaLeaderboardProgressWidget::SetTitleLabelVisible(bool visible) {
    if (_titleLabel) {
        _titleLabel->GetSceneObject()->SetActive(visible);
    }
}

void LtaLeaderboardProgressWidget::Shutdown() {
    for (const auto& registry : {_nextRewardIconRegistry, _pointIconRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    if (_badgingController && _badge) {
        _badgingController->UnregisterBadge(_badge);
    }
    // The handler is bound to this widget and must not stay on the button after shutdown.
    if (_clickButton) {
        _clickButton->Clicked.RemoveAllOf(this);
    }
}

void LtaLeaderboardProgressWidget::WidgetClicked() {
    _dispatchSystem->Dispatch(
        DLtaLeaderboardProgressWidgetAction{.ActionType = DLtaLeaderboardProgressWidgetAction::Type::Clicked,
                                            .MilestoneRewardsTableId = _milestoneRewardsTableId});
}

}  // namespace Taviolo
