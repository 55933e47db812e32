#pragma once

namespace Taviolo {

struct DPlayerLevelUpPopupShown {};
struct DPlayerLevelUpPopupClosed {};

/// The profile button of the level widget was tapped.
struct DPlayerXpContainerAction {};

}  // namespace Taviolo
