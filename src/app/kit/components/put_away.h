#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Marks what a template means to put away wholly past an edge of the screen at times, as the battle's spell
/// tray, which slides below the screen between turns. Standing wholly past the edge, it shows nothing and
/// takes no tap, so the layout check does not name it off the screen; cut by the edge, it is named as
/// anything else is.
class PutAway final : public Component {};

/// Marks what a template means to stand partly past an edge of the screen at rest, as a battle's toast, whose
/// end is tucked past the right edge so that it reads as come in from beyond it. The layout check does not
/// name its face, nor what it holds, cut by that edge.
class TuckedPastTheEdge final : public Component {};

/// Marks a list that scrolls sideways and means its end to cut across a card past its last whole one, as the
/// scheduled events show three quarters of their third: the part that shows, words and all, tells that more
/// follows. The layout check does not name the words of that card cut by the list's end; in any other such
/// list a word that its end cuts, as a reward's "Chance" cut to "Chanc", reads as a word of its own.
class PeeksAtItsEnd final : public Component {};

}  // namespace Taviolo
