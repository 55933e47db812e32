#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/key.h"
#include "framework/tessark.h"

namespace Tessark {
class DispatchSystem;
}

namespace Tessark::Vossel {

/// Tells the tool of every letter key that goes down, also while a text field has the keyboard, so that the
/// lists jump as one types.
class KeyboardInputHandler final : public Component {
public:
    struct MonitorKey {
        Key Key = Key::None;
        std::string Character;
    };

    const std::vector<MonitorKey>& Keys() const { return _keys; }

private:
    void OnStart() override;
    void OnUpdate() override;

    std::vector<MonitorKey> _keys;
    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Tessark::Vossel
