#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "home/activities/player_activity_view.h"

namespace Engine {
class ValueTween;
}

namespace Tessark::UI {
class ButtonConfirmation;
class CostButton;
class TimerLabel;
class TallyLabelSigned;
}  // namespace Tessark::UI

namespace Taviolo {

class CostController;

/// The season's activities beside the xp bar: a page of level markers, the next level's reward, the purchase
/// of a level and the countdown to the next week's activities.
class PassportSeasonActivitiesView final : public APlayerActivityView {
public:
    VIEW_FIELDS(APlayerActivityView) {
        SERIALIZED(Ref<SceneObject>, BuyLevelContainer);
        SERIALIZED(Ref<SceneObject>, MaxLevelContainer);
        SERIALIZED(Ref<CostButton>, BuyLevelButton);
        SERIALIZED(Ref<RawImage>, PassportXpIcon);
        SERIALIZED(Ref<Image>, XpFill);
        SERIALIZED(Ref<Image>, XpPreviewFill);
        SERIALIZED(Color, FreeProgressColor, Color(0.44f, 0.88f, 0.48f));
        SERIALIZED(Color, PremiumProgressColor, Color(1.0f, 0.83f, 0.37f));
        SERIALIZED(float, PreviewFillColorVMultiplier, 0.75f);
        SERIALIZED(Ref<RectTransform>, XpAmountContainer);
        SERIALIZED(Ref<TallyLabelSigned>, XpAmountLabel);
        SERIALIZED(std::vector<Ref<Label>>, LevelLabels);
        SERIALIZED(Ref<Label>, PreviewActivitiesLabel);
        SERIALIZED(Ref<Label>, PreviewActivitiesLabelPrefix);
        SERIALIZED(Ref<RawImage>, NextLevelRewardImage);
        SERIALIZED(Ref<Label>, NextLevelRewardAmount);
        SERIALIZED(Ref<Button>, NextLevelRewardButton);
        SERIALIZED(float, XpFillDurationS, 0.35f);
        SERIALIZED(float, XpFillEndDelayS, 0.15f);
        SERIALIZED(float, XpPreviewFillDurationS, 0.2f);
    };

    /// Where the bar stands: the level of its first marker, and how far it is filled.
    struct XpLevelValues {
        int FirstLevel = 2;
        float Fill = 0.0f;

        bool operator==(const XpLevelValues&) const = default;
    };

    /// The bar shows pages of `labelCount` levels: the first from level 2, each later one from a multiple of
    /// the page size plus 1, and the last ending at the table's last level.
    static XpLevelValues GetXpLevelValues(const Gamedata::PassportSeasonLevelTable& table, int labelCount,
                                          int level, int64_t xp);

    using APlayerActivityView::SelectPlayerActivity;

    void SetSeason(PassportSeasonUtility::Season season, bool playerIsPremium,
                   std::optional<DateTime> nextPreviewCountdownTime);
    void SetActivities(const std::vector<Message<Serverproto::PlayerActivity>>& activities,
                       uint64_t selectActivityId);
    void SetPassportLevel(int currentPassportLevel, int64_t currentXp);
    void AnimatePassportXp(int previousPassportLevel, int64_t previousXp, int64_t currentXp);
    void PreviewAnimatePassportXp(int currentPassportLevel, int64_t currentXp);
    float XpAnimationDurationS() const;
    void TickUpdate();

    /// Without the gold pass, activities that need it come after the others; otherwise the lists' own order.
    static bool SortPassportSeasonActivities(const Serverproto::PlayerActivity& a,
                                             const Serverproto::PlayerActivity& b, bool playerIsPremium);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void SelectPlayerActivity(const Message<Serverproto::PlayerActivity>& activity) override;
    void SayWhyTheClaimIsOff() override;
    void BindActivityListItem(const Ref<WrappedScrollRectListItem>& row, int index) override;

private:
    const Gamedata::PassportSeasonLevelTable& LevelTable() const;
    void RepositionXpAmountLabelUnderIndex(int index);
    void SetNextLevelReward();
    void NextLevelRewardClicked();
    void BuyLevelClicked();
    void BuyLevelConfirmationExpired();
    void BuyLevelConfirmationStarted();
    void TweenFill(const Ref<Image>& fill, Ref<ValueTween>& tween, float to, float seconds);

    Inject<CostController> _costController{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    PassportSeasonUtility::Season _season = nullptr;
    bool _playerIsPremium = false;
    const Gamedata::ItemCount* _nextLevelRewardItemCount = nullptr;
    Ref<ButtonConfirmation> _purchaseLevelConfirmation;
    Ref<TimerLabel> _previewActivitiesUiTimerLabel;
    Ref<ValueTween> _xpFillTween;
    Ref<ValueTween> _xpPreviewFillTween;
};

}  // namespace Taviolo
