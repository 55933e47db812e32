#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "sandbox/server.h"

namespace Tessark {
class DispatchSystem;
namespace UI {
class AView;
class TallyLabelSigned;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class HudItemComponent;

/// Holds each change of a currency or an energy that a bar of counts shows, the top bar on whatever screen it
/// shows or a screen's own (a pack's, as its cards fly to it), to what the client was told since the count
/// last showed: the changes of the inventory deltas that name the item (a reward, a price, a refill, a
/// level's rewards), each in the order told, so that a bar that counts out two gains one after the other
/// matches the first and then the second; an energy's growing back by the amount that grew; and an update of
/// an energy from the server, which tells it whole. A change that nothing told is held to the server's record
/// instead: it must have moved with it, from the count that it held when the old count showed to the new one,
/// or the client must have read the whole record again since, as after an answer that was lost, and show what
/// the server holds. A change that none of these explains, as a count that a screen shows afresh after
/// another showed it stale, is a finding that names the item, both counts, what was told and what the server
/// held, and where it showed. A new start of the app shows the record afresh: the counts are looked at again
/// from there.
///
/// Every journey looks after each frame with what shows then, unless it `Journey::ShowsCountsNothingTold`.
class ShownCounts final {
public:
    /// Where the counts show, for a finding: the state and the views.
    using Where = std::function<std::string()>;

    ShownCounts();
    ~ShownCounts();
    ShownCounts(const ShownCounts&) = delete;
    ShownCounts& operator=(const ShownCounts&) = delete;

    /// Looks at the bars of the views that show now, once the frame is over. What is told while no bar shows
    /// an item is in the next count of it shown, unless that count leaves out the last changes told and shows
    /// what the server held before them, as a pack's bar does that counts out its grants: those it waits for.
    void Look(const Ref<Tessark::DispatchSystem>& dispatch, const std::vector<Ref<Tessark::UI::AView>>& views,
              const Ref<GamedataDomainController>& gamedata, Sandbox::Server& server, const Where& where);

    /// "item 1: 1,500 shown after 1,200 at StoreGameState: StoreView, HudView; told +100; the server held
    /// 1,200 then and 1,600 now".
    std::vector<std::string> Findings() const { return _findings; }
    /// How many changes of a shown count it judged.
    size_t Judged() const { return _judged; }

private:
    struct Shown {
        int64_t Count = 0;
        /// What the server held as the count showed.
        int64_t ServerHeld = 0;
    };
    struct Told {
        /// The changes told since the count last changed on the bar, in order.
        std::vector<int64_t> Changes;
        /// Told whole, as an energy's update from the server: any change is explained.
        bool Whole = false;
        /// The player's whole record was read again since the count last changed.
        bool ReadAgain = false;
    };

    /// A slot of a bar, and its count.
    struct Slot {
        Weak<HudItemComponent> Item;
        Weak<Tessark::UI::TallyLabelSigned> Label;
    };
    /// The bars are looked for again as the views that show change, and every few looks besides, since a
    /// view may show a bar that it did not at first.
    static constexpr int LOOKS_BETWEEN_SEARCHES = 20;

    void FindTheBarsOf(const std::vector<Ref<Tessark::UI::AView>>& views);
    void LookAt(const HudItemComponent& slot, const Tessark::UI::TallyLabelSigned& label,
                const GamedataDomainController& gamedata, Sandbox::Server& server, const Where& where);
    /// Of what was told before a count first showed, keeps the changes that the count does not yet show.
    static void KeepWhatIsYetToShow(Told& told, int64_t count, int64_t held);
    /// Takes in what the client was told since the last look.
    void TakeWhatWasTold();
    /// Whether what was told explains the change, and takes what explains it.
    bool TakeTheExplanation(Told& told, int64_t change);
    static int64_t ServerCount(Sandbox::Server& server, uint64_t itemId);

    Ref<Tessark::DispatchSystem> _dispatch;
    Ref<Object> _log;
    std::vector<Weak<Tessark::UI::AView>> _searchedViews;
    std::vector<Slot> _slots;
    int _looksSinceSearch = 0;
    std::map<uint64_t, Shown> _shown;
    std::map<uint64_t, Told> _told;
    std::vector<std::string> _findings;
    size_t _judged = 0;
};

}  // namespace Taviolo
