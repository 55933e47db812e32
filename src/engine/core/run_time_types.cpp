/*
 * Lists a class's direct bases, and finds them within an object, from the Itanium C++ ABI's type
 * information.
 */
#include "engine/core/run_time_types.h"

#include <cxxabi.h>

namespace Engine::Detail {

const std::byte* DirectBase::AddressWithin(const std::byte* derived) const {
    if (!isVirtual) {
        return derived + offset;
    }
    // A virtual base's distance depends on the most derived class, so it is read from the object's
    // own virtual table.
    const std::byte* virtualTable = *reinterpret_cast<const std::byte* const*>(derived);
    return derived + *reinterpret_cast<const ptrdiff_t*>(virtualTable + offset);
}

std::vector<DirectBase> DirectBasesOf(const std::type_info& info) {
    // This kind has one non-virtual base at offset zero, so the defaults fit.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&info)) {
        return {{.info = single->__base_type}};
    }
    std::vector<DirectBase> bases;
    if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&info)) {
        const abi::__base_class_type_info* base = multiple->__base_info;
        for (unsigned count = 0; count < multiple->__base_count; ++count, ++base) {
            bases.push_back({base->__base_type, base->__offset(), base->__is_virtual_p()});
        }
    }
    return bases;
}

}  // namespace Engine::Detail
