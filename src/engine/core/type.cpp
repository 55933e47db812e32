#include "engine/core/type.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run_time_types.h"

namespace Engine {

struct Detail::TypeEntry {
    std::string name;
    std::string fullName;
    /// Null while the class has only been seen forward-declared.
    const std::type_info* info = nullptr;
    Type::Factory factory = nullptr;
    /// The direct bases, found once the class is known, for `DerivesFrom`, which templates and lookups of
    /// components ask all the time: a class's bases never change.
    std::once_flag basesFound;
    std::vector<Detail::TypeEntry*> bases;
};

namespace {

struct TypeRegistry {
    std::mutex mutex;
    /// By mangled name, which a class shares with its forward declarations.
    std::map<std::string, Detail::TypeEntry, std::less<>> entries;
    std::multimap<std::string, Type, std::less<>> creatableByShortName;
};

TypeRegistry& Registry() {
    // Never destroyed: static objects use types while the process exits.
    static auto* registry = new TypeRegistry;
    return *registry;
}

std::string Demangle(const char* mangled) {
    const std::unique_ptr<char, decltype(&std::free)> text(
        abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), &std::free);
    return text ? text.get() : mangled;
}

std::string_view ShortNameOf(std::string_view fullName) {
    const size_t scopeEnd = fullName.substr(0, fullName.find('<')).rfind("::");
    return scopeEnd == std::string_view::npos ? fullName : fullName.substr(scopeEnd + 2);
}

Detail::TypeEntry* EntryFor(const char* mangled, const std::type_info* info) {
    TypeRegistry& registry = Registry();
    const std::scoped_lock lock(registry.mutex);
    // Looked up by the name as it stands: a type that is known already, as a handler's interface is once the
    // handler has registered, is found without a copy of its name, in whatever frame it is first named.
    auto position = registry.entries.find(std::string_view(mangled));
    if (position == registry.entries.end()) {
        position = registry.entries.try_emplace(mangled).first;
        Detail::TypeEntry& entry = position->second;
        entry.fullName = Demangle(mangled);
        entry.name = ShortNameOf(entry.fullName);
    }
    Detail::TypeEntry& entry = position->second;
    if (entry.info == nullptr) {
        entry.info = info;
    }
    return &entry;
}

/// The entries of the direct bases of a class that is known.
const std::vector<Detail::TypeEntry*>& BasesOf(Detail::TypeEntry& entry) {
    std::call_once(entry.basesFound, [&entry] {
        for (const Detail::DirectBase& direct : Detail::DirectBasesOf(*entry.info)) {
            entry.bases.push_back(EntryFor(direct.info->name(), direct.info));
        }
    });
    return entry.bases;
}

/// Never destroyed, as the registry is not.
const std::string& NoName() {
    static const std::string& name = *new std::string("null");
    return name;
}

}  // namespace

Type Type::From(const std::type_info& info) {
    return Type(EntryFor(info.name(), &info));
}

Type Type::FromPointer(const std::type_info& pointerInfo) {
    return Type(
        EntryFor(static_cast<const abi::__pointer_type_info&>(pointerInfo).__pointee->name(), nullptr));
}

std::vector<Type> Type::FindAll(std::string_view name) {
    const std::string scopedName = "::" + std::string(name);
    std::vector<Type> types;
    const auto [first, last] = Registry().creatableByShortName.equal_range(ShortNameOf(name));
    for (auto candidate = first; candidate != last; ++candidate) {
        const std::string& fullName = candidate->second.FullName();
        if (fullName == name || fullName.ends_with(scopedName)) {
            types.push_back(candidate->second);
        }
    }
    return types;
}

Type Type::Find(std::string_view name) {
    const std::vector<Type> types = FindAll(name);
    return types.size() == 1 ? types.front() : Type();
}

std::vector<Type> Type::Registered() {
    std::vector<Type> types;
    for (const auto& [name, type] : Registry().creatableByShortName) {
        types.push_back(type);
    }
    std::ranges::stable_sort(types, {}, &Type::FullName);
    return types;
}

const std::string& Type::Name() const {
    return _entry != nullptr ? _entry->name : NoName();
}

const std::string& Type::FullName() const {
    return _entry != nullptr ? _entry->fullName : NoName();
}

bool Type::DerivesFrom(Type base) const {
    if (_entry == nullptr || _entry->info == nullptr || *this == base) {
        return _entry != nullptr && *this == base;
    }
    return std::ranges::any_of(BasesOf(*_entry),
                               [base](Detail::TypeEntry* direct) { return Type(direct).DerivesFrom(base); });
}

bool Type::CanCreate() const {
    return _entry != nullptr && _entry->factory != nullptr;
}

Ref<Object> Type::Create(Container* scope) const {
    if (!CanCreate()) {
        throw std::logic_error("Cannot create a " + FullName() + ": the class has no REGISTER_TYPE");
    }
    return _entry->factory(scope);
}

void Type::SetFactory(Factory factory) const {
    if (std::exchange(Require(_entry).factory, factory) == nullptr) {
        Registry().creatableByShortName.emplace(Name(), *this);
    }
}

}  // namespace Engine
