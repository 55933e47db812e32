#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/templates/template_node.h"
#include "engine/core/type.h"

namespace Engine {

/// What reading a content file gives before any object is made: its elements with every piece, style and copy
/// expanded, the names that it drew on, and the classes chosen for each object that it makes. A bundle that
/// is opened again, as a screen's is at each visit, makes its trees from these instead of reading its files
/// anew.
///
/// An entry holds for the very bytes that it was read from, under the theme of the time: other bytes under
/// the same name are read again and take its place, and a new theme empties the cache. The entries used
/// longest ago go once they take more than `MAX_BYTES`.
class TemplateCache {
public:
    static constexpr std::size_t MAX_BYTES = 32u << 20u;

    struct Decoded {
        TemplateNode Root;
        std::set<std::string, std::less<>> UsedNames;
        /// For each object that the root makes, parents before children, as `TreeBuilder` chose them.
        std::vector<std::vector<Type>> Classes;
    };

    /// Null unless `name` ("bundle/file") was kept with just these bytes.
    static std::shared_ptr<const Decoded> Find(std::string_view name, std::string_view bytes);
    static void Keep(std::string_view name, std::string_view bytes, Decoded decoded);
    static void Clear();

    /// What the entries take, as near as their texts tell.
    static std::size_t UsedBytes();
    /// How many files have been read, rather than found here, since the app started.
    static int ReadCount();
    static void NoteRead();
};

}  // namespace Engine
