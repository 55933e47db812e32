#pragma once

#include "framework/tessark.h"

/// The classes of screens that links lead to, taken where the classes are only declared: a link may lead to a
/// screen whose code lives in a feature that is built without it.
namespace Taviolo::DeepLinkTargets {

Type CampaignEntryRequirementsController();
Type CampaignGameState();
Type CampaignSelectorGameState();
Type InventoryGameState();
Type SquadSelectGameState();

}  // namespace Taviolo::DeepLinkTargets
