#pragma once

#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/vector.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Tessark {
class LocalizationManager;
class SingleAssetRegistry;
namespace UI {
class Label;
class TimerLabel;
class WidgetDependencyContainer;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;

/// What the tiles of the store's offers, the small ones and the large featured one, have alike.
class StoreTileUtil final {
public:
    /// The localized text of `key` on the label, whose `root` (or the label itself) hides when there is none.
    static void SetTextOrHide(LocalizationManager& lm, const Ref<Label>& label, const std::string& key,
                              const Ref<SceneObject>& root);
    /// Replaces `instance` with a new instance of the asset `assetId`, none for an empty id, which `loaded`
    /// receives, still null when it cannot be loaded.
    static void LoadInstance(const Ref<SingleAssetRegistry>& registry, Ref<SceneObject>& instance,
                             const std::string& assetId, Callback<void(const Ref<SceneObject>&)> loaded);
    /// The promotion or spell material of an offer that holds exactly one.
    static std::optional<uint64_t> OnlyMaterial(const Serverproto::StoreItem& item,
                                                const GamedataDomainController& gamedataDc);
};

/// The countdown of a store tile to the end of its offer, and the sticker that takes the countdown's place
/// while it is hidden.
class StoreTileCountdown final : public Object {
public:
    StoreTileCountdown(const Ref<Label>& timerLabel, Ref<RectTransform> timerRoot,
                       Ref<RectTransform> stickerRoot, const Ref<WidgetDependencyContainer>& dependencies);

    /// Counts down to `expiry`, or hides for an offer that never ends.
    void SetExpiry(std::optional<DateTime> expiry);
    /// Hides it whatever the offer's end.
    void Stop();
    void TickUpdate();
    /// Whether the offer has ended.
    bool HasRunOut() const;
    void PlaceSticker();

private:
    void UpdateVisibility();

    Ref<TimerLabel> _label;
    Ref<RectTransform> _timerRoot;
    Ref<RectTransform> _stickerRoot;
    /// Where the template puts the sticker, beside the countdown: the template authors that place once,
    /// rather than in a second field that could disagree with it.
    Vector2 _stickerPositionWithTimer;
    std::optional<DateTime> _expiry;
    bool _hasTimer = false;
};

}  // namespace Taviolo
