#include "engine/ui/canvas_painter.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask.h"

namespace Engine {
namespace {

void PaintRect(const RectTransform& rect, const Matrix4& toCanvas, float alpha, DrawList& list);

void PaintChildren(const Transform& parent, const Matrix4& parentToCanvas, float alpha, DrawList& list) {
    for (size_t index = 0; index < parent.Children().size(); ++index) {
        const Transform& child = *parent.Children()[index];
        if (!child.IsActiveAndEnabled()) {
            continue;
        }
        const Matrix4 toCanvas = parentToCanvas * child.LocalMatrix();
        const auto* rect = dynamic_cast<const RectTransform*>(&child);
        if (rect == nullptr) {
            PaintChildren(child, toCanvas, alpha, list);
        } else if (!rect->Parts().StandsApart()) {
            PaintRect(*rect, toCanvas, alpha, list);
        }
    }
}

void PaintRect(const RectTransform& rect, const Matrix4& toCanvas, float alpha, DrawList& list) {
    const UiParts& parts = rect.Parts();
    if (const CanvasGroup* group = IfEnabled(parts.canvasGroup)) {
        alpha *= group->Alpha();
    }
    if (alpha <= 0.0f) {
        return;
    }

    Graphic* graphic = IfEnabled(parts.graphic);
    const Mask* mask = graphic != nullptr ? IfEnabled(parts.mask) : nullptr;
    if (graphic != nullptr && (mask == nullptr || mask->ShowsMaskGraphic())) {
        const Color tint = graphic->Tint().WithAlpha(graphic->TintAlpha() * alpha);
        Guarded([&] { graphic->Draw(list, toCanvas, tint); });
    }

    const RectMask* rectMask = IfEnabled(parts.rectMask);
    if (rectMask != nullptr) {
        list.PushClip(TransformedBounds(rectMask->ClipRect(), toCanvas));
    }
    if (mask != nullptr) {
        list.PushMask(graphic->CurrentMesh(), toCanvas, graphic->MainTexture());
    }
    PaintChildren(rect, toCanvas, alpha, list);
    if (mask != nullptr) {
        list.PopMask();
    }
    if (rectMask != nullptr) {
        list.PopClip();
    }
}

}  // namespace

void PaintCanvas(const RectTransform& canvasRect, float alpha, DrawList& list) {
    PaintRect(canvasRect, Matrix4::Identity(), alpha, list);
}

}  // namespace Engine
