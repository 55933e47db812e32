#pragma once

#include <span>

#include "engine/core/ref.h"

namespace Engine {

class Component;
class Transform;

/// What a still of the screen stands in for: while it is held, what moves under these roots by itself
/// (animators, animation players and particles) does not advance, and goes on from where it stood once it is
/// let go, so that nobody pays for motion that nobody sees.
namespace StillObjects {

/// Holds the trees under `roots`, in place of any held before.
void Hold(std::span<const Ref<Transform>> roots);
void Release();
/// Whether the component stands in a held tree.
bool Holds(const Component& component);

}  // namespace StillObjects

}  // namespace Engine
