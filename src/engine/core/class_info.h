#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/type.h"

namespace Engine::Detail {

struct MethodType;
struct ValueType;

/// A member that can be found by name: a field (`valueType`) or a method (`methodType`).
struct MemberInfo {
    std::string_view name;
    const ValueType* valueType = nullptr;
    const MethodType* methodType = nullptr;
    /// From the start of the whole object to the field, or to the class that declares the method.
    ptrdiff_t offset = 0;
    bool isOptional = false;
};

/// One base class, or the class itself, at its place within a whole object.
struct BaseInfo {
    Type type;
    ptrdiff_t offset = 0;
};

/// What is known of one concrete class. Its bases and members are learnt while its first instance is built.
struct ClassInfo {
    const std::type_info* info = nullptr;
    Type type;
    std::vector<BaseInfo> bases;
    std::vector<MemberInfo> members;
    bool isDescribed = false;
    int liveCount = 0;
};

ClassInfo& NewClassInfo(const std::type_info& info);
std::span<ClassInfo* const> AllClasses();

template <class T>
ClassInfo& ClassOf() {
    static ClassInfo& info = NewClassInfo(typeid(T));
    return info;
}

/// Collects the members that declare themselves while an instance of a class not yet described is built.
class ClassRecorder {
public:
    explicit ClassRecorder(ClassInfo& info);
    ~ClassRecorder();
    ClassRecorder(const ClassRecorder&) = delete;
    ClassRecorder& operator=(const ClassRecorder&) = delete;

    /// `owner` is the instance of the class `ownerInfo` that declares the member at `address`.
    static void Note(const std::type_info& ownerInfo, const void* owner, const void* address,
                     MemberInfo member);

    void Finish(const void* instance);

private:
    struct NotedMember {
        Type ownerType;
        const void* owner;
        const void* address;
        MemberInfo member;
    };

    ClassInfo& _info;
    ClassRecorder* _outer;
    std::vector<NotedMember> _noted;
};

}  // namespace Engine::Detail
