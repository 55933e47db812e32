/*
 * Draws the badge from its count and announces each change of context through ContextChanged. The
 * controller listens to that event and answers with a new SetCount.
 */
#include "framework/badges/badge.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Tessark {

REGISTER_TYPE(Badge);

void Badge::SetCount(int count) {
    _count = std::max(count, 0);
    UpdateImage();
}

void Badge::SetContext(uint64_t contentId, int index) {
    // Without this, an object from an earlier SetContextObject would stay beside the new id and
    // index.
    ResetContext();
    _contextContentId = contentId;
    _contextIndex = index;
    ContextChanged(this);
}

void Badge::SetContextContentId(uint64_t contentId) {
    SetContext(contentId, INVALID_CONTEXT_INDEX);
}

void Badge::SetContextObject(Any object) {
    ResetContext();
    _contextObject = std::move(object);
    ContextChanged(this);
}

void Badge::OnEnable() {
    UpdateImage();
}

void Badge::OnDestroy() {
    ContextChanged.Clear();
    ResetContext();
}

void Badge::ResetContext() {
    _contextContentId = INVALID_CONTENT_ID;
    _contextIndex = INVALID_CONTEXT_INDEX;
    _contextObject = nullptr;
}

void Badge::UpdateImage() {
    if (!_image) {
        _image = GetSceneObject()->GetOrAddComponent<Image>();
    }
    _image->SetEnabled(_count > 0);
    if (_count > 0 && !_badgeSprites.empty()) {
        // With three sprites, a count of 2 picks index 1 and a count of 7 picks index 2.
        _image->SetSprite(_badgeSprites[std::min<size_t>(_count, _badgeSprites.size()) - 1]);
    }
}

}  // namespace Tessark
