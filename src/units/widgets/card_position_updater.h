#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Cuts a card's model off at the card: hands its material a plane through the card, facing the card's
/// forward direction, every frame.
class CardPositionUpdater final : public Component {
private:
    void OnStart() override;
    void OnUpdate() override;

    SERIALIZED(Ref<Transform>, card);

    Ref<Material> _material;
};

}  // namespace Taviolo
