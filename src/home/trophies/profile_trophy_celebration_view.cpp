/*
 * Sets a trophy model under the presenter's animation and fades in the popup's canvas group when
 * that animation has stopped. SetData fetches the model, Present plays the timeline, and a routine
 * waits for its end before calling ShowUI. The asset callback and the routine may run well after
 * they were set up, so Present and ShowUI first check that the view still has its fields.
 */
#include "home/trophies/profile_trophy_celebration_view.h"

#include "engine/tween/tweens.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_VIEW(ProfileTrophyCelebrationView);

void ProfileTrophyCelebrationView::SetData(const Gamedata::InventoryItem* item) {
    const std::string_view model = Str(item->ProfileTrophy3DIcon());
    if (model.empty()) {
        // A missing model does not stop the popup: the animation still plays and the buttons still
        // follow.
        Present(nullptr);
        return;
    }
    _trophyRegistry->GetAsset(model, false, {Weak{this}, [this](const Ref<AssetHandle>& handle) {
                                                 Present(handle ? handle->GetAsset<SceneObject>() : nullptr);
                                             }});
}

void ProfileTrophyCelebrationView::Present(const Ref<SceneObject>& model) {
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    if (model) {
        EngineUtil::SetParentAndResetTransform(model->GetTransform(), fields.TrophyRoot);
        model->GetTransform()->SetLocalScale(
            Vector3(fields.TrophyScale, fields.TrophyScale, fields.TrophyScale));
    }
    // The presenter stops at its end, which is when the buttons come in.
    fields.ThaumarAnim->Wrap = TimelineDirector::WrapMode::None;
    fields.ThaumarAnim->Play();
    const Ref<TimelineDirector> presenter = fields.ThaumarAnim;
    _component->StartRoutine(ShowUIAfter(presenter, {this, &ProfileTrophyCelebrationView::ShowUI}));
}

Routine ProfileTrophyCelebrationView::ShowUIAfter(Ref<TimelineDirector> presenter, Action showUI) {
    co_await Wait::EndOfFrame{};
    // Tested once a frame, at its end. A null presenter ends the wait, so showUI still runs.
    while (presenter && presenter->IsPlaying()) {
        co_await Wait::NextFrame{};
        co_await Wait::EndOfFrame{};
    }
    showUI();
}

void ProfileTrophyCelebrationView::ShowUI() {
    if (!HasFields()) {
        return;
    }
    // Unscaled time keeps the fade at its set length whatever the game's time scale.
    const auto sequence = Tweens::Sequence(this)->Unscaled();
    sequence->Insert(0.0f, Tweens::Fade(Fields().CanvasGroup, 1.0f, Fields().UiInDuration));
    sequence->Play();
}

void ProfileTrophyCelebrationView::ViewShuttingDown() {
    _trophyRegistry->Unload();
    APopupView::ViewShuttingDown();
}

}  // namespace Taviolo
