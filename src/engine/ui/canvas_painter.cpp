#include "engine/ui/canvas_painter.h"

#include <optional>

#include "engine/render/draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask.h"

namespace Engine {
namespace {

/// Walks a tree, or in a patch the part of it that moved, in drawing order.
class Painter {
public:
    Painter(DrawList& list, std::vector<PaintRecord>& records, std::optional<size_t> patchFrom = std::nullopt)
        : _list(list), _records(records), _cursor(patchFrom) {}

    /// Paints what is hidden too, and all of it opaque.
    static Painter ShowingAll(DrawList& list, std::vector<PaintRecord>& records) {
        Painter painter(list, records);
        painter._isShowingAll = true;
        return painter;
    }

    void PaintNode(const Transform& node, const Matrix4& toCanvas, float alpha) {
        const std::optional<size_t> index = Note(node, toCanvas, alpha);
        if (!index) {
            return;
        }
        if (const auto* rect = dynamic_cast<const RectTransform*>(&node)) {
            PaintRect(*rect, toCanvas, alpha);
        } else {
            PaintChildren(node, toCanvas, alpha);
        }
        Close(*index);
    }

    /// Whether the patch met the same objects as the painting did.
    bool IsFaithful() const { return _isFaithful; }

private:
    void PaintChildren(const Transform& parent, const Matrix4& parentToCanvas, float alpha) {
        for (size_t index = 0; index < parent.Children().size(); ++index) {
            const Transform& child = *parent.Children()[index];
            if (!_isShowingAll && !child.IsActiveAndEnabled()) {
                continue;
            }
            const auto* rect = dynamic_cast<const RectTransform*>(&child);
            if (rect == nullptr || !rect->Parts().StandsApart()) {
                PaintNode(child, parentToCanvas * child.LocalMatrix(), alpha);
            }
        }
    }

    void PaintRect(const RectTransform& rect, const Matrix4& toCanvas, float alpha) {
        const UiParts& parts = rect.Parts();
        if (const CanvasGroup* group = Shown(parts.canvasGroup)) {
            alpha *= _isShowingAll ? 1.0f : group->Alpha();
        }
        if (alpha <= 0.0f) {
            return;
        }

        Graphic* graphic = Shown(parts.graphic);
        const Mask* mask = graphic != nullptr ? Shown(parts.mask) : nullptr;
        if (graphic != nullptr && (mask == nullptr || mask->ShowsMaskGraphic())) {
            const float tintAlpha = _isShowingAll ? 1.0f : graphic->TintAlpha() * alpha;
            const Color tint = graphic->Tint().WithAlpha(tintAlpha);
            Guarded([&] { graphic->Draw(_list, toCanvas, tint); });
        }

        const RectMask* rectMask = Shown(parts.rectMask);
        if (rectMask != nullptr) {
            _list.PushClip(TransformedBounds(rectMask->ClipRect(), toCanvas));
        }
        if (mask != nullptr) {
            _list.PushMask(graphic->CurrentMesh(), toCanvas, graphic->MainTexture());
        }
        PaintChildren(rect, toCanvas, alpha);
        if (mask != nullptr) {
            _list.PopMask();
        }
        if (rectMask != nullptr) {
            _list.PopClip();
        }
    }

    template <class Part>
    Part* Shown(const Weak<Part>& part) const {
        return _isShowingAll ? part.Get() : IfEnabled(part);
    }

    // In a patch the records are there already, and must be met in the same order.
    std::optional<size_t> Note(const Transform& node, const Matrix4& toCanvas, float alpha) {
        const PaintRecord fresh{.transform = &node,
                                .toCanvas = toCanvas,
                                .alpha = alpha,
                                .treeVersion = node.TreeVersion(),
                                .firstCommand = _list.CommandCount()};
        if (!_cursor) {
            _records.push_back(fresh);
            return _records.size() - 1;
        }
        if (!_isFaithful || *_cursor >= _records.size() || _records[*_cursor].transform != &node) {
            _isFaithful = false;
            return std::nullopt;
        }
        const size_t index = (*_cursor)++;
        _records[index].toCanvas = toCanvas;
        _records[index].treeVersion = fresh.treeVersion;
        return index;
    }

    void Close(size_t index) {
        if (_cursor) {
            _isFaithful = _isFaithful && _records[index].end == *_cursor;
        } else {
            _records[index].end = _records.size();
            _records[index].endCommand = _list.CommandCount();
        }
    }

    DrawList& _list;
    std::vector<PaintRecord>& _records;
    std::optional<size_t> _cursor;
    bool _isFaithful = true;
    bool _isShowingAll = false;
};

bool Repaint(DrawList& list, std::vector<PaintRecord>& records, size_t index, const Matrix4& toCanvas) {
    const PaintRecord record = records[index];
    Painter painter(list, records, index);
    list.BeginPatch(record.firstCommand);
    painter.PaintNode(*record.transform, toCanvas, record.alpha);
    return list.EndPatch(record.endCommand) && painter.IsFaithful();
}

// Follows the numbers that changed down to the objects whose place in the canvas changed.
bool RepaintMovesBelow(DrawList& list, std::vector<PaintRecord>& records, size_t parent, bool& hasMoved) {
    for (size_t child = parent + 1; child < records[parent].end; child = records[child].end) {
        const Transform& transform = *records[child].transform;
        if (transform.TreeVersion() == records[child].treeVersion) {
            continue;
        }
        const Matrix4 toCanvas = records[parent].toCanvas * transform.LocalMatrix();
        if (toCanvas == records[child].toCanvas) {
            if (!RepaintMovesBelow(list, records, child, hasMoved)) {
                return false;
            }
        } else if (!Repaint(list, records, child, toCanvas)) {
            return false;
        } else {
            hasMoved = true;
        }
    }
    records[parent].treeVersion = records[parent].transform->TreeVersion();
    return true;
}

}  // namespace

void PaintCanvas(const RectTransform& canvasRect, float alpha, DrawList& list,
                 std::vector<PaintRecord>& records) {
    Painter(list, records).PaintNode(canvasRect, Matrix4::Identity(), alpha);
}

DrawRoom RoomToPaint(const RectTransform& rect) {
    DrawList list;
    std::vector<PaintRecord> records;
    Painter::ShowingAll(list, records).PaintNode(rect, Matrix4::Identity(), 1.0f);
    DrawRoom room = list.Held();
    room.objects = records.size();
    return room;
}

bool RepaintMoves(DrawList& list, std::vector<PaintRecord>& records) {
    bool hasMoved = false;
    if (records.empty() || !RepaintMovesBelow(list, records, 0, hasMoved)) {
        return false;
    }
    return !hasMoved || list.Rebatch();
}

}  // namespace Engine
