#pragma once

#include <cstdint>

#include "engine/core/vector.h"
#include "framework/tessark.h"

namespace Engine {
class Texture;
}

namespace Taviolo {

class PackOpeningCardWidget;

/// What the reveal's view asks of its controller.
struct DPackOpeningViewAction {
    enum class Type { Continue, ExitFinished, BuyAgain, OpenAdChest };

    Type ActionType{};
    /// The currency chosen on the buy button; 0 for the default.
    uint64_t CostItemId = 0;
};

struct DPackOpeningCardAction {
    enum class Type { RevealBegan, RevealFinished };

    Type ActionType{};
    Ref<PackOpeningCardWidget> CardWidget{};
};

/// A turned card whose item counts up in the top bar.
struct DPackOpeningHudItemFlyupAction {
    uint64_t ItemId = 0;
    int64_t ItemCount = 0;
    Ref<Texture> ItemTexture{};
    Vector3 SourceScreenPos{};
};

/// A turned card whose shards fly to its progress bar.
struct DPackOpeningPromoMaterialFlyupAction {
    int64_t ItemCount = 0;
    Ref<Texture> ItemTexture{};
    Vector3 SourceScreenPos{};
    Vector3 TargetPos{};
};

}  // namespace Taviolo
