#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/any.h"
#include "engine/scene/component.h"
#include "framework/badges/badging_source.h"
#include "framework/tessark.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Tessark {

/// The marker that tells the player that something waits behind a button. It is counted while it is
/// registered with the `ABadgingController`; a context narrows what is counted to one id, slot or record.
class Badge final : public Component {
public:
    static constexpr uint64_t INVALID_CONTENT_ID = 0;
    static constexpr int INVALID_CONTEXT_INDEX = -1;

    Event<Ref<Badge>> ContextChanged;

    int Count() const { return _count; }
    void SetCount(int count);

    uint64_t ContextContentId() const { return _contextContentId; }
    int ContextIndex() const { return _contextIndex; }
    const Any& ContextObject() const { return _contextObject; }

    /// Each replaces the whole context.
    void SetContext(uint64_t contentId, int index);
    void SetContextContentId(uint64_t contentId);
    void SetContextObject(Any object);

    /// True when the badge has any of the flags.
    bool HasSource(BadgingSource source) const { return (_source & source) != BadgingSource::None; }
    bool HasSource(BadgingSource2 source) const { return (_source2 & source) != BadgingSource2::None; }

private:
    void OnEnable() override;
    void OnDestroy() override;
    void ResetContext();
    void UpdateImage();

    SERIALIZED_OPTIONAL(Ref<Image>, _image);
    SERIALIZED(BadgingSource, _source);
    SERIALIZED(BadgingSource2, _source2);
    /// The looks for a count of 1, 2 and so on; the last one serves all larger counts.
    SERIALIZED_OPTIONAL(std::vector<Ref<Sprite>>, _badgeSprites);

    int _count = 0;
    uint64_t _contextContentId = INVALID_CONTENT_ID;
    int _contextIndex = INVALID_CONTEXT_INDEX;
    Any _contextObject;
};

}  // namespace Tessark
