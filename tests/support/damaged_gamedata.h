#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo {

/// One place of a game data file damaged at the level of its bytes, as a cut download, a bad disk or a
/// hostile server leaves it: what the file's check must refuse, or what must read as the bytes say.
struct ByteDamage {
    enum class Kind {
        /// A table's way to its field list leads past the file's end.
        TableWithoutItsFields,
        /// An offset to a text, a table or a list leads past the file's end.
        OffsetPastTheEnd,
        /// An offset of 0: what it leads to begins where the offset stands, a table or a list nested in
        /// itself.
        OffsetToItself,
        /// A list or a text says it holds far more than the file does.
        FarCount,
        /// A list or a text says it holds one more than it does.
        OneMore,
        /// A text's closing zero is overwritten, so that it runs into what follows it.
        TextWithoutItsEnd,
        /// A union says it holds a kind of table that the schema has no name for.
        UnknownUnionKind,
    };

    Kind What{};
    /// Where in the file the damage is made.
    size_t At = 0;

    /// "OffsetPastTheEnd_at_1234".
    std::string Name() const;
    void ApplyTo(std::string& file) const;
};

std::string NameOf(ByteDamage::Kind kind);

/// Every damage that suits a place of the sound game data `file`, walked by the schema: each table's start,
/// each offset and count, each text's end and each union's kind, in the order in which they lie.
std::vector<ByteDamage> DamagesOf(std::string_view file);

}  // namespace Taviolo
