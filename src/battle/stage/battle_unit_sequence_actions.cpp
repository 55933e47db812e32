// The sequence actions that reach into the battle's units. Only templates name them. Outside a battle, and
// for an object that is no unit's model, they do nothing.

#include "battle/stage/battle_units_controller.h"
#include "framework/sequencer/sequence_action.h"

namespace Taviolo {

using namespace Tessark::Sequencer;

namespace {

// The look-up covers the units still on the stage, not those already dying or fleeing. It matches
// a polymorphed unit by either of its models.
Ref<BattleUnit> UnitOf(const BoundSceneObject& model, const InjectOptional<BattleUnitsController>& units) {
    return units ? units->GetUnitFromSceneObject(model.Value()) : nullptr;
}

}  // namespace

/// Hides a unit until the exit.
class HideUnitAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override { InitializeFields(bindings, _unitGo); }

    void InvalidateSceneObject(const Ref<SceneObject>& object) override {
        // The handle is dropped without a Show, so the exit leaves alone a unit whose model, or a
        // parent of it, is going away.
        if (_unitGo.IsSelfOrChildOf(object)) {
            _hidden = {};
        }
    }

private:
    void InternalPlay() override {
        if (const Ref<BattleUnit> unit = UnitOf(_unitGo, _unitsController)) {
            // A hide of higher priority may refuse this one. The handle is then empty and the exit
            // does nothing.
            _hidden = unit->Hide(BattleUnit::SINGLE_HIDE_PRIORITY);
        }
    }

    void InternalExit() override { _hidden.Show(); }

    SERIALIZED(BoundSceneObject, _unitGo);
    InjectOptional<BattleUnitsController> _unitsController{this};
    DHiddenUnit _hidden;
};

/// Hides a unit's team until the exit.
class HideTeamAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override {
        InitializeFields(bindings, _sourceUnitGo, _hideSourceUnit);
    }

    void InvalidateSceneObject(const Ref<SceneObject>& object) override {
        // Units are matched by the model they show now. Their handles go without a Show, and the
        // rest of the team is still shown at the exit.
        std::erase_if(_hiddenUnits, [&](const DHiddenUnit& hidden) {
            return hidden.Unit && hidden.Unit->GetSceneObject() == object;
        });
    }

private:
    void InternalPlay() override {
        const Ref<BattleUnit> source = UnitOf(_sourceUnitGo, _unitsController);
        // This also covers a missing controller: UnitOf gives null then, so the loop below can use
        // _unitsController without a test.
        if (!source) {
            return;
        }
        for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
            // With a source on team 1 and _hideSourceUnit false, every other unit of team 1 is
            // hidden and the source stays in view.
            if (unit->TeamId() == source->TeamId() && (unit != source || _hideSourceUnit.Value())) {
                // A refused hide is stored as an empty handle, which does nothing at the exit.
                _hiddenUnits.push_back(unit->Hide(BattleUnit::TEAM_HIDE_PRIORITY));
            }
        }
    }

    void InternalExit() override {
        for (DHiddenUnit& hidden : _hiddenUnits) {
            hidden.Show();
        }
        // The list is emptied so that another play does not add to old handles.
        _hiddenUnits.clear();
    }

    SERIALIZED(BoundSceneObject, _sourceUnitGo);
    SERIALIZED(BoundBool, _hideSourceUnit);
    InjectOptional<BattleUnitsController> _unitsController{this};
    std::vector<DHiddenUnit> _hiddenUnits;
};

/// Gives a unit another model.
class PolymorphAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override {
        InitializeFields(bindings, _target, _polymorphUnitTemplate);
    }

private:
    // There is no exit step, so the disguise outlasts this action until PolymorphEnd is called or
    // another Polymorph replaces it.
    void InternalPlay() override {
        const Ref<BattleUnit> unit = UnitOf(_target, _unitsController);
        // Polymorph with a null template would still end the present disguise, so a missing
        // template has to stop here.
        if (unit && _polymorphUnitTemplate.RawValue()) {
            unit->Polymorph(_polymorphUnitTemplate.RawValue());
        }
    }

    SERIALIZED(BoundSceneObject, _target);
    SERIALIZED(BoundSceneObject, _polymorphUnitTemplate);
    InjectOptional<BattleUnitsController> _unitsController{this};
};

/// Gives the caster a copy of the target's model.
class PolymorphIntoTargetAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override { InitializeFields(bindings, _target, _caster); }

private:
    void InternalPlay() override {
        const Ref<BattleUnit> caster = UnitOf(_caster, _unitsController);
        // Only the caster has to be a unit on the stage. The target is used as a plain object to
        // copy, so it is not looked up.
        if (caster && _target.Value()) {
            caster->Polymorph(_target.Value());
        }
    }

    SERIALIZED(BoundSceneObject, _target);
    SERIALIZED(BoundSceneObject, _caster);
    InjectOptional<BattleUnitsController> _unitsController{this};
};

/// Gives a unit its own model back.
class PolymorphEndAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override { InitializeFields(bindings, _target); }

private:
    void InternalPlay() override {
        // The unit is found by its own model as well as by the disguise, so a binding made before
        // the polymorph still works. A unit without a disguise is left as it is.
        if (const Ref<BattleUnit> unit = UnitOf(_target, _unitsController)) {
            unit->PolymorphEnd();
        }
    }

    SERIALIZED(BoundSceneObject, _target);
    InjectOptional<BattleUnitsController> _unitsController{this};
};

/// Pins a unit's model to where the engine has the unit.
class UnitTeleportToRealPosAction final : public ATickableSequenceAction {
public:
    void Initialize(const BindingList& bindings) override { InitializeFields(bindings, _unitSceneObject); }

private:
    void InternalPlay() override {
        if (const Ref<BattleUnit> unit = UnitOf(_unitSceneObject, _unitsController)) {
            unit->TeleportToSimPos();
        }
    }

    // The unit is looked up again on each tick, so one that leaves the stage meanwhile is simply
    // no longer moved.
    void InternalTickUpdate(float) override { InternalPlay(); }

    SERIALIZED(BoundSceneObject, _unitSceneObject);
    InjectOptional<BattleUnitsController> _unitsController{this};
};

// No code here creates these actions; templates name them, so a new action needs its registration
// too.
REGISTER_TYPE(HideUnitAction);
REGISTER_TYPE(HideTeamAction);
REGISTER_TYPE(PolymorphAction);
REGISTER_TYPE(PolymorphIntoTargetAction);
REGISTER_TYPE(PolymorphEndAction);
REGISTER_TYPE(UnitTeleportToRealPosAction);

}  // namespace Taviolo
