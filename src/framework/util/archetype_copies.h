#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Tessark {

/// What a pooled component is told. Its class needs a `REGISTER_TYPE`, to be cloned.
class IComponentArchetypePooledItem {
public:
    virtual ~IComponentArchetypePooledItem() = default;

    /// Once, after it has been made, and once before it is destroyed with the pool.
    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;

    /// Whenever it is handed out.
    virtual void Reinitialize() = 0;
};

/// What a pool does when it has run empty.
enum class PoolGrowth { OneAtATime, Double, Disabled };

/// The hidden copies behind a `ComponentArchetypePool`. They stand before the archetype, in the order made.
class ArchetypeCopies {
public:
    ArchetypeCopies(Ref<Container> diContainer, Ref<Component> archetype, int initialSize, PoolGrowth growth);

    /// Shows a copy. Throws when there is none and no more can be made.
    Ref<Component> Take();
    void Return(const Ref<Component>& item);
    int NumInactive() const { return static_cast<int>(_inactive.size()); }

    /// Destroys the copies that have been returned, and makes no more.
    void Destroy();

private:
    void Grow(int count);
    Ref<Component> Create() const;

    Ref<Container> _diContainer;
    Ref<Component> _archetype;
    PoolGrowth _growth;
    int _size = 0;
    std::vector<Ref<Component>> _inactive;
};

}  // namespace Tessark
