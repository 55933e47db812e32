#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// The icon of a battle mutator: a downloaded one, or the built-in sign when the mutator names none.
class LtaBattleMutatorIcon final : public Component {
public:
    using ArenaMutators = std::vector<Message<Serverproto::LimitedTimeArenaBattleMutator>>;
    using BattleMutators = std::vector<Message<Serverproto::BattleMutator>>;

    /// Before any `SetData`.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    /// The mutator of one unit; neither icon when no mutator names the unit.
    void SetData(const Serverproto::LimitedTimeArena& arena, uint64_t unitDefinitionId);
    /// The first mutator that has an icon.
    void SetData(const Serverproto::LimitedTimeArena& arena);
    void SetData(const ArenaMutators& arenaMutators);
    void SetData(const BattleMutators& battleMutators);

private:
    template <class TMutators>
    void SetFirstIcon(const TMutators& mutators);
    void SetIcon(std::string_view dataIcon);

    SERIALIZED(Ref<RawImage>, _dataIcon);
    SERIALIZED(Ref<Image>, _defaultIcon);
    Ref<SingleAssetRegistry> _dataIconAssetRegistry;
};

}  // namespace Taviolo
