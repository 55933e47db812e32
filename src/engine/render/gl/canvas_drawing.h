#pragma once

#include "engine/core/math.h"

namespace Engine {
class DrawList;
}

namespace Engine::Gl {

/// Draws a canvas into the current target. It can be hidden by what is in the depth buffer, and hides
/// nothing.
void DrawCanvas(const DrawList& list, const Matrix4& toClip, bool testsDepth);

}  // namespace Engine::Gl
