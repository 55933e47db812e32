#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace Engine::Detail {

/// A direct base class, as the compiler's run-time type information records it.
struct DirectBase {
    const std::type_info* info = nullptr;
    /// From the derived class to the base; for a virtual base, where the virtual table holds that distance.
    ptrdiff_t offset = 0;
    bool isVirtual = false;

    const std::byte* AddressWithin(const std::byte* derived) const;
};

std::vector<DirectBase> DirectBasesOf(const std::type_info& info);

}  // namespace Engine::Detail
