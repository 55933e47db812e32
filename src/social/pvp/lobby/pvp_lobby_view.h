#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/badges/badge.h"
#include "framework/controls/label.h"
#include "framework/controls/lockable_feature.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class ABadgingController;
class SingleAssetRegistry;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

class DailyPvpRewardWidget;
class FeatureLockController;

/// The arena lobby's panel over the squad screen: the season's countdown, the league and score, the
/// server's two banners, the daily star reward, and the buttons to the rewards and the other screens.
class PvpLobbyView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(std::vector<Ref<UI::LockableFeature>>, UiLockableFeatures);
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<Button>, InventoryButton);
        SERIALIZED(Ref<Button>, ShipmentsButton);
        SERIALIZED(Ref<Taviolo::DailyPvpRewardWidget>, DailyPvpReward);
        SERIALIZED(Ref<SceneObject>, TimerParent);
        SERIALIZED(Ref<Label>, TimerLabel);
        SERIALIZED(Ref<Label>, TimerPrefixLabel);
        SERIALIZED(Ref<Button>, PassportButton);
        SERIALIZED(Ref<Button>, LeaderboardButton);
        SERIALIZED(Ref<RawImage>, LeftBanner);
        SERIALIZED(Ref<Label>, LeftBannerText);
        SERIALIZED(Ref<RawImage>, RightBanner);
        SERIALIZED(Ref<Label>, RightBannerText);
        SERIALIZED(Ref<Button>, WeeklyRewardsButton);
        SERIALIZED(Ref<Label>, WeeklyRewardsLabel);
        SERIALIZED(Ref<Button>, SeasonRewardsButton);
        SERIALIZED(Ref<Label>, SeasonRewardsLabel);
        SERIALIZED_OPTIONAL(Ref<RawImage>, WeeklyPvpRankIcon);
        SERIALIZED_OPTIONAL(Ref<Label>, WeeklyPvpScoreLabel);
        SERIALIZED_OPTIONAL(Ref<RawImage>, SeasonPvpRankIcon);
        SERIALIZED_OPTIONAL(Ref<Label>, SeasonPvpScoreLabel);
    };

    bool WillHandleBackButton() const override { return false; }

    /// Server seconds. Counts down to the season's end, or else to the next season's start.
    void SetPvpSeason(uint64_t seasonEndTime, uint64_t nextSeasonStartTime);
    /// `rank` may be null: the score lies below every league.
    void SetPvpRank(const Gamedata::PvpRank* rank, uint64_t score);
    /// `lobby` may be null.
    void SetPvpEvent(const Message<Serverproto::PvpLobbyResponse>& lobby);
    void ShowDailyPvpReward(bool show);
    void TickUpdate();
    /// Whether the season's countdown shows and has run out: the season has ended, or the next has begun.
    bool HasSeasonTimeRunOut() const;
    /// Null while the template has not loaded.
    Ref<Taviolo::DailyPvpRewardWidget> DailyPvpRewardWidget() const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void SetBanner(const std::string& asset, const std::string& textKey,
                   const Ref<SingleAssetRegistry>& registry, const Ref<RawImage>& banner,
                   const Ref<Label>& label);

    Inject<ABadgingController> _badgingController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<SingleAssetRegistry> _rankIconRegistry{this};
    Inject<SingleAssetRegistry> _leftBannerRegistry{this};
    Inject<SingleAssetRegistry> _rightBannerRegistry{this};
    Ref<UI::TimerLabel> _timerLabel;
};

}  // namespace Taviolo
