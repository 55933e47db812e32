#pragma once

#include "framework/sequencer/sequencer.h"

namespace Taviolo {

/// One visual of an ability: a sequence that is told its caster, its target and how long it has.
class EffectVisualSequencer final : public Tessark::Sequencer::Sequencer {
public:
    struct DVisualContext {
        /// The engine's name for whatever started the visual.
        uint16_t SourceId = 0;
    };

    /// What a visual plays between: two units, a unit and a point, or two points.
    struct Overrides {
        float Duration = 0.0f;
        Ref<SceneObject> Caster{};
        Ref<SceneObject> Target{};
        Vector3 TargetPos{};
        Vector3 OriginPos{};
        Ref<SceneObject> GroundPlane{};
    };

    void Initialize(const ActionCallback& actionPreInitializeCallback = nullptr) override;
    void Play(const Overrides& overrides, DVisualContext context);
    void ApplyOverrides(const Overrides& overrides);
    /// Advances by the battle's time.
    void TickUpdate();

    DVisualContext Context() const { return _context; }

    /// The ability effect that it shows, for putting it back among the idle ones of its kind.
    uint64_t VisualId() const { return _visualId; }
    void SetVisualId(uint64_t visualId) { _visualId = visualId; }
    /// Whether it may play again once it has finished. One that was cut short, or that played on a unit that
    /// went or changed, may have left its objects as no fresh copy has them.
    bool CanPlayAgain() const { return _canPlayAgain; }
    void ForbidPlayingAgain() { _canPlayAgain = false; }

private:
    /// The place of a slot in `_runtimeBindings` says what it receives.
    enum class Role { Caster, Target, TargetPos, Duration, TimeLeft, GroundPlane, OriginPos };

    struct RuntimeBinding {
        SERIALIZED_OPTIONAL(Ref<Tessark::Sequencer::BindingDefinition>, Definition);
        Tessark::Sequencer::Binding* Binding = nullptr;
    };

    void PlayAction(const Ref<Tessark::Sequencer::ASequenceAction>& action) override;

    template <class T>
    void Write(Role role, T Tessark::Sequencer::Binding::* member, const std::type_identity_t<T>& value);

    SERIALIZED(std::vector<RuntimeBinding>, _runtimeBindings);
    DVisualContext _context;
    uint64_t _visualId = 0;
    bool _canPlayAgain = true;
};

}  // namespace Taviolo
