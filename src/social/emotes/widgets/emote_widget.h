#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Engine {
class RawImage;
class Texture;
}  // namespace Engine

namespace Tessark {
class SingleAssetRegistry;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

class EmoteData;

/// An emote began or ended on a widget.
struct DEmoteWidgetAction {
    enum class Type { Played, Stopped };

    Type ActionType{};
    Ref<Object> OwnerIdentifier{};
};

/// Shows an emote's icon and plays its frames, on whichever screen holds one. A load that is overtaken by
/// another item is dropped, so a reused widget never shows a stale emote.
class EmoteWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                    Ref<Object> ownerIdentifier = nullptr);
    void LoadIcon(const Gamedata::InventoryItem* item, Action finished = nullptr);
    void LoadEmote(const Gamedata::InventoryItem* item);
    /// Before the data has come, it plays as soon as it does.
    void Play(bool loop);
    /// Once, with data of the caller's.
    void Play(const Ref<EmoteData>& data);
    void Stop();
    void ResetEmote();
    /// The owner calls it every frame.
    void TickUpdate();
    void UnloadEmote();
    void Shutdown();

    const Ref<RawImage>& Image() const { return _image; }
    bool IsPlaying() const { return _isPlaying; }
    /// The data handed in for one play, else the loaded one.
    const Ref<EmoteData>& Data() const { return _tempData ? _tempData : _data; }
    uint64_t CurrentItemId() const;

private:
    bool IsCurrent(uint64_t itemId) const { return _currentItem && _currentItem->Id() == itemId; }
    void LoadEmoteData(const Gamedata::InventoryItem* item, Action finished);
    void ShowFrame();

    SERIALIZED(Ref<RawImage>, _image);

    bool _isPlaying = false;
    float _playTimeS = 0.0f;
    bool _loop = false;
    bool _playAfterLoad = false;
    Ref<DispatchSystem> _dispatch;
    Ref<SingleAssetRegistry> _emoteDataRegistry;
    Ref<SingleAssetRegistry> _emoteIconRegistry;
    Ref<Object> _ownerIdentifier;
    const Gamedata::InventoryItem* _currentItem = nullptr;
    Ref<EmoteData> _data;
    Ref<EmoteData> _tempData;
    Ref<Texture> _icon;
};

}  // namespace Taviolo
