/*
 * Turns a screen point into a place along a track, and places into a part's anchors, mirrored for
 * reversed directions.
 */
#include "engine/ui/track.h"

namespace Engine {

std::optional<float> Track::PlaceAt(const RectTransform& part, TrackDirection direction,
                                    Vector2 screenPoint) {
    const RectTransform* track = part.ParentRect();
    const std::optional<Vector2> point = track != nullptr ? track->ScreenToLocal(screenPoint) : std::nullopt;
    const Axis axis = AxisOf(direction);
    if (!point || Along(track->Size(), axis) <= 0.0f) {
        return std::nullopt;
    }
    const float place = Along(*point - track->GetRect().Min(), axis) / Along(track->Size(), axis);
    return IsReversed(direction) ? 1.0f - place : place;
}

void Track::Span(RectTransform& part, TrackDirection direction, float from, float to) {
    Vector2 min = part.AnchorMin();
    Vector2 max = part.AnchorMax();
    // Reversed, the two ends trade sides as well, so that min stays below max: from 0.2 to 0.5
    // gives the anchors 0.5 and 0.8.
    Along(min, AxisOf(direction)) = IsReversed(direction) ? 1.0f - to : from;
    Along(max, AxisOf(direction)) = IsReversed(direction) ? 1.0f - from : to;
    part.SetAnchors(min, max);
}

}  // namespace Engine
