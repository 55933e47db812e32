#pragma once

// All of the engine's geometry. The world is left-handed: x points right, y up and z forward.

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/matrix4.h"
#include "engine/core/quaternion.h"
#include "engine/core/ray.h"
#include "engine/core/rect.h"
#include "engine/core/scalar.h"
#include "engine/core/vector.h"
