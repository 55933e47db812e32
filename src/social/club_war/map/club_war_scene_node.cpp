/*
 * Turns a node summary into the look of one map object: SetData tints the renderers by owner, then
 * shows the built or the rebuilding root, at most one damage root and the target mark. A summary
 * with no valid owner hides the whole object and leaves the rest as it was.
 */
#include "social/club_war/map/club_war_scene_node.h"

#include "engine/scene/scene_object.h"
#include "framework/time/chronos.h"
#include "gamedata/server_enums.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarSceneNode);

void ClubWarSceneNode::ShowRoot(const Ref<SceneObject>& root, bool show) const {
    if (root) {
        root->SetActive(show);
    }
}

Color ClubWarSceneNode::GetColorForTeam(Gamedata::ClubWarTeam team) const {
    switch (team) {
        case Gamedata::ClubWarTeam::TeamA:
            return _teamAColor;
        case Gamedata::ClubWarTeam::TeamB:
            return _teamBColor;
        case Gamedata::ClubWarTeam::TeamC:
            return _teamCColor;
        default:
            return Color::White();
    }
}

void ClubWarSceneNode::SetData(const Serverproto::ClubWar::NodeSummary& summary, bool isTargeted) {
    const auto owner = EnumFromServer<Gamedata::ClubWarTeam>(summary.owner_team_id());
    if (owner == Gamedata::ClubWarTeam::INVALID) {
        GetSceneObject()->SetActive(false);
        return;
    }
    const Color tint = GetColorForTeam(owner);
    for (const Ref<Renderer>& renderer : _tintableRenderers) {
        if (renderer) {
            renderer->PropertyBlock().SetColor(_tintPropertyName, tint);
        }
    }
    const bool rebuilding =
        Chronos::FromServerTimestampS(summary.rebuild_finish_time()) > Chronos::SyncedRealTimeUtc();
    ShowRoot(_builtRoot, !rebuilding);
    ShowRoot(_rebuildingRoot, rebuilding);

    const uint64_t total = summary.num_defenders();
    const uint64_t defeated = summary.num_defenders_defeated();
    bool midHealth = false;
    bool lowHealth = false;
    // With nobody defeated neither damage root shows, even if the total is within the low limit,
    // as with 2 defenders of 2 standing.
    if (defeated != 0 && total != 0) {
        // More defeated than there are counts as none left, rather than wrapping round.
        const uint64_t remaining = defeated >= total ? 0 : total - defeated;
        // Low is tested first, so it wins where both limits are met: with the defaults, 3 of 5
        // defeated leaves 2 and shows low, while 1 of 5 leaves 4 and shows mid.
        if (remaining <= _lowHealthMaxDefendersRemain) {
            lowHealth = true;
        } else {
            midHealth = defeated >= _midHealthMinDefendersDefeated;
        }
    }
    ShowRoot(_midHealthRoot, midHealth);
    ShowRoot(_lowHealthRoot, lowHealth);
    ShowRoot(_targetRoot, isTargeted);
    // This also brings back an object that the view's setup or an earlier ownerless summary had
    // hidden.
    GetSceneObject()->SetActive(true);
}

}  // namespace Taviolo
