#include "app/kit/backdrop/backdrop_view.h"

namespace Taviolo {

REGISTER_VIEW(BackdropView);

void BackdropView::TickUpdate() {
    if (!IsShowing() ||
        !At(Fields().CustomPatterns, DBackdropViewShowPatternAction::ANIMATED_STARS)->IsActiveSelf()) {
        return;
    }
    for (const Ref<BackdropStar>& star : _animatedStars) {
        star->TickUpdate();
    }
    for (const Ref<BackdropSparkle>& sparkle : _backdropSparkles) {
        sparkle->TickUpdate();
    }
}

void BackdropView::ViewAssetLoaded() {
    for (const BackdropStarGroup& group : Fields().BackdropStarGroups) {
        const Ref<BackdropStar>& archetype = group.AnimatedStarArchetype;
        archetype->GetSceneObject()->SetActive(true);
        AddStar(archetype);
        for (int count = 1; count < group.StarsToCreate; ++count) {
            AddStar(Clone(archetype, archetype->GetTransform()->Parent()));
        }
    }
    _backdropSparkles = _component->GetComponentsInChildren<BackdropSparkle>();
    _dispatchSystem->Register(this);
}

void BackdropView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    _animatedStars.clear();
    _backdropSparkles.clear();
}

void BackdropView::HandleDispatchAction(DBackdropViewShowPatternAction action) {
    if (action.Index >= 0 && action.Index < std::ssize(Fields().CustomPatterns)) {
        Fields().CustomPatterns[action.Index]->SetActive(action.Show);
    }
}

void BackdropView::AddStar(const Ref<BackdropStar>& star) {
    star->Initialize();
    _animatedStars.push_back(star);
}

}  // namespace Taviolo
