/*
 * Plays a points toast in stages: the tally counts up, a rank-up badge follows if the data asks
 * for it, and then the toast slides out and finishes. Initialize builds the tweens once and chains
 * them through their completion callbacks; SetData rewinds them and starts the tally.
 */
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_point_overlay_toast.h"

#include "battle/services/battle.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

REGISTER_TYPE(LeaderboardChallengePointOverlayToast);

bool LeaderboardChallengePointOverlayToast::Data::CanMerge(const IToastData& other) const {
    const auto* points = dynamic_cast<const Data*>(&other);
    return points != nullptr && points->ChallengeID == ChallengeID;
}

// Call this only after CanMerge has agreed, because the reference cast throws for another type.
// One toast is kept whole and earned points are not summed: totals of 120 and 150 give the toast
// with 150, with its own earned points. A tie keeps this one.
std::shared_ptr<IToastData> LeaderboardChallengePointOverlayToast::Data::Merge(
    const IToastData& other) const {
    const auto& points = dynamic_cast<const Data&>(other);
    return std::make_shared<Data>(points.FinalPoints > FinalPoints ? points : *this);
}

void LeaderboardChallengePointOverlayToast::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _rankUpLabel->SetText(dependencies->LocManager()->Localize("LC_RANK_UP"));
    _button->Clicked.Add({this, &LeaderboardChallengePointOverlayToast::GotoLeaderboardChallenge});

    BuildTally(_currentScoreLabel, _scoreIncreaseLabel);
    // The callback reads _data when the tally ends, so a reused toast takes the branch of its
    // latest data.
    _tween->OnComplete({this, [this] { (_data.RankedUp ? _rankUpTween : _fadeOutTween)->Restart(); }});
    // With the default times, the points fade for 0.2 seconds, the badge grows for 0.5 and stays
    // for 1.0, so the slide out starts after 1.7.
    _rankUpTween = Tweens::Sequence(this)
                       ->Reusable()
                       ->Append(Tweens::Fade(_pointUpGroup, 0, _pointsFadeOutTime))
                       ->Append(Tweens::Scale(_rankUpContent->GetTransform(), 1, _rankUpDateInTime)
                                    ->SetEase(Ease::OutElastic))
                       ->AppendInterval(_rankUpStayTime)
                       ->OnComplete({this, [this] { _fadeOutTween->Restart(); }});
    _fadeOutTween = SlideOut()->Reusable()->OnComplete({this, [this] { Finish(); }});
}

void LeaderboardChallengePointOverlayToast::SetData(const IToastData& data) {
    const auto* points = dynamic_cast<const Data*>(&data);
    if (points == nullptr) {
        Log::Error(LogCategory::Ui, "Didn't get valid object data?");
        return;
    }
    _data = *points;
    _lcName->SetText(_dependencies->LocManager()->Localize(_data.LCNameKey));
    _rankUpTween->Rewind();
    _fadeOutTween->Rewind();
    // The badge starts at no size, because the rank-up sequence scales it up to 1.
    _rankUpContent->GetTransform()->SetLocalScale(Vector3::Zero());
    // The points are unsigned, so the amount subtracted is capped at the total. A total of 150
    // with 30 earned counts from 120; a total of 50 with 80 earned counts from 0 instead of
    // wrapping round.
    PlayTally(_data.FinalPoints - std::min(_data.EarnedPoints, _data.FinalPoints), _data.FinalPoints);
}

void LeaderboardChallengePointOverlayToast::GotoLeaderboardChallenge() {
    // A tap during an active battle is ignored.
    if (!BattleLib::ABattle::Active()) {
        _dependencies->DispatchSystem()->Dispatch(
            DGotoLeaderboardChallengeAction{_data.ChallengeID, _data.StartTime});
    }
}

}  // namespace Taviolo
