#pragma once

#include <cstdint>
#include <optional>

#include "events/model/i_event_group_model.h"
#include "framework/logging/log.h"

namespace Serverproto {
class LeaderboardChallengeService;
}

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

/// A leaderboard challenge as a row of the events screen. It shares its records with the domain controller,
/// so earned points show in it at once.
class LeaderboardChallengeModel final : public IEventGroupModel, public Loggable<LogCategory::Leaderboard> {
public:
    using ScoringInfo = Message<Serverproto::LeaderboardChallengeScoringInfo>;

    /// The largest `int32_t` when there is no next milestone.
    static int32_t GetPointsToNextLevel(const ScoringInfo& scoreInfo);
    /// The share of the way from the last milestone to the next; -1 for null.
    static float GetProgress(const ScoringInfo& scoreInfo);

    /// `status` may be null; `dispatch` hears of an activation that failed, for the screen that asked.
    LeaderboardChallengeModel(Message<Serverproto::LeaderboardChallengeDefinition> definition,
                              Message<Serverproto::LeaderboardChallengeStatus> status,
                              Ref<Serverproto::LeaderboardChallengeService> leaderboardChallengeService,
                              Ref<DispatchSystem> dispatch = nullptr);

    const Message<Serverproto::LeaderboardChallengeDefinition>& Definition() const { return _definition; }
    const Message<Serverproto::LeaderboardChallengeStatus>& Status() const { return _status; }

    // None on a board that the player is not part of.
    std::optional<uint32_t> PersonalLeaderboardRank() const;
    std::optional<uint32_t> GlobalLeaderboardRank() const;
    std::optional<uint32_t> ClubLeaderboardRank() const;
    bool IsHidden() const;
    /// The score that is nearest to its next milestone, or null.
    ScoringInfo GetClosestMilestoneInfo() const;
    /// The first item of that score's next milestone, or 0.
    uint64_t GetNextRewardItem(const ScoringInfo& scoringInfo) const;

    uint64_t ContentId() const override { return _definition->definition_id(); }
    EventGroupTypes LayoutType() const override { return EventGroupTypes::LeaderboardChallenge; }
    std::string NameKey() const override { return _definition->name_key(); }
    std::string DescriptionKey() const override { return _definition->description_key(); }
    std::string ImagePath() const override { return _definition->event_visual_asset(); }
    int64_t SortOrder() const override { return _definition->sort_order(); }
    std::optional<int64_t> UnlockLevel() const override { return _definition->unlock_level(); }
    DHudConfig GetHudConfig(const GamedataDomainController&, const CustomHudDataCache&) const override;
    Message<Serverproto::Color> DataPanelColor() const override { return Share(_definition->active_color()); }
    Message<Serverproto::Color> DataFrameColor() const override { return DataPanelColor(); }

    std::pair<DateTime, DateTime> GetStartAndEndDateRanges() const override { return {_startTime, _endTime}; }
    bool IsComplete() const override;
    bool ShowTimer() const override { return !IsComplete(); }
    bool HasExpiredChildren() const override;

    bool IsActivated() const override { return _definition->is_activated(); }
    void SetIsActivated(bool) override { _definition->set_is_activated(true); }
    bool RequiresActivation() const override;
    /// Celebrates at once, and takes the activation back if the server refuses it. One whose answer never
    /// came may stand: the screen reads the schedule again.
    void ActivateGroup(const Ref<IEventGroupActivationView>& view, RewardsHandler) override;

private:
    const Serverproto::LeaderboardChallengeStatus& StatusOrEmpty() const;

    Message<Serverproto::LeaderboardChallengeDefinition> _definition;
    Message<Serverproto::LeaderboardChallengeStatus> _status;
    Ref<Serverproto::LeaderboardChallengeService> _leaderboardChallengeService;
    Ref<DispatchSystem> _dispatch;
    DateTime _startTime;
    DateTime _endTime;
    DateTime _cooldownEndTime;
};

}  // namespace Taviolo
