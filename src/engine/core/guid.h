#pragma once

#include <string>

namespace Engine {

/// A random GUID in the 36-character lower-case form. It may serve as an identity, so it comes from the
/// system's secure generator and no seed repeats it.
std::string NewGuid();

}  // namespace Engine
