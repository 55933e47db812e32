#include "engine/ui/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask.h"

namespace Engine {
namespace {

/// The matrix without its translation, which a group's offset carries.
Matrix4 WithoutTranslation(const Matrix4& matrix) {
    Matrix4 linear = matrix;
    linear.Columns[3] = {0, 0, 0, 1};
    return linear;
}

/// What a group carries of its object's scale, so that the object grows and shrinks with the same vertices:
/// its own scale, where that is alike across and up.
float GroupScaleOf(const Transform& node) {
    const Vector3 scale = node.LocalScale();
    return scale.x == scale.y && scale.x > 0.0f && std::isfinite(scale.x) ? scale.x : 1.0f;
}

/// Of the object above one that is painted: what its vertices are given in, and the scale of the group of
/// the list that it draws in.
struct Parent {
    Matrix4 toGroup;
    float scale = 1.0f;
};

/// What a group's vertices are given in: its object's place in the group above, without the offset and the
/// scale that its own group carries. Built from the object's own place rather than by dividing the scale out,
/// so that the vertices come out the same, bit for bit, at any scale.
Matrix4 ToGroupOf(const Transform& node, const Parent& parent, float ownScale) {
    const Vector3 own = node.LocalScale();
    const Vector3 rest = ownScale == 1.0f ? own : Vector3{1.0f, 1.0f, own.z / ownScale};
    return WithoutTranslation(parent.toGroup *
                              Matrix4::Trs(node.LocalPosition(), node.LocalRotation(), rest));
}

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

    /// `toGroup` is `toCanvas` less the offset and the scale of the group that the list is in; the parent is
    /// none for the canvas itself.
    void PaintNode(const Transform& node, const Matrix4& toCanvas, const Matrix4& toGroup, float alpha,
                   const Parent* parent = nullptr) {
        const std::optional<size_t> index = Note(node, toCanvas, toGroup, alpha);
        if (!index) {
            return;
        }
        const uint32_t group = _list.CurrentGroup();
        const float groupAlpha = _groupAlpha;
        if (const auto* rect = dynamic_cast<const RectTransform*>(&node)) {
            PaintRect(*rect, *index, alpha, parent);
        } else {
            PaintChildren(node, *index, alpha);
        }
        _list.EnterGroup(group);
        _groupAlpha = groupAlpha;
        Close(*index);
    }

    /// Whether the patch met the same objects as the painting did.
    bool IsFaithful() const { return _isFaithful; }

private:
    void PaintChildren(const Transform& parent, size_t index, float alpha) {
        const Matrix4 parentToCanvas = _records[index].toCanvas;
        const Matrix4 parentToGroup = _records[index].toGroup;
        const bool isInGroup = _list.CurrentGroup() != 0;
        const Parent above{parentToGroup, _list.GroupScales()[_list.CurrentGroup()]};
        for (size_t child = 0; child < parent.Children().size(); ++child) {
            const Transform& node = *parent.Children()[child];
            if (!_isShowingAll && !node.IsActiveAndEnabled()) {
                continue;
            }
            const auto* rect = dynamic_cast<const RectTransform*>(&node);
            if (rect == nullptr || !rect->Parts().StandsApart()) {
                const Matrix4 local = node.LocalMatrix();
                const Matrix4 toCanvas = parentToCanvas * local;
                PaintNode(node, toCanvas, isInGroup ? parentToGroup * local : toCanvas, alpha, &above);
            }
        }
    }

    void PaintRect(const RectTransform& rect, size_t index, float alpha, const Parent* parent) {
        const UiParts& parts = rect.Parts();
        bool isFadedOut = false;
        if (const CanvasGroup* group = Shown(parts.canvasGroup)) {
            const float groupAlpha = _isShowingAll ? 1.0f : group->Alpha();
            if (OpenGroup(index, groupAlpha, parent)) {
                isFadedOut = groupAlpha <= 0.0f;
            } else {
                alpha *= groupAlpha;
            }
        }
        if (alpha <= 0.0f) {
            return;
        }
        // A group that is faded out keeps its vertices, so that those after it keep their places in the list
        // and it shows again with nothing sent; it goes to no batch, so that it costs the drawing nothing. A
        // clip of no size culls all that it holds.
        if (isFadedOut) {
            _list.PushClip({});
        }
        PaintOwnAndChildren(rect, index, alpha);
        if (isFadedOut) {
            _list.PopClip();
        }
    }

    void PaintOwnAndChildren(const RectTransform& rect, size_t index, float alpha) {
        const UiParts& parts = rect.Parts();
        const Matrix4 toGroup = _records[index].toGroup;

        Graphic* graphic = Shown(parts.graphic);
        const Mask* mask = graphic != nullptr ? Shown(parts.mask) : nullptr;
        if (graphic != nullptr && (mask == nullptr || mask->ShowsMaskGraphic())) {
            const float tintAlpha = _isShowingAll ? 1.0f : graphic->TintAlpha() * alpha;
            const Color tint = graphic->Tint().WithAlpha(tintAlpha);
            Guarded([&] { graphic->Draw(_list, toGroup, tint); });
        }

        const RectMask* rectMask = Shown(parts.rectMask);
        if (rectMask != nullptr) {
            _list.PushClip(TransformedBounds(rectMask->ClipRect(), toGroup));
        }
        if (mask != nullptr) {
            _list.PushMask(graphic->CurrentMesh(), toGroup, graphic->MainTexture());
        }
        PaintChildren(rect, index, alpha);
        if (mask != nullptr) {
            _list.PopMask();
        }
        if (rectMask != nullptr) {
            _list.PopClip();
        }
    }

    // An object's group stands where the object does, scaled as the object and the group above it are (the
    // canvas's own scale is none of the canvas's), and a patch moves and scales the group that the painting
    // opened.
    bool OpenGroup(size_t index, float alpha, const Parent* parent) {
        PaintRecord& record = _records[index];
        const Vector3 offset = record.toCanvas.Position();
        const float ownScale = parent != nullptr ? GroupScaleOf(*record.transform) : 1.0f;
        const float scale = parent != nullptr ? parent->scale * ownScale : 1.0f;
        if (_cursor) {
            if (!record.opensGroup) {
                return false;
            }
            _list.MoveGroup(record.group, offset, scale);
            _list.EnterGroup(record.group);
        } else {
            const uint32_t group = _list.AddGroup(offset, _groupAlpha * alpha, scale);
            if (group == 0) {
                return false;
            }
            record.group = group;
            record.opensGroup = true;
            _groupAlpha *= alpha;
        }
        record.toGroup = scale != 1.0f ? ToGroupOf(*record.transform, *parent, ownScale)
                                       : WithoutTranslation(record.toCanvas);
        return true;
    }

    template <class Part>
    Part* Shown(const Weak<Part>& part) const {
        return _isShowingAll ? part.Get() : IfEnabled(part);
    }

    // In a patch the records are there already, and must be met in the same order.
    std::optional<size_t> Note(const Transform& node, const Matrix4& toCanvas, const Matrix4& toGroup,
                               float alpha) {
        const PaintRecord fresh{.transform = &node,
                                .toCanvas = toCanvas,
                                .toGroup = toGroup,
                                .group = _list.CurrentGroup(),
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
        _records[index].toGroup = toGroup;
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
    /// What the groups that the list is in fade it to.
    float _groupAlpha = 1.0f;
    bool _isFaithful = true;
    bool _isShowingAll = false;
};

bool Repaint(DrawList& list, std::vector<PaintRecord>& records, size_t index, const Parent& parent,
             const Matrix4& toCanvas, const Matrix4& toGroup) {
    const PaintRecord record = records[index];
    Painter painter(list, records, index);
    list.BeginPatch(record.firstCommand);
    list.EnterGroup(record.group);
    painter.PaintNode(*record.transform, toCanvas, toGroup, record.alpha, &parent);
    list.EnterGroup(0);
    return list.EndPatch(record.endCommand) && painter.IsFaithful();
}

// Follows the numbers that changed down to the objects whose place in the canvas changed.
bool RepaintMovesBelow(DrawList& list, std::vector<PaintRecord>& records, size_t parent, bool& hasMoved) {
    for (size_t child = parent + 1; child < records[parent].end; child = records[child].end) {
        const Transform& transform = *records[child].transform;
        if (transform.TreeVersion() == records[child].treeVersion) {
            continue;
        }
        const Matrix4 local = transform.LocalMatrix();
        const Matrix4 toCanvas = records[parent].toCanvas * local;
        if (toCanvas == records[child].toCanvas) {
            if (!RepaintMovesBelow(list, records, child, hasMoved)) {
                return false;
            }
            continue;
        }
        const Matrix4 toGroup = records[parent].group != 0 ? records[parent].toGroup * local : toCanvas;
        const Parent above{records[parent].toGroup, list.GroupScales()[records[parent].group]};
        if (!Repaint(list, records, child, above, toCanvas, toGroup)) {
            return false;
        }
        hasMoved = true;
    }
    records[parent].treeVersion = records[parent].transform->TreeVersion();
    return true;
}

}  // namespace

void PaintCanvas(const RectTransform& canvasRect, float alpha, DrawList& list,
                 std::vector<PaintRecord>& records) {
    Painter(list, records).PaintNode(canvasRect, Matrix4::Identity(), Matrix4::Identity(), alpha);
}

DrawRoom RoomToPaint(const RectTransform& rect) {
    DrawList list;
    std::vector<PaintRecord> records;
    Painter::ShowingAll(list, records).PaintNode(rect, Matrix4::Identity(), Matrix4::Identity(), 1.0f);
    DrawRoom room = list.Held();
    room.objects = records.size();
    // Any group may be faded out, which puts what it paints in a clip of no size: two commands more.
    room.commands += 2 * static_cast<size_t>(std::ranges::count_if(records, &PaintRecord::opensGroup));
    return room;
}

bool RepaintMoves(DrawList& list, std::vector<PaintRecord>& records) {
    bool hasMoved = false;
    if (records.empty() || !RepaintMovesBelow(list, records, 0, hasMoved)) {
        return false;
    }
    if (hasMoved) {
        list.Rebatch();
    }
    return true;
}

}  // namespace Engine
