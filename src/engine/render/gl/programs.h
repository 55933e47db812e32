#pragma once

#include "engine/render/gl/gl_program.h"

namespace Engine::Gl {

enum class ProgramKind { Canvas, Sky, Lit, Unit, Outline, Unlit, Grid };

/// Built on first use. All of them put out colours with the alpha multiplied in.
Program& ProgramOf(ProgramKind kind);

}  // namespace Engine::Gl
