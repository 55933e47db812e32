#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

/// How many listeners answer a tap on each button of the showing views. A screen bound again, after a
/// re-read or as a list binds its rows afresh, must answer each tap as often as the same screen entered
/// afresh: a listener added at every binding makes one tap act twice, as a reward's row that asks for its
/// details twice.
///
///     const TapListeners::Counts standing = TapListeners::Count(*Get<ViewController>());
///     ...                                   // the screen entered afresh
///     EXPECT_THAT(TapListeners::Differ(standing, TapListeners::Count(*Get<ViewController>())), IsEmpty());
class TapListeners {
public:
    /// By the path of each active button under the showing views, the places of twins left out (the rows of
    /// a list share one path), how many listeners each of them calls.
    using Counts = std::map<std::string, std::multiset<int>>;

    static Counts Count(const Tessark::UI::ViewController& views);
    /// Each button of both looks whose listeners differ, as "PATH answers a tap 2, 1 times, and entered
    /// afresh 1, 1".
    static std::vector<std::string> Differ(const Counts& standing, const Counts& afresh);
};

}  // namespace Taviolo
