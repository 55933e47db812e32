#pragma once

#include "engine/render/mesh.h"

namespace Engine::Art {

class Description;

/// Reads the description of a solid, and gives what builds its triangles.
Mesh::Builder ParsePrimitive(Description& description);

}  // namespace Engine::Art
