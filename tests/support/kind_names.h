#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Taviolo {

/// One kind of a driver's enumeration and the name that its test cases carry.
template <class Kind>
struct KindName {
    Kind What{};
    std::string_view Name;
};

/// The name that `names` gives `kind`, or `otherwise` for a kind that it leaves out: a table, so that each
/// name is written once and a case's name can be read back into its kind.
template <class Kind, size_t N>
constexpr std::string_view NameIn(const std::array<KindName<Kind>, N>& names, Kind kind,
                                  std::string_view otherwise) {
    for (const KindName<Kind>& each : names) {
        if (each.What == kind) {
            return each.Name;
        }
    }
    return otherwise;
}

/// The kind that `names` calls `name`; none for a name that it does not hold.
template <class Kind, size_t N>
constexpr std::optional<Kind> KindNamed(const std::array<KindName<Kind>, N>& names, std::string_view name) {
    for (const KindName<Kind>& each : names) {
        if (each.Name == name) {
            return each.What;
        }
    }
    return std::nullopt;
}

}  // namespace Taviolo
