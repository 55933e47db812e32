#pragma once

#include "engine/ui/alignment.h"

namespace Engine {

class RectTransform;

/// The room that something asks for on one axis. Flexible is its share of what is left over. A negative
/// value means no opinion.
struct LayoutSizes {
    float Min = -1.0f;
    float Preferred = -1.0f;
    float Flexible = -1.0f;
};

/// Runs layout groups and size fitters. What changed is laid out once, at the end of the frame: all widths,
/// then all heights, each measured from the leaves up and placed from the root down.
namespace Layout {

/// What a rectangle asks for, with nothing negative: its `LayoutElement` holds over its layout group, and
/// that over its graphic. A group answers as of its last input pass.
LayoutSizes SizesOf(const RectTransform& rect, Axis axis);
float PreferredWidth(const RectTransform& rect);
float PreferredHeight(const RectTransform& rect);

/// Whether a parent's layout group places the rectangle: it is active and does not ignore layout.
bool TakesPart(const RectTransform& rect);

/// Has the layout that the rectangle belongs to run at the end of the frame.
void MarkForRebuild(RectTransform& rect);

/// The same after a change of size, unless that very layout caused it.
void MarkResized(RectTransform& rect);

/// Lays the rectangle out now, with the groups and fitters that it holds.
void ForceRebuild(RectTransform& rect);

/// Lays out every group and fitter at or below the rectangle now, inactive ones too.
void RebuildTree(RectTransform& rect);

/// Lays out all that is marked, now.
void RebuildMarked();

}  // namespace Layout

}  // namespace Engine
