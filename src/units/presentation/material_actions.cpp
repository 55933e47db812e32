// The sequence actions that override a property of a model's materials. Only templates name them.

#include "framework/sequencer/easing.h"
#include "framework/sequencer/sequence_action.h"
#include "units/presentation/material_property_stack.h"

namespace Taviolo {

using namespace Tessark::Sequencer;
using namespace MaterialPropertyStackExt;

/// Blends a property from the material's own value to another, which it keeps until the exit.
class AMaterialSetAction : public ASequenceAction {
public:
    // Asks the bound field afresh, while the blend runs on the length that InternalPlay stored.
    float Duration() const override { return _durationS.Value(); }

    // Subclasses that bind a value of their own must call this first version too, or the object,
    // property and duration stay unbound.
    void Initialize(const BindingList& bindings) override {
        InitializeFields(bindings, _sceneObject, _property, _durationS);
    }

    // Takes the override off as soon as the object, or a parent of it, is invalidated.
    void InvalidateSceneObject(const Ref<SceneObject>& object) override {
        if (_sceneObject.IsSelfOrChildOf(object)) {
            InternalExit();
        }
    }

protected:
    /// `blend` runs from 0, the material's own value, to 1.
    virtual void Write(const Ref<SceneObject>& object, float blend) = 0;
    virtual void End(const Ref<SceneObject>& object) = 0;

    // Resolved from the property's name at play, so that the ticks need no lookup by name.
    PropertyId _propertyId = 0;
    // Names this action's entry on the object's stack. The first Write fills it in, and it is
    // invalid while the action has nothing to undo.
    int _materialStackId = MaterialPropertyStack::INVALID_STACK_ID;

private:
    void InternalPlay() override {
        _propertyId = Shader::PropertyToId(_property.Value());
        _totalTime = _durationS.Value();
    }

    // The blend comes from the time active, not from adding up deltas: 0.5 s into 2 s gives 0.25
    // before easing. A duration of zero or less goes straight to 1, which also avoids the division
    // by zero.
    void InternalTickUpdate(float) override {
        if (const Ref<SceneObject> object = _sceneObject.Value()) {
            Write(object,
                  _totalTime > 0.0f ? EasingUtil::GetEasedValue01(TimeActive() / _totalTime, _easing) : 1.0f);
        }
    }

    // May run twice, after an invalidation for one: the id is cleared with the first End, so the
    // second call does nothing.
    void InternalExit() override {
        if (_materialStackId != MaterialPropertyStack::INVALID_STACK_ID) {
            End(_sceneObject.Value());
            _materialStackId = MaterialPropertyStack::INVALID_STACK_ID;
        }
    }

    SERIALIZED(BoundString, _property);
    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundFloat, _durationS);
    SERIALIZED(Easing, _easing);
    float _totalTime = 0.0f;
};

class MaterialSetColorAction final : public AMaterialSetAction {
public:
    void Initialize(const BindingList& bindings) override {
        AMaterialSetAction::Initialize(bindings);
        _value.Initialize(bindings);
    }

private:
    // The stack gives the material's own value even while overrides show, so each tick blends from
    // the same start. Blending from the shown value would add up: from 0.2 to 1.0 at a steady 0.5
    // it would give 0.6, then 0.8.
    void Write(const Ref<SceneObject>& object, float blend) override {
        const Color color = Lerp(MaterialStackGetColor(object, _propertyId), _value.Value(), blend);
        MaterialStackSetColor(object, _materialStackId, _propertyId, color);
    }

    void End(const Ref<SceneObject>& object) override {
        MaterialStackEndColor(object, _materialStackId, _propertyId);
    }

    SERIALIZED(BoundColor, _value);
};

class MaterialSetFloatAction final : public AMaterialSetAction {
public:
    void Initialize(const BindingList& bindings) override {
        AMaterialSetAction::Initialize(bindings);
        _value.Initialize(bindings);
    }

private:
    // As with the colour, the start is the first renderer's own value, and the one result goes to
    // all the renderers of the stack.
    void Write(const Ref<SceneObject>& object, float blend) override {
        const float value = Math::Lerp(MaterialStackGetFloat(object, _propertyId), _value.Value(), blend);
        MaterialStackSetFloat(object, _materialStackId, _propertyId, value);
    }

    void End(const Ref<SceneObject>& object) override {
        MaterialStackEndFloat(object, _materialStackId, _propertyId);
    }

    SERIALIZED(BoundFloat, _value);
};

REGISTER_TYPE(MaterialSetColorAction);
REGISTER_TYPE(MaterialSetFloatAction);

}  // namespace Taviolo
