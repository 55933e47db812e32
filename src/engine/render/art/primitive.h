#pragma once

#include "engine/render/mesh.h"

namespace Engine::Art {

class Description;

/// Reads the description of a solid, and gives its mesh, whose triangles are made when they are first needed.
/// A round one comes with coarser copies of itself, for where it is seen small.
Ref<Mesh> MakePrimitive(Description& description);

}  // namespace Engine::Art
