/*
 * Lets code that knows a type only at run time read, write and walk values, fields and methods. A
 * lookup adds a recorded member's offset to its instance's address and pairs the result with a
 * table of functions for the type; later operations call through that table. Since the table
 * leaves null whatever a type lacks, the kind or the pointer itself is checked before use. Values
 * and fields point into the instance and own nothing.
 */
#include "engine/core/reflection.h"

#include <algorithm>

namespace Engine {

namespace {

using Detail::ClassInfo;
using Detail::MemberInfo;

Field FieldAt(const MemberInfo& member, void* instance) {
    return {member.name, Value(*member.valueType, static_cast<std::byte*>(instance) + member.offset),
            member.isOptional};
}

std::vector<Field> FieldsIn(const ClassInfo& info, void* instance) {
    std::vector<Field> fields;
    // Methods are counted here too, so this is an upper bound.
    fields.reserve(info.members.size());
    for (const MemberInfo& member : info.members) {
        // Members without a value type are methods, and make no field.
        if (member.valueType != nullptr) {
            fields.push_back(FieldAt(member, instance));
        }
    }
    return fields;
}

/// Searches from the back, so that a class's own member hides an inherited one of the same name.
const MemberInfo* FindMember(const ClassInfo& info, std::string_view name) {
    const auto found = std::find_if(info.members.rbegin(), info.members.rend(),
                                    [name](const MemberInfo& member) { return member.name == name; });
    return found != info.members.rend() ? &*found : nullptr;
}

std::optional<Field> FindFieldIn(const ClassInfo& info, void* instance, std::string_view name) {
    const MemberInfo* member = FindMember(info, name);
    // The search is not resumed: a method hides an inherited field of the same name, and the
    // result is then empty.
    if (member == nullptr || member->valueType == nullptr) {
        return std::nullopt;
    }
    return FieldAt(*member, instance);
}

void RequireKind(const Value& value, ValueKind kind) {
    if (value.Kind() != kind) {
        throw std::logic_error("A " + value.GetType().Name() + " is no " + EnumToString(kind));
    }
}

// Keeps only a reference to the function, so it must not outlive the call that it is made for.
class ArgumentFiller final : public Detail::ArgumentSource {
public:
    explicit ArgumentFiller(const std::function<void(const Value&)>& fill) : _fill(fill) {}

    void Fill(const Detail::ValueType& type, void* argument) const override {
        // Calling an empty `std::function` throws, so without one the argument keeps its default.
        if (_fill) {
            _fill(Value(type, argument));
        }
    }

private:
    const std::function<void(const Value&)>& _fill;
};

}  // namespace

ValueKind Value::Kind() const {
    if (_type->isOwningHandle || _type->isObservingHandle) {
        return ValueKind::Reference;
    }
    if (_type->elementType != nullptr) {
        return ValueKind::List;
    }
    // Every default-constructible class but `std::string` gets a `record` function. One that can
    // be parsed and has no recorded members, such as a `std::optional<float>`, counts as a scalar.
    const bool isRecord = _type->record != nullptr && (!CanParse() || !_type->record().members.empty());
    return isRecord ? ValueKind::Record : ValueKind::Scalar;
}

bool Value::Parse(std::string_view text) const {
    return CanParse() && _type->parse(text, _address);
}

void Value::CopyFrom(const Value& source) const {
    if (GetType() != source.GetType()) {
        throw std::logic_error("Cannot copy a " + source.GetType().Name() + " to a " + GetType().Name());
    }
    // A reference's type is the class that it points to, so a `Ref` and a `Weak` to one class pass
    // the check above. Going through the object builds whichever handle this value holds.
    if (Kind() == ValueKind::Reference) {
        SetReference(source.GetReference());
    } else if (Kind() == ValueKind::List) {
        // Lists have no `copy` function and are copied by element. Resizing first makes the
        // lengths equal: two elements copied over five leave two.
        Resize(source.Size());
        for (size_t index = 0; index < source.Size(); ++index) {
            Element(index).CopyFrom(source.Element(index));
        }
    } else if (_type->copy != nullptr) {
        _type->copy(_address, source._address);
    }
}

Object* Value::GetReference() const {
    RequireKind(*this, ValueKind::Reference);
    return static_cast<const Detail::Handle*>(_address)->GetObject();
}

bool Value::SetReference(Object* target) const {
    RequireKind(*this, ValueKind::Reference);
    // Asks for the target's address as the wanted class. Null with a target means the wrong class,
    // while a null target goes on and empties the handle.
    void* pointer = target != nullptr ? target->As(GetType()) : nullptr;
    if (target != nullptr && pointer == nullptr) {
        return false;
    }
    if (_type->isOwningHandle) {
        *static_cast<Detail::OwningHandle*>(_address) = {Detail::LifetimeOf(target), pointer};
    } else {
        *static_cast<Detail::ObservingHandle*>(_address) = {Detail::LifetimeOf(target), pointer};
    }
    return true;
}

size_t Value::Size() const {
    RequireKind(*this, ValueKind::List);
    return _type->size(_address);
}

void Value::Resize(size_t size) const {
    RequireKind(*this, ValueKind::List);
    _type->resize(_address, size);
}

Value Value::Element(size_t index) const {
    if (index >= Size()) {
        ThrowOutOfRange(static_cast<int64_t>(index), Size());
    }
    return Value(*_type->elementType(), _type->element(_address, index));
}

Value Value::Append() const {
    const size_t index = Size();
    // Growing may move the elements, so values taken from `Element` before this may no longer
    // point into the list.
    Resize(index + 1);
    return Element(index);
}

std::vector<Field> Value::Fields() const {
    return _type->record != nullptr ? FieldsIn(_type->record(), _address) : std::vector<Field>();
}

std::optional<Field> Value::FindField(std::string_view name) const {
    return _type->record != nullptr ? FindFieldIn(_type->record(), _address, name) : std::nullopt;
}

// Goes down through elements and fields but stops at each reference. The objects pointed to are
// not entered, so a cycle among them cannot make this endless.
void Value::ForEachReference(const std::function<void(const Value&)>& visit) const {
    switch (Kind()) {
        case ValueKind::Reference:
            visit(*this);
            break;
        case ValueKind::List:
            for (size_t index = 0; index < Size(); ++index) {
                Element(index).ForEachReference(visit);
            }
            break;
        case ValueKind::Record:
            for (const Field& field : Fields()) {
                field.value.ForEachReference(visit);
            }
            break;
        case ValueKind::Scalar:
            break;
    }
}

std::vector<Field> FieldsOf(Object& object) {
    // The cast to `void*` gives the start of the most derived object, to which the offsets are
    // added. `&object` may lie further in.
    return FieldsIn(object.GetClassInfo(), dynamic_cast<void*>(&object));
}

std::optional<Field> FindField(Object& object, std::string_view name) {
    return FindFieldIn(object.GetClassInfo(), dynamic_cast<void*>(&object), name);
}

Type Method::ArgumentType() const {
    return HasArgument() ? _type->argumentType()->type() : Type();
}

void Method::Call(const std::function<void(const Value&)>& fillArgument) const {
    _type->call(_self, ArgumentFiller(fillArgument));
}

std::optional<Method> FindMethod(Object& object, std::string_view name) {
    const MemberInfo* member = FindMember(object.GetClassInfo(), name);
    if (member == nullptr || member->methodType == nullptr) {
        return std::nullopt;
    }
    // A method's mark records its owner as the address, so the offset leads to the part of the
    // object that declares the method. `call` casts `self` back to that very class.
    return Method(*member->methodType,
                  static_cast<std::byte*>(dynamic_cast<void*>(&object)) + member->offset);
}

}  // namespace Engine
