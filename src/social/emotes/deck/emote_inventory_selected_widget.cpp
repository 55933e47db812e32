/*
 * Shows the picked emote on top of its grid cell and turns clicks on its two buttons into
 * dispatched actions. A select action stores the emote's id and the cell's image; the late update
 * then copies that image's position and hides the widget once the cell shows another texture or
 * can't be seen. SetPositionForEquip lets go of the image but keeps the id, which the view reads
 * when a slot is tapped. Initialize has to run first, as it sets the dispatcher that the button
 * handlers use.
 */
#include "social/emotes/deck/emote_inventory_selected_widget.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

REGISTER_TYPE(EmoteInventorySelectedWidget);

namespace {

constexpr float POP_IN_S = 0.5f;
constexpr float POP_IN_START_SCALE = 0.8f;

}  // namespace

void EmoteInventorySelectedWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    GetSceneObject()->SetActive(false);
    // Built once and restarted for each selection. Without the optional canvas group the sequence
    // stays null and the widget simply appears.
    if (_popInTweenTarget) {
        const Ref<Transform> scaled = _popInTweenTarget->GetTransform();
        const Ref<TweenSequence> popIn = Tweens::Sequence(this);
        // The scale is joined to the fade, so within the same half second alpha goes from 0 to 1
        // and scale from 0.8 to 1.
        popIn->Append(Tweens::Fade(_popInTweenTarget, 1.0f, POP_IN_S)->From(0.0f)->SetEase(Ease::OutExpo))
            ->Join(
                Tweens::Scale(scaled, 1.0f, POP_IN_S)->From(POP_IN_START_SCALE)->SetEase(Ease::OutElastic));
        popIn->Reusable();
        popIn->Unscaled();
        _popInSequence = popIn;
    }
    _findButton->Clicked.Add({this, &EmoteInventorySelectedWidget::FindEmote});
    _equipButton->Clicked.Add({this, &EmoteInventorySelectedWidget::EquipEmote});
    _dispatch->Register(this);
}

void EmoteInventorySelectedWidget::HandleDispatchAction(DEmoteInventoryItemSelectAction action) {
    _itemId = action.EmoteItemId;
    _target = action.IconImage;
    // Position and texture are taken together: the late update compares the two textures, and a
    // stale one here would hide the widget again at once.
    if (_target) {
        GetTransform()->SetPosition(_target->GetTransform()->Position());
        _emoteImage->SetTexture(_target->GetTexture());
    }
    _emoteImage->SetColor(action.Owned ? _ownedColor : _notOwnedColor);
    _findButton->GetSceneObject()->SetActive(!action.Owned);
    _equipButton->GetSceneObject()->SetActive(action.Owned);
    GetSceneObject()->SetActive(true);
    if (_popInSequence) {
        _popInSequence->Restart();
    }
}

/// A cell that has been scrolled away and bound to another emote, or hidden, no longer holds what was chosen.
void EmoteInventorySelectedWidget::OnLateUpdate() {
    if (!_target) {
        return;
    }
    GetTransform()->SetPosition(_target->GetTransform()->Position());
    // A cell can be active and still invisible through a canvas group with zero alpha, so both are
    // checked.
    const bool hidden = !_target->GetSceneObject()->IsActiveInHierarchy() ||
                        CanvasGroup::EffectOn(*_target->GetTransform()).alpha <= 0.0f;
    if (_target->GetTexture() != _emoteImage->GetTexture() || hidden) {
        Hide();
    }
}

void EmoteInventorySelectedWidget::SetPositionForEquip(Vector3 position) {
    // With the target still set, the late update would pull the widget back to its cell during the
    // glide. The id is left alone, because the deck change still needs it.
    _target = nullptr;
    Tweens::Move(GetTransform(), position, _startEquipTweenDuration)->SetEase(Ease::OutSine);
    _equipButton->GetSceneObject()->SetActive(false);
}

void EmoteInventorySelectedWidget::Hide() {
    _target = nullptr;
    _itemId = 0;
    _emoteImage->SetTexture(nullptr);
    GetSceneObject()->SetActive(false);
}

void EmoteInventorySelectedWidget::FindEmote() {
    _dispatch->Dispatch(DEmoteInventorySelectedAction{DEmoteInventorySelectedAction::Type::Find, _itemId});
}

void EmoteInventorySelectedWidget::EquipEmote() {
    _dispatch->Dispatch(
        DEmoteInventorySelectedAction{DEmoteInventorySelectedAction::Type::BeginEquipFlow, _itemId});
}

void EmoteInventorySelectedWidget::Shutdown() {
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    Hide();
    _findButton->Clicked.RemoveAllOf(this);
    _equipButton->Clicked.RemoveAllOf(this);
    KillTween(_popInSequence);
}

}  // namespace Taviolo
