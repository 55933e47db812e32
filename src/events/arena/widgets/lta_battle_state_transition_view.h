#pragma once

#include <optional>

#include "battle/widgets/remote_battle_state_transition_view.h"

namespace Taviolo {

/// The versus screen of an arena battle: both players with hidden spells and no league or hill standing, and
/// on each unit card the sign of the arena's mutator that applies to it.
class LtaBattleStateTransitionView final : public RemoteBattleStateTransitionView {
public:
    struct LtaSerializedFields : RemoteBattleStateTransitionView::SerializedFields {};
    using SerializedFields = LtaSerializedFields;

    /// Null before the template has loaded.
    LtaSerializedFields* LtaFields() const {
        return HasFields() ? &FieldsAs<LtaSerializedFields>() : nullptr;
    }

    /// The match type is always the arena's.
    void Initialize(Serverproto::MatchType matchType, const std::optional<VersusSquad>& local,
                    const std::optional<VersusSquad>& remote) override;
    /// After `Initialize`.
    void SetLtaData(const Serverproto::LimitedTimeArena& arena);
};

}  // namespace Taviolo
