/*
 * Shows how far the player's points have come towards a rung of one milestone table, through a
 * bar, a label, two icons and a claim callout. Initialize has to run first, because SetData uses
 * the services it resolves. SetData stores the table and draws it; later inventory deltas that
 * touch the table's point item draw it again. Both paths end in ScoreChanged, which reads the
 * current count afresh, so the widget keeps no score that could go stale.
 */
#include "events/widgets/milestone_widget.h"

#include <algorithm>
#include <cmath>

#include "events/model/event_utility.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(MilestoneWidget);

namespace {
constexpr float FILL_TOLERANCE = 1e-5f;
}

void MilestoneWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _eventUtility = dependencies->Resolve<EventUtility>();
    _badgingController = dependencies->Resolve<ABadgingController>();
    _nextRewardRegistry = dependencies->CreateNewSingleAssetRegistry();
    _pointRegistry = dependencies->CreateNewSingleAssetRegistry();
    _button = GetSceneObject()->GetComponent<Button>();
    if (_button) {
        _button->Clicked.Add({this, &MilestoneWidget::WidgetClicked});
    }
    _dispatch->Register(this);
    // The labels stay hidden until SetData has a table to describe, and the icons until their load
    // callbacks in ScoreChanged switch them on.
    EngineUtil::SetActive(_progressLabel, false);
    EngineUtil::SetActive(_titleLabel, false);
    EngineUtil::SetActive(_pointIcon, false);
    EngineUtil::SetActive(_nextRewardIcon, false);
}

void MilestoneWidget::SetData(const Message<Serverproto::EventMilestoneRewardTable>& rewardTable) {
    // This shows the title again, so a host that wants it hidden has to call
    // SetTitleLabelVisible(false) after SetData.
    EngineUtil::SetActive(_progressLabel, true);
    EngineUtil::SetActive(_titleLabel, true);
    if (_titleLabel) {
        _titleLabel->SetText(_lm->Localize("LTA_MILESTONES_REWARDS"));
    }
    // Table and id are set before ScoreChanged, which reads both. A null table gives id 0 and
    // leaves the bar and icons untouched.
    _table = rewardTable;
    _tableId = rewardTable ? rewardTable->id() : 0;
    _badge->SetContextContentId(_tableId);
    _badgingController->RegisterBadge(_badge);
    ScoreChanged();
}

void MilestoneWidget::SetTitleLabelVisible(bool visible) {
    EngineUtil::SetActive(_titleLabel, visible);
}

void MilestoneWidget::Shutdown() {
    // The null checks let Shutdown run on a widget that was not initialized.
    for (const auto& registry : {_nextRewardRegistry, _pointRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    if (_badgingController) {
        _badgingController->UnregisterBadge(_badge);
    }
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    if (_button) {
        _button->Clicked.RemoveAllOf(this);
    }
}

void MilestoneWidget::WidgetClicked() {
    _dispatch->Dispatch(DMilestoneWidgetClickedAction{_tableId});
}

void MilestoneWidget::HandleDispatchAction(DInventoryDeltaProcessedAction action) {
    if (!_table || !action.Delta) {
        return;
    }
    for (const auto& item : action.Delta->items()) {
        // The delta serves only as a signal: its amounts are not added up, since ScoreChanged asks
        // for the total.
        if (item.id() == _table->milestone_point_item_id()) {
            ScoreChanged();
        }
    }
}

float MilestoneWidget::Fill(uint64_t points, uint64_t lower, uint64_t upper) {
    // Both differences are unsigned and would wrap to huge values if negative, so they stop at 0.
    // Points 150 between 100 and 300 give 50 / 200 = 0.25.
    const uint64_t gained = points > lower ? points - lower : 0;
    const uint64_t span = upper > lower ? upper - lower : 0;
    // Lower and upper coincide once the last rung is passed; points beyond it then mean a full
    // bar.
    if (span == 0) {
        return gained == 0 ? 0.0f : 1.0f;
    }
    return std::min(static_cast<float>(gained) / static_cast<float>(span), 1.0f);
}

void MilestoneWidget::ScoreChanged() {
    if (!_table) {
        return;
    }
    // The count is raised to 0 before the cast, as a negative one would turn into an enormous
    // unsigned score.
    const auto points = static_cast<uint64_t>(
        std::max<int64_t>(0, _playerDC->GetItemCount(_table->milestone_point_item_id())));
    const auto& track =
        _table->personal_rewards_size() > 0 ? _table->personal_rewards() : _table->club_rewards();
    // A table without rungs has nothing to show the way to.
    if (track.empty()) {
        _progressImage->SetFillAmount(0.0f);
        _progressLabel->SetText(_lm->Localize("LC_MILESTONES_MAXED"));
        return;
    }
    int passed = -1;
    for (int i = 0; i < track.size(); ++i) {
        // The comparison is strict, so a rung reached exactly is still the target and shows as
        // full. With rungs 100 and 200, 100 points give passed -1 and 100/100, while 101 points
        // move on to the second rung.
        if (track[i].required_value() < points) {
            passed = i;
        }
    }
    const int last = track.size() - 1;
    // Past the end the target stays on the last rung. With rungs 100 and 200, 250 points give
    // passed 1, target 1 and a span of 0, which Fill turns into 1.
    const int target = passed < 0 ? 0 : std::min(passed + 1, last);
    const uint64_t lower = passed < 0 ? 0 : track[passed].required_value();
    const uint64_t upper = track[target].required_value();
    const float fill = Fill(points, lower, upper);
    _progressImage->SetFillAmount(fill);
    // A full bar alone is not enough, because an earlier rung that is reached exactly fills it
    // too.
    if (std::fabs(fill - 1.0f) < FILL_TOLERANCE && target == last) {
        _progressLabel->SetText(_lm->Localize("LC_MILESTONES_MAXED"));
    } else {
        TextUtil::SetAbbreviatedFraction(_progressLabel, points, upper, false, AbbreviationLevel::Thousands);
    }
    _claimCallout->SetActive(_eventUtility->GetCountOfClaimablePersonalEventMilestoneRewards(_tableId) > 0);

    const auto* pointItem = _gamedataDC->GetInventoryItem(_table->milestone_point_item_id());
    AssetUtil::LoadTextureAssetIntoRawImage(
        pointItem != nullptr ? Str(pointItem->Icon()) : std::string_view(), _pointRegistry, _pointIcon, 1.0f,
        {this, [this] { _pointIcon->GetSceneObject()->SetActive(true); }});
    const auto& reward = track[target];
    // Only the first item of the target rung supplies the reward icon.
    if (reward.items_size() == 0) {
        return;
    }
    if (const auto* item = _gamedataDC->GetInventoryItem(reward.items(0).item_id())) {
        AssetUtil::LoadTextureAssetIntoRawImage(
            Str(item->Icon()), _nextRewardRegistry, _nextRewardIcon, 1.0f,
            {this, [this] { _nextRewardIcon->GetSceneObject()->SetActive(true); }});
    }
}

}  // namespace Taviolo
