#pragma once

#include <cstdint>
#include <map>

#include "framework/tessark.h"

namespace Engine {
class SceneObject;
}

namespace Taviolo {

class EmoteData;
class EmoteWidget;

/// The emote bubble of one player of a battle.
class PlayerEmoteWidget final : public Object {
public:
    PlayerEmoteWidget(uint32_t playerId, Ref<SceneObject> root, Ref<EmoteWidget> widget);

    /// Replaces what the id had; null data is ignored.
    void AddEmoteData(uint64_t emoteId, const Ref<EmoteData>& data);
    /// Nothing for an emote without data.
    void PlayEmote(uint64_t emoteId);
    void TickUpdate();

    const uint32_t PlayerId;

private:
    Ref<SceneObject> _root;
    Ref<EmoteWidget> _widget;
    std::map<uint64_t, Ref<EmoteData>> _emoteData;
};

}  // namespace Taviolo
