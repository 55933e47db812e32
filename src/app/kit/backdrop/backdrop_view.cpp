/*
 * Fills the backdrop with its stars and sparkles once its asset has loaded, and ticks them while
 * the star pattern is on show. Each star group gets one field that draws its stars, and sparkles
 * that look and twinkle alike share another. Stars and sparkles keep their own logic and hold a
 * slot in their field. Shutdown lets go of all of them.
 */
#include "app/kit/backdrop/backdrop_view.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "framework/time/chronos.h"

namespace Taviolo {

REGISTER_VIEW(BackdropView);

void BackdropView::TickUpdate() {
    if (!IsShowing() ||
        !At(Fields().CustomPatterns, DBackdropViewShowPatternAction::ANIMATED_STARS)->IsActiveSelf()) {
        return;
    }
    for (const Ref<BackdropStarField>& field : _starFields) {
        field->Advance(Chronos::DeltaTimeS());
    }
    for (const Ref<BackdropStar>& star : _animatedStars) {
        star->TickUpdate();
    }
    if (_sparkleField) {
        // Set, not advanced: after a pause in ticking the sparkles follow the engine's clock,
        // while the star fields go on from where they stood.
        _sparkleField->SetClock(Chronos::UnscaledEngineClockS());
    }
    for (const Ref<BackdropSparkle>& sparkle : _backdropSparkles) {
        sparkle->TickUpdate();
    }
}

void BackdropView::ViewAssetLoaded() {
    for (const BackdropStarGroup& group : Fields().BackdropStarGroups) {
        const Ref<BackdropStar>& archetype = group.AnimatedStarArchetype;
        archetype->GetSceneObject()->SetActive(true);
        // The archetype takes slot 0, so a count of 5 makes 4 clones, and 0 or less still leaves
        // one star.
        const auto stars = static_cast<size_t>(std::max(group.StarsToCreate, 1));
        const Ref<BackdropStarField> field =
            BackdropStarField::Replacing(*archetype->GetComponent<Image>(), stars);
        _starFields.push_back(field);
        AddStar(archetype, field, 0);
        for (size_t slot = 1; slot < stars; ++slot) {
            AddStar(Clone(archetype, archetype->GetTransform()->Parent()), field, slot);
        }
    }
    // Looked up after the cloning, so that sparkles on clones within the view are found too.
    _backdropSparkles = _component->GetComponentsInChildren<BackdropSparkle>();
    GatherSparkles();
    _dispatchSystem->Register(this);
}

// Those that twinkle alike, as pictures alike, are drawn by one field.
void BackdropView::GatherSparkles() {
    size_t slot = 0;
    const Ref<BackdropSparkle>* first = nullptr;
    for (const Ref<BackdropSparkle>& sparkle : _backdropSparkles) {
        const Ref<Image> image = sparkle->GetComponent<Image>();
        if (!image) {
            continue;
        }
        if (!_sparkleField) {
            first = &sparkle;
            // Sized for all the sparkles, the most that could join; those passed over use up no
            // slot.
            _sparkleField = BackdropStarField::Replacing(*image, _backdropSparkles.size());
        } else if ((*first)->MinAlpha() != sparkle->MinAlpha() ||
                   (*first)->MaxAlpha() != sparkle->MaxAlpha() || !_sparkleField->Takes(*image)) {
            continue;
        }
        sparkle->ShowIn(_sparkleField, slot++);
    }
}

void BackdropView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    _animatedStars.clear();
    _starFields.clear();
    _sparkleField = nullptr;
    _backdropSparkles.clear();
}

void BackdropView::HandleDispatchAction(DBackdropViewShowPatternAction action) {
    if (action.Index >= 0 && action.Index < std::ssize(Fields().CustomPatterns)) {
        Fields().CustomPatterns[action.Index]->SetActive(action.Show);
    }
}

void BackdropView::AddStar(const Ref<BackdropStar>& star, const Ref<BackdropStarField>& field, size_t slot) {
    star->ShowIn(field, slot);
    star->Initialize();
    _animatedStars.push_back(star);
}

}  // namespace Taviolo
