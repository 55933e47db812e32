/*
 * Declares the celebration popup's view: the parts its template supplies, the timing of the star,
 * and the call that fills them. The controller loads the view, passes it the stats and plays its
 * sequence. DStats comes from the controller's header, which only forward-declares this view, so
 * the include runs one way.
 */
#pragma once

#include <vector>

#include "app/kit/sequences/view_sequencer.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/image.h"
#include "framework/popups/popup_view.h"
#include "framework/widgets/tally_label.h"
#include "units/promotion/unit_promotion_celebration_controller.h"

namespace Taviolo {

/// The new star, the level, and the power and main stats before and after a promotion.
class UnitPromotionCelebrationView final : public APopupView {
public:
    using DStats = UnitPromotionCelebrationController::DStats;

    VIEW_FIELDS(APopupView) {
        SERIALIZED_OPTIONAL(Ref<ViewSequencer>, Sequencer);
        /// One for each rarity that a promotion reaches.
        SERIALIZED(std::vector<Ref<SceneObject>>, Stars);
        // Each main stat has an old label, a counting new label and an arrow, which SetStat
        // handles as a group.
        SERIALIZED(Ref<Label>, OldOffenseLabel);
        SERIALIZED(Ref<TallyLabelUnsigned>, NewOffenseLabel);
        SERIALIZED(Ref<Label>, OldDefenseLabel);
        SERIALIZED(Ref<TallyLabelUnsigned>, NewDefenseLabel);
        SERIALIZED(Ref<Label>, OldHealthLabel);
        SERIALIZED(Ref<TallyLabelUnsigned>, NewHealthLabel);
        SERIALIZED(Ref<Label>, LevelLabel);
        SERIALIZED(Ref<Label>, OldPowerLabel);
        SERIALIZED(Ref<TallyLabelUnsigned>, NewPowerLabel);
        SERIALIZED(Ref<SceneObject>, NoStatChangedContainer);
        SERIALIZED(Ref<Image>, OffenseCarat);
        SERIALIZED(Ref<Image>, DefenseCarat);
        SERIALIZED(Ref<Image>, HealthCarat);
        // The star is in place after delay plus duration, by default 0.6 + 0.45 = 1.05.
        SERIALIZED(float, StarTweenDelay, 0.6f);
        SERIALIZED(float, StarTweenDuration, 0.45f);
        // Larger than the end scale, so the star shrinks into place; OutBack carries it slightly
        // past the end scale before it settles.
        SERIALIZED(float, StarTweenStartScale, 2.6f);
        SERIALIZED(float, StarTweenEndScale, 1.0f);
        SERIALIZED(Ease, StarTweenEase, Ease::OutBack);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, CelebrationVfx);
        // Without it the copied effect is placed under the view's own object.
        SERIALIZED_OPTIONAL(Ref<Transform>, CelebrationVfxParent);
    };

    // Reads the template's fields without a check, so it may be called only once the view has
    // loaded.
    void SetData(const DStats& oldStats, const DStats& newStats);
    /// Null without a template.
    Ref<ViewSequencer> Sequencer() const { return HasFields() ? Fields().Sequencer : nullptr; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void SetStat(const Ref<Label>& oldLabel, const Ref<TallyLabelUnsigned>& newLabel, const Ref<Image>& carat,
                 uint64_t oldValue, uint64_t newValue);

    // The running star animation, held so that a new SetData or the shutdown can stop it.
    Ref<TweenSequence> _starTween;
};

}  // namespace Taviolo
