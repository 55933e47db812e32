#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/matrix4.h"

namespace Engine {

class DrawList;
struct DrawRoom;
class RectTransform;
class Transform;

/// What a canvas drew of one object, so that it can draw again only what has moved.
struct PaintRecord {
    const Transform* transform = nullptr;
    Matrix4 toCanvas;
    /// What its vertices are given in: `toCanvas` less the offset and the scale of its group, which the
    /// drawing adds.
    Matrix4 toGroup;
    /// The group of the list that it draws in, its own when it opens one; 0 for none.
    uint32_t group = 0;
    bool opensGroup = false;
    /// The alpha of the canvas groups above that are not groups of the list, which its vertices carry.
    float alpha = 1.0f;
    std::uint64_t treeVersion = 0;
    /// The records of the objects below are the following ones, up to `end`.
    size_t end = 0;
    /// The commands of the list that the object and those below it gave.
    size_t firstCommand = 0;
    size_t endCommand = 0;
};

/// Adds all that the canvas on this rectangle shows to a list, in the rectangle's own space, and records
/// what it drew of each object. An object with a canvas group is a group of the list, while the list has room
/// for one: its alpha, its place and its own scale go to the drawing rather than into the vertices, so that
/// one which only fades is painted again with the same vertices, and one which only moves or grows is patched
/// with the same vertices. One that is faded out keeps its vertices but goes to no batch, so that it costs
/// the drawing nothing and shows again with nothing sent.
void PaintCanvas(const RectTransform& canvasRect, float alpha, DrawList& list,
                 std::vector<PaintRecord>& records);

/// What painting the rectangle and all below it takes of a list, as if every object and group were shown and
/// wholly opaque: an object that is hidden now takes its room too. For a canvas to make room at load for what
/// it may show later.
DrawRoom RoomToPaint(const RectTransform& rect);

/// Draws again what has moved since the canvas was painted, when nothing else has changed in its tree. False
/// when that was not enough; the list must then be painted anew.
[[nodiscard]] bool RepaintMoves(DrawList& list, std::vector<PaintRecord>& records);

}  // namespace Engine
