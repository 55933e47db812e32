/*
 * Fills a small menu with buttons, sizes it to them, places it beside an entry and plays its
 * reveal. The order matters: ConfigureButtons sets the height that SetPosition needs to keep the
 * menu within its bounds, and the arrow is set last, once the menu has stopped moving. Buttons
 * come from pools laid out in the asset, where an inactive button is a free one.
 */
#include "app/kit/action_popup/generic_action_popup_view.h"

#include "engine/core/lists.h"
#include "framework/controls/button_confirmation.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

namespace {

constexpr float REVEAL_START_SCALE = 0.5f;

Rect WorldRectOf(const RectTransform& rect) {
    return TransformedBounds(rect.GetRect(), rect.LocalToWorld());
}

}  // namespace

REGISTER_VIEW(GenericActionPopupView);

// Meant for one call per loaded view: buttons taken stay taken, and click handlers are added to
// those already there.
void GenericActionPopupView::ConfigureButtons(const std::vector<DGenericActionPopupButtonConfig>& configs) {
    const Ref<ColumnLayout>& column = Fields().LayoutGroup;
    float totalHeight = column->GetPadding().Total(Axis::Vertical);
    float gap = 0.0f;
    for (const DGenericActionPopupButtonConfig& config : configs) {
        const Ref<LabelButton> button = GetButtonInstance(config.Type);
        button->GetLabel()->SetText(_lm->Localize(config.LocalizationKey));
        button->Clicked.Add(config.ClickAction);
        button->Clicked.Add({this, &GenericActionPopupView::ClosePopupView});
        // Set both ways, so the asset's own setting does not matter. A button without this
        // component acts on the first tap, whatever the config says.
        if (const Ref<ButtonConfirmation> confirmation = button->GetComponent<ButtonConfirmation>()) {
            confirmation->SetEnabled(config.RequireConfirmation);
        }
        // The first button adds no spacing, as the exchange hands back the old gap. With a padding
        // of 20, a spacing of 10 and three buttons of 50, the height is 20 + 50 + 60 + 60 = 190.
        totalHeight +=
            std::exchange(gap, column->Spacing()) + button->GetComponent<RectTransform>()->Height();
    }
    Fields().PopupTransform->SetHeight(totalHeight);
    column->GetComponent<RectTransform>()->SetHeight(totalHeight);
}

void GenericActionPopupView::SetPosition(const RectTransform& popper,
                                         GenericActionPopupViewDirection direction,
                                         const Ref<RectTransform>& bounds) {
    const Ref<RectTransform>& popup = Fields().PopupTransform;
    const bool isToRight = direction == GenericActionPopupViewDirection::ToRight;
    // Pivots are fractions of the popup's width, so half the arrow's width is turned into one. An
    // arrow of 40 on a popup of 400 gives 0.05: a pivot of -0.05 leaves 20 units between the
    // entry's right edge and the menu, and 1.05 does the same on the left.
    const float standOff = Fields().PopupArrowTransform->Width() / 2.0f / popup->Width();
    const Rect entry = WorldRectOf(popper);
    popup->SetPivot({isToRight ? -standOff : 1.0f + standOff, 0.5f});
    popup->SetPosition({isToRight ? entry.x + entry.width : entry.x, entry.Center().y, 0.0f});

    // Only a rectangle with its pivot in the middle can be restricted.
    const Vector2 pivot = popup->Pivot();
    // The step from the popup's middle to its pivot. Taking it off keeps the popup in place while
    // the pivot is centred, and adding it back afterwards keeps the shift made by the restriction.
    const Vector3 fromCenter = popup->Position() - Vector3(WorldRectOf(*popup).Center());
    popup->SetPivot({0.5f, 0.5f});
    popup->SetPosition(popup->Position() - fromCenter);
    EngineUtil::RestrictToRectTransformBounds(
        popup, bounds ? bounds : Fields().MainCanvas->GetComponent<RectTransform>());
    popup->SetPivot(pivot);
    popup->SetPosition(popup->Position() + fromCenter);

    // Uses the entry's height, not the popup's, since the restriction may have moved the menu up
    // or down.
    PointArrowAt(entry.Center().y, isToRight);
}

void GenericActionPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    const SerializedFields& fields = Fields();
    const Ref<RectTransform>& popup = fields.PopupTransform;
    _revealSequence = Tweens::Sequence(this)->Reusable();
    // The step without duration puts the start scale into the sequence itself, so every Restart
    // begins from it.
    _revealSequence->Append(Tweens::ScaleX(popup, REVEAL_START_SCALE, 0.0f))
        ->Append(Tweens::ScaleX(popup, 1.0f, fields.RevealTweenDuration)->SetEase(fields.RevealTweenEase))
        ->Append(
            Tweens::PunchScale(popup, {fields.PunchTweenMagnitude, 0.0f, 0.0f}, fields.PunchTweenDuration));
    for (const auto* pool :
         {&fields.StandardButtonPool, &fields.ActionButtonPool, &fields.NegativeButtonPool}) {
        for (const Ref<LabelButton>& button : *pool) {
            button->GetSceneObject()->SetActive(false);
        }
    }
}

void GenericActionPopupView::ViewHidden() {
    if (_revealSequence->IsPlaying()) {
        _revealSequence->Rewind();
    }
}

Ref<LabelButton> GenericActionPopupView::GetButtonInstance(DGenericActionPopupButtonConfig::ButtonType type) {
    switch (type) {
        case DGenericActionPopupButtonConfig::ButtonType::Action:
            return TakeButton(Fields().ActionButtonPool, Fields().ActionButtonTemplate);
        case DGenericActionPopupButtonConfig::ButtonType::Negative:
            return TakeButton(Fields().NegativeButtonPool, Fields().NegativeButtonTemplate);
        default:
            return TakeButton(Fields().StandardButtonPool, Fields().StandardButtonTemplate);
    }
}

// The object's own active flag marks a button as taken, whether or not the popup around it is
// visible. Clones do not join the pool.
Ref<LabelButton> GenericActionPopupView::TakeButton(const std::vector<Ref<LabelButton>>& pool,
                                                    const Ref<LabelButton>& archetype) {
    Ref<LabelButton> button = Lists::FindOrDefault(
        pool, [](const Ref<LabelButton>& pooled) { return !pooled->GetSceneObject()->IsActiveSelf(); });
    if (!button) {
        button = Clone(archetype, Fields().LayoutGroup->GetTransform());
    }
    button->GetSceneObject()->SetActive(true);
    return button;
}

// The height becomes a fraction of the safe zone: a zone from 100 to 300 and an entry at 150 give
// 0.25. The offset is then zeroed so that the arrow sits right on its anchor.
void GenericActionPopupView::PointArrowAt(float worldY, bool isOnLeftEdge) {
    const Rect safeZone = WorldRectOf(*Fields().PopupArrowSafeZoneTransform);
    const Vector2 anchor{isOnLeftEdge ? 0.0f : 1.0f,
                         Math::InverseLerp(safeZone.y, safeZone.y + safeZone.height, worldY)};
    Fields().PopupArrowTransform->SetAnchors(anchor, anchor);
    Fields().PopupArrowTransform->SetAnchoredPosition({});
}

}  // namespace Taviolo
