/*
 * Shows a short toast for an activity, either as progress towards a required value or as a score
 * counting up from the previous best. Both entry points fill the labels and icons and then call
 * FlyIn, which resets what an earlier toast left behind and restarts the fly-out sequence. The
 * sequences are built once when the asset loads and reused, so a new toast can interrupt a running
 * one.
 */
#include "battle/hud/battle_activity_toast_view.h"

#include "engine/ui/rect_transform.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"

namespace Taviolo {
namespace {

constexpr float FLY_OUT_FROM = 650.0f;
constexpr float FLY_OUT_TO = 42.0f;
constexpr float TWEEN_DURATION_S = 0.5f;
constexpr float HOLD_DURATION_S = 3.5f;
constexpr float FADE_OUT_DURATION_S = 1.0f;
constexpr float POINT_FADE_OUT_TIME = 0.75f;
constexpr float HIGH_SCORE_IN_TIME = 0.6f;
constexpr float HIGH_SCORE_DELAY = 1.0f;

}  // namespace

REGISTER_VIEW(BattleActivityToastView);

void BattleActivityToastView::ShowUpdatedValue(std::string_view activityNameKey, uint64_t currentValue,
                                               const Serverproto::PlayerActivity& activity) {
    // A score that is still counting would write over the fraction.
    Fields().ProgressLabel->FastForward();
    TextUtil::SetFraction(Fields().ProgressLabel, currentValue, activity.required_value());
    // One passport icon is on at most; an activity of another type shows neither.
    Fields().PassportFreeContainer->SetActive(activity.type() == Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY);
    Fields().PassportPremiumContainer->SetActive(activity.type() == Serverproto::SEASONAL_PLAYER_ACTIVITY);
    Fields().LeaderboardChallengeIconContainer->SetActive(false);
    FlyIn(activityNameKey);
}

void BattleActivityToastView::ShowHighScore(std::string_view activityNameKey, uint64_t currentValue,
                                            uint64_t previousHighScore) {
    Fields().ProgressLabel->SetTallyValues(previousHighScore, currentValue);
    Fields().ProgressLabel->Tally();
    Fields().PassportFreeContainer->SetActive(false);
    Fields().PassportPremiumContainer->SetActive(false);
    Fields().LeaderboardChallengeIconContainer->SetActive(true);
    FlyIn(activityNameKey);

    // This has to follow FlyIn, which pauses the high score sequence and hides the badge. A score
    // that only equals the old best earns no badge.
    if (previousHighScore < currentValue) {
        EngineUtil::SetActive(Fields().NewScoreLabel, true);
        // The badge is active at once but starts growing only after HIGH_SCORE_DELAY, so until
        // then it must have no size.
        Fields().NewScoreLabel->GetTransform()->SetLocalScale(Vector3::Zero());
        _highscore->Restart();
    }
}

void BattleActivityToastView::ViewAssetLoaded() {
    const Ref<CanvasGroup> root = Fields().FlyOutRoot;
    const auto rect = root->GetComponent<RectTransform>();
    _flyOutSequence = Tweens::Sequence(this)->Reusable()->Unscaled();
    _flyOutSequence
        ->Append(Tweens::AnchorPosX(rect, FLY_OUT_TO, TWEEN_DURATION_S)
                     ->From(FLY_OUT_FROM)
                     ->SetEase(Ease::OutCubic))
        ->Join(Tweens::Fade(root, 1.0f, TWEEN_DURATION_S)->From(0.0f)->SetEase(Ease::OutCubic))
        ->Insert(HOLD_DURATION_S, Tweens::Fade(root, 0.0f, FADE_OUT_DURATION_S)->SetEase(Ease::Linear));

    const Ref<Transform> badge = Fields().NewScoreLabel->GetTransform();
    _highscore = Tweens::Sequence(this)->Reusable();
    _highscore->Insert(HIGH_SCORE_DELAY, Tweens::Fade(Fields().ActivityNameLabel, 0.0f, POINT_FADE_OUT_TIME))
        ->Insert(HIGH_SCORE_DELAY, Tweens::Scale(badge, 1.0f, HIGH_SCORE_IN_TIME)->SetEase(Ease::OutElastic));
}

void BattleActivityToastView::ViewShuttingDown() {
    KillTween(_flyOutSequence);
    KillTween(_highscore);
}

void BattleActivityToastView::FlyIn(std::string_view activityNameKey) {
    _highscore->Pause();
    EngineUtil::SetActive(Fields().NewScoreLabel, false);
    Fields().ActivityNameLabel->SetText(_lm->Localize(activityNameKey));
    // An earlier high score may have faded the name out to make room for the badge; without this
    // the next toast would have no visible name.
    Fields().ActivityNameLabel->SetAlpha(1.0f);
    Show(true);
    _flyOutSequence->Restart();
}

}  // namespace Taviolo
