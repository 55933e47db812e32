#pragma once

#include <string>
#include <vector>

#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class PlayerDomainController;

/// What one cell of the pin book shows: the pin, where the book places it, whether the player owns it, and
/// the activity that awards it.
class PinPageItemData final : public Object {
public:
    /// Entries are reused: spawning fills one afresh, despawning gives it back.
    class Pool final : public Object {
    public:
        Pool(Ref<PlayerDomainController> playerDC, Ref<LocalizationManager> lm, int initialSize);

        /// Without a page item for a pin of an owned set.
        Ref<PinPageItemData> Spawn(const Gamedata::PinPageItem* pageItem,
                                   const Gamedata::InventoryItem* item);
        void Despawn(const Ref<PinPageItemData>& entry);
        int NumInactive() const { return static_cast<int>(_inactive.size()); }

    private:
        Ref<PlayerDomainController> _playerDC;
        Ref<LocalizationManager> _lm;
        std::vector<Ref<PinPageItemData>> _inactive;
    };

    const Gamedata::PinPageItem* PinPageItem = nullptr;
    const Gamedata::InventoryItem* InventoryItem = nullptr;
    Message<Serverproto::PlayerActivity> Achievement;
    bool PinOwned = false;
    std::string Name;
    std::string Description;

    bool Mystery() const { return PinPageItem && PinPageItem->Mystery(); }
    bool ObscureIcon() const { return PinPageItem && PinPageItem->ObscureIcon(); }
    bool ShowAchievement() const { return Achievement && !Mystery(); }
    uint64_t PinId() const { return InventoryItem ? InventoryItem->Id() : 0; }
};

}  // namespace Taviolo
