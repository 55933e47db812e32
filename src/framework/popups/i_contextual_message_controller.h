#pragma once

namespace Tessark {

/// What the framework asks of the game's tips and tutorial pointers.
class IContextualMessageController {
public:
    virtual ~IContextualMessageController() = default;

    virtual bool IsCurrentMessageShowing() const = 0;
};

}  // namespace Tessark
