/*
 * Learns the layout of a class while its first instance is built. The recorder active on the
 * thread gathers what Note receives, and Finish keeps the members whose owner is the object itself
 * or one of its bases, stored as offsets from the object's start. Recorders nest and must end in
 * reverse order.
 */
#include "engine/core/class_info.h"

#include <algorithm>

#include "engine/core/run_time_types.h"

namespace Engine::Detail {

namespace {

thread_local ClassRecorder* s_recorder = nullptr;

std::vector<ClassInfo*>& Classes() {
    static auto* classes = new std::vector<ClassInfo*>;
    return *classes;
}

void CollectBases(const std::type_info& info, const std::byte* address, const std::byte* instance,
                  std::vector<BaseInfo>& bases) {
    // Offsets are measured from the whole object, not from the parent: a base 8 bytes into one at
    // 16 is listed at 24.
    bases.push_back({Type::From(info), address - instance});
    for (const DirectBase& base : DirectBasesOf(info)) {
        CollectBases(*base.info, base.AddressWithin(address), instance, bases);
    }
}

}  // namespace

ClassInfo& NewClassInfo(const std::type_info& info) {
    return *Classes().emplace_back(new ClassInfo{.info = &info, .type = Type::From(info)});
}

std::span<ClassInfo* const> AllClasses() {
    return Classes();
}

ClassRecorder::ClassRecorder(ClassInfo& info) : _info(info), _outer(s_recorder) {
    // A described class sets null, so members built inside it do not reach the outer recorder.
    s_recorder = info.isDescribed ? nullptr : this;
}

ClassRecorder::~ClassRecorder() {
    s_recorder = _outer;
}

void ClassRecorder::Note(const std::type_info& ownerInfo, const void* owner, const void* address,
                         MemberInfo member) {
    if (s_recorder != nullptr) {
        s_recorder->_noted.push_back({Type::From(ownerInfo), owner, address, member});
    }
}

void ClassRecorder::Finish(const void* instance) {
    // Another instance of this class, built inside this one, may have finished first; going on
    // would list everything twice.
    if (_info.isDescribed) {
        return;
    }
    const auto* start = static_cast<const std::byte*>(instance);
    CollectBases(*_info.info, start, start, _info.bases);

    // The members of nested records and of temporaries were noted too; only the class's own and its bases'
    // count.
    for (NotedMember& noted : _noted) {
        // Type and address must both match, since a first field can share its owner's address.
        const bool isOwn = std::ranges::any_of(_info.bases, [&](const BaseInfo& base) {
            return base.type == noted.ownerType && start + base.offset == noted.owner;
        });
        if (isOwn) {
            noted.member.offset = static_cast<const std::byte*>(noted.address) - start;
            _info.members.push_back(noted.member);
        }
    }
    _info.isDescribed = true;
}

}  // namespace Engine::Detail
