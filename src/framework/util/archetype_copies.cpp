#include "framework/util/archetype_copies.h"

#include <algorithm>
#include <stdexcept>

#include "engine/di/container.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Tessark {
namespace {

IComponentArchetypePooledItem& Pooled(const Ref<Component>& item) {
    return dynamic_cast<IComponentArchetypePooledItem&>(*item);
}

}  // namespace

ArchetypeCopies::ArchetypeCopies(Ref<Container> diContainer, Ref<Component> archetype, int initialSize,
                                 PoolGrowth growth)
    : _diContainer(std::move(diContainer)), _archetype(std::move(archetype)), _growth(growth) {
    Grow(initialSize);
}

Ref<Component> ArchetypeCopies::Take() {
    // A copy destroyed with the view around it, while it waited, is gone for good: a new one takes its turn.
    std::erase_if(_inactive, [](const Ref<Component>& item) { return !item; });
    if (_inactive.empty() && _growth != PoolGrowth::Disabled) {
        Grow(_growth == PoolGrowth::Double ? std::max(_size, 1) : 1);
    }
    if (_inactive.empty()) {
        throw std::logic_error("The pool is empty and cannot grow");
    }
    const Ref<Component> item = std::move(_inactive.back());
    _inactive.pop_back();
    item->GetSceneObject()->SetActive(true);
    Pooled(item).Reinitialize();
    return item;
}

void ArchetypeCopies::Return(const Ref<Component>& item) {
    if (item) {
        item->GetSceneObject()->SetActive(false);
        _inactive.push_back(item);
    }
}

void ArchetypeCopies::Destroy() {
    _archetype = nullptr;
    for (const Ref<Component>& item : std::exchange(_inactive, {})) {
        if (item) {
            Pooled(item).Shutdown();
            item->GetSceneObject()->Destroy();
        }
    }
}

void ArchetypeCopies::Grow(int count) {
    for (int made = 0; made < count && _archetype; ++made) {
        // Below those made earlier, so that copies are handed out in the order in which they stand.
        _inactive.insert(_inactive.begin(), Create());
        ++_size;
    }
}

Ref<Component> ArchetypeCopies::Create() const {
    const Ref<Transform> place = _archetype->GetTransform();
    const Ref<Component> copy = Clone(_archetype, place->Parent(), _diContainer.Get());
    copy->GetTransform()->SetSiblingIndex(place->SiblingIndex());
    // A hidden archetype's copy wakes here, so that it is whole when it is initialized.
    copy->GetSceneObject()->SetActive(true);
    Pooled(copy).Initialize();
    copy->GetSceneObject()->SetActive(false);
    return copy;
}

}  // namespace Tessark
