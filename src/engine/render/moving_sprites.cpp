/*
 * Keeps the sprites' slots and one range that spans all changed ones, which TakeChanged reports
 * and resets. Changes to slots also raise the revision. The shared readied list holds plain
 * pointers, so the destructor takes its object off it, or the list would lead to freed memory.
 */
#include "engine/render/moving_sprites.h"

#include <algorithm>

#include "engine/core/app_static.h"

namespace Engine {
namespace {

AppStatic<std::vector<MovingSprites*>> s_readied;

}  // namespace

MovingSprites::~MovingSprites() {
    std::erase(*s_readied, this);
}

void MovingSprites::MakeReady() {
    if (!_gpu && std::ranges::find(*s_readied, this) == s_readied->end()) {
        s_readied->push_back(this);
    }
}

void MovingSprites::TakeReadied(std::vector<MovingSprites*>& into) {
    into.clear();
    std::swap(into, *s_readied);
}

void MovingSprites::Resize(size_t slots) {
    if (slots == _starts.size()) {
        return;
    }
    _starts.resize(slots);
    // Shrinking to 6 slots with 10 in use leaves 6; growing leaves the count alone.
    _slotsInUse = std::min(_slotsInUse, slots);
    _changedFrom = 0;
    _changedTo = slots;
    ++_revision;
}

void MovingSprites::Set(size_t slot, const Start& start) {
    _starts.at(slot) = start;
    _slotsInUse = std::max(_slotsInUse, slot + 1);
    MarkChanged(slot);
}

void MovingSprites::Hide(size_t slot) {
    // The slot still counts as in use, and its other values stay.
    _starts.at(slot).lifetimeS = 0;
    MarkChanged(slot);
}

void MovingSprites::MarkChanged(size_t slot) {
    ++_revision;
    // An empty range is replaced, not widened, or its start at 0 would draw in every slot before
    // this one.
    if (_changedFrom >= _changedTo) {
        _changedFrom = slot;
        _changedTo = slot + 1;
        return;
    }
    // Changes to slots 3 and 9 give the range 3 to 10, with the untouched slots between them.
    _changedFrom = std::min(_changedFrom, slot);
    _changedTo = std::max(_changedTo, slot + 1);
}

std::pair<size_t, size_t> MovingSprites::TakeChanged() {
    const std::pair changed{_changedFrom, std::max(_changedFrom, _changedTo)};
    _changedFrom = 0;
    _changedTo = 0;
    return changed;
}

}  // namespace Engine
