#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// Shows the battle's scripted messages.
class BattleMessageController final : public Object {
public:
    void Initialize(Action finished);
    void TickUpdate();
    void Shutdown();
    bool IsMessageShowing() const { return _isMessageShowing; }

private:
    bool _isMessageShowing = false;
};

}  // namespace Taviolo
