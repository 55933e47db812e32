/*
 * Fills the promotion popup and animates its newest star. Loading the view starts an optional
 * particle effect; SetData then writes the level, power and stats, lights the stars already earned
 * and builds the tween that drops the new one into place. The tween is kept in a member because
 * its callbacks use the view's fields, so it must be killed before the view goes.
 */
#include "units/promotion/unit_promotion_celebration_view.h"

#include "engine/tween/tweens.h"
#include "framework/text/text_util.h"

namespace Taviolo {

REGISTER_VIEW(UnitPromotionCelebrationView);

void UnitPromotionCelebrationView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    if (fields.CelebrationVfx) {
        const Ref<Transform> parent =
            fields.CelebrationVfxParent ? fields.CelebrationVfxParent : GetSceneObject()->GetTransform();
        // The effect in the fields serves as a pattern: only the copy is activated and played, so
        // the pattern itself may stay inactive.
        const Ref<SceneObject> copy = fields.CelebrationVfx->GetSceneObject()->Clone(parent);
        copy->SetActive(true);
        if (const auto particles = copy->GetComponent<ParticleSystem>()) {
            particles->Play();
        }
    }
}

void UnitPromotionCelebrationView::ViewShuttingDown() {
    // Comes before the base shutdown, so that no callback of the tween runs against a view that is
    // being taken down.
    KillTween(_starTween);
    APopupView::ViewShuttingDown();
}

void UnitPromotionCelebrationView::SetData(const DStats& oldStats, const DStats& newStats) {
    SerializedFields& fields = Fields();
    fields.LevelLabel->SetText(_lm->Localize("UNIT_DETAILS_LEVEL", newStats.Level));
    TextUtil::SetNumber(fields.OldPowerLabel, oldStats.Power);
    fields.NewPowerLabel->SetTallyValues(oldStats.Power, newStats.Power);

    // Rarity counts from 1 and the stars from 0: rarity 4 gives index 3, so stars 0 to 2 are lit
    // at once and star 3 is left to the tween.
    const int newStar = static_cast<int>(newStats.Rarity) - 1;
    for (int index = 0; index < static_cast<int>(fields.Stars.size()); ++index) {
        fields.Stars[index]->SetActive(index < newStar);
    }
    // Rarity 0, or one above the number of stars, has no star to animate; the rest of the popup is
    // still filled.
    if (newStar >= 0 && newStar < static_cast<int>(fields.Stars.size())) {
        const Ref<SceneObject> star = fields.Stars[newStar];
        const Ref<Transform> transform = star->GetTransform();
        // A second SetData would otherwise leave two sequences moving a star.
        KillTween(_starTween);
        _starTween = Tweens::Sequence(this);
        // The star is hidden and enlarged at the start, shown after the delay, and scaled to its
        // end size from that same moment, so it is never seen waiting at the large size.
        _starTween
            ->InsertCallback(0, {this,
                                 [star, transform, this] {
                                     star->SetActive(false);
                                     transform->SetLocalScale(Vector3::One() * Fields().StarTweenStartScale);
                                 }})
            ->InsertCallback(fields.StarTweenDelay, {this, [star] { star->SetActive(true); }})
            ->Insert(fields.StarTweenDelay,
                     Tweens::Scale(transform, fields.StarTweenEndScale, fields.StarTweenDuration)
                         ->SetEase(fields.StarTweenEase));
    }

    SetStat(fields.OldOffenseLabel, fields.NewOffenseLabel, fields.OffenseCarat, oldStats.Offense,
            newStats.Offense);
    SetStat(fields.OldDefenseLabel, fields.NewDefenseLabel, fields.DefenseCarat, oldStats.Defense,
            newStats.Defense);
    SetStat(fields.OldHealthLabel, fields.NewHealthLabel, fields.HealthCarat, oldStats.Health,
            newStats.Health);
    // Compares the three main stats only; a change in power alone still shows this container.
    fields.NoStatChangedContainer->SetActive(oldStats.Offense == newStats.Offense &&
                                             oldStats.Defense == newStats.Defense &&
                                             oldStats.Health == newStats.Health);
}

void UnitPromotionCelebrationView::SetStat(const Ref<Label>& oldLabel,
                                           const Ref<TallyLabelUnsigned>& newLabel, const Ref<Image>& carat,
                                           uint64_t oldValue, uint64_t newValue) {
    TextUtil::SetNumber(oldLabel, oldValue);
    newLabel->SetTallyValues(oldValue, newValue);
    // A stat going from 500 to 620 shows its arrow and the counting label; one that stays at 500
    // shows the old label alone.
    const bool rose = newValue > oldValue;
    carat->SetEnabled(rose);
    newLabel->SetEnabled(rose);
}

}  // namespace Taviolo
