#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/serialized.h"

namespace Engine {

enum class ValueKind { Scalar, Reference, List, Record };

struct Field;

/// A view of one value whose type is only known at run time: a field, a list element or a whole record. It
/// points into its holder, and is good for as long as a plain reference to the value would be.
class Value {
public:
    Value(const Detail::ValueType& type, void* address) : _type(&type), _address(address) {}

    template <class T>
    static Value Of(T& value) {
        return Value(*Detail::ValueTypeOf<T>(), &value);
    }

    ValueKind Kind() const;
    /// The value's type; for a reference, the class that it must point to.
    Type GetType() const { return _type->type(); }

    /// The value itself when it is exactly a `T` (and no reference), otherwise null.
    template <class T>
    T* As() const {
        return Kind() != ValueKind::Reference && GetType() == TypeOf<T>() ? static_cast<T*>(_address)
                                                                          : nullptr;
    }

    /// Scalars, and records that have a `ParseValue`, can be read from a text.
    bool CanParse() const { return _type->parse != nullptr; }
    bool Parse(std::string_view text) const;

    /// Takes over `source`, a value of the same type. References keep pointing to the same objects.
    void CopyFrom(const Value& source) const;

    Object* GetReference() const;
    /// False, changing nothing, when `target` is not of the class that the reference asks for.
    bool SetReference(Object* target) const;

    size_t Size() const;
    void Resize(size_t size) const;
    Value Element(size_t index) const;
    Value Append() const;

    /// A record's fields in declaration order, inherited ones first.
    std::vector<Field> Fields() const;
    std::optional<Field> FindField(std::string_view name) const;

    /// Visits every reference in this value, at any depth.
    void ForEachReference(const std::function<void(const Value&)>& visit) const;

private:
    const Detail::ValueType* _type;
    void* _address;
};

struct Field {
    std::string_view name;
    Value value;
    bool isOptional = false;
};

/// An object's serialized fields in declaration order, inherited ones first.
std::vector<Field> FieldsOf(Object& object);
std::optional<Field> FindField(Object& object, std::string_view name);

/// A method marked `CALLABLE_BY_NAME`, bound to its object.
class Method {
public:
    Method(const Detail::MethodType& type, void* self) : _type(&type), _self(self) {}

    bool HasArgument() const { return _type->argumentType != nullptr; }
    /// The argument's type (for a reference, the class that it points to); none without an argument.
    Type ArgumentType() const;

    /// Calls the method. If it takes an argument, `fillArgument` gets to change that from its default first.
    void Call(const std::function<void(const Value&)>& fillArgument = {}) const;

private:
    const Detail::MethodType* _type;
    void* _self;
};

std::optional<Method> FindMethod(Object& object, std::string_view name);

}  // namespace Engine
