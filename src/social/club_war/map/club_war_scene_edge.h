#pragma once

#include <string>

#include "engine/animation/line_renderer.h"
#include "engine/core/vector.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// The line between two nodes of the war map, drawn one way while the player's territory joins both ends to
/// its home base and another way until then.
class ClubWarSceneEdge final : public Component {
public:
    const std::string& NodeAId() const { return _nodeAId; }
    const std::string& NodeBId() const { return _nodeBId; }
    bool IsConnected() const;
    /// Starts disconnected.
    void SetNodeData(const std::string& nodeAId, Vector3 nodeAPos, const std::string& nodeBId,
                     Vector3 nodeBPos);
    void SetConnected(bool connected);

private:
    SERIALIZED(std::string, _nodeAId);
    SERIALIZED(std::string, _nodeBId);
    SERIALIZED(Ref<LineRenderer>, _connectedLine);
    SERIALIZED(Ref<LineRenderer>, _disconnectedLine);
};

}  // namespace Taviolo
