#pragma once

#include "engine/core/math.h"

namespace Engine {
class Camera;
}

namespace Engine::Gl {

struct SurfaceProperties;

/// The texture unit that holds the reflection.
inline constexpr int REFLECTION_UNIT = 1;

bool IsReflective(const SurfaceProperties& properties);

/// Renews the probes that ask for it, if any renderer reflects. It changes the current target.
void RenewReflections(const Camera& camera);

/// Binds the picture of the first probe whose box holds the point, and says whether there is one.
bool BindReflectionAt(Vector3 point);

}  // namespace Engine::Gl
