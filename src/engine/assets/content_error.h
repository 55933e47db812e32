#pragma once

#include <stdexcept>

namespace Engine {

/// A bundle or a content file is damaged or wrong. The text says where, down to the line of a template.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
