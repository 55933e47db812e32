#pragma once

#include "engine/ui/rect_transform.h"

namespace Engine {

/// What sliders and scroll bars share. A part, such as a handle, moves within its parent, the track, along
/// which places run from 0 to 1 in the control's direction.
namespace Track {

/// The place on the part's track that lies under a point of the screen; it may be beyond the ends.
std::optional<float> PlaceAt(const RectTransform& part, TrackDirection direction, Vector2 screenPoint);

/// Anchors the part between two places.
void Span(RectTransform& part, TrackDirection direction, float from, float to);

}  // namespace Track

}  // namespace Engine
