#pragma once

#include <string>
#include <vector>

namespace Taviolo {

/// The fields of every registered class that a template or an asset names but cannot write, as
/// "Class.field.inner": a value that is neither a number, a text, a reference, a list nor a record of such,
/// and has no reader of its own. A struct nested in its owner reads as such when the owner asks a trait of it
/// (as `std::optional<Nested>` does) before the struct is complete.
std::vector<std::string> UnwritableFields();

}  // namespace Taviolo
