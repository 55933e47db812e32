#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/lists.h"
#include "engine/di/container.h"
#include "framework/util/archetype_copies.h"

namespace Tessark {

/// Hands out copies of a component that stands in a view, and keeps those that are out in the order taken.
/// `TArchetype` implements `IComponentArchetypePooledItem`.
///
///     _cards = New<ComponentArchetypePool<Card>>(&Scope(), Fields().CardArchetype, HAND_SIZE);
template <class TArchetype>
class ComponentArchetypePool final : public Object {
public:
    ComponentArchetypePool(const Ref<Container>& diContainer, const Ref<TArchetype>& archetype,
                           int initialSize, PoolGrowth growth = PoolGrowth::OneAtATime)
        : _pool(diContainer, archetype, initialSize, growth) {
        _activePoolItems.reserve(static_cast<size_t>(std::max(initialSize, 0)));
    }

    Ref<TArchetype> Spawn() { return _activePoolItems.emplace_back(Cast<TArchetype>(_pool.Take())); }

    /// Throws for an item that is not out.
    void Despawn(Ref<TArchetype> item) {
        if (!Lists::Remove(_activePoolItems, item)) {
            throw std::logic_error("Tried to return an item that the pool has not handed out");
        }
        _pool.Return(item);
    }

    void DespawnAtIndex(int index) {
        if (IsValidIndex(_activePoolItems, index)) {
            Despawn(_activePoolItems[index]);
        }
    }

    void DespawnAllActiveItems() {
        for (int index = NumActive() - 1; index >= 0; --index) {
            DespawnAtIndex(index);
        }
    }

    /// 0 is the oldest.
    Ref<TArchetype> GetActiveItem(int index) const { return At(_activePoolItems, index); }
    const std::vector<Ref<TArchetype>>& ActiveItems() const { return _activePoolItems; }
    int NumActive() const { return static_cast<int>(_activePoolItems.size()); }
    int NumInactive() const { return _pool.NumInactive(); }

    /// Shuts every copy down and destroys it. The archetype stays.
    void Destroy() {
        DespawnAllActiveItems();
        _pool.Destroy();
    }

private:
    ArchetypeCopies _pool;
    std::vector<Ref<TArchetype>> _activePoolItems;
};

}  // namespace Tessark
