#pragma once

#include <string>
#include <vector>

#include "framework/tessark.h"

namespace Engine {
class ScrollView;
}  // namespace Engine

namespace Taviolo {

/// The rows of a list at rest that its ends cut across their words: each row that shows at all must show
/// every text it holds whole, since a row cut to a strip above or below its words reads as a row of nothing,
/// as the hill results' ladder cut a place to its top edge once. Names each such row and the text it cuts.
/// A list that shows whole rows at its rest, or scrolls them whole into view, gives none.
std::vector<std::string> RowsCutAcrossTheirWords(const Ref<ScrollView>& list);

}  // namespace Taviolo
