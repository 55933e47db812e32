#pragma once

namespace Engine {

class DrawList;
class RectTransform;

/// Adds all that the canvas on this rectangle shows to a list, in the rectangle's own space.
void PaintCanvas(const RectTransform& canvasRect, float alpha, DrawList& list);

}  // namespace Engine
