#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/core/vocabulary.h"

namespace Taviolo::Sandbox {

/// What the sandbox remembers between runs: messages and numbers by key, in one file. Changes count once they
/// are committed. References to either stay good until the next rollback or `Erase`; going back to a mark
/// keeps those that were there at the mark. A change made through a reference counts if it is made before the
/// next commit or rollback: after one, take the reference anew.
///
/// Reading is not changing: a number at 0 and a record that is empty and was never kept are left out of the
/// file, so that looking one up where there is none stores nothing, as a live server's read stores nothing.
///
/// It knows what was handed out since the last commit, and only that can have changed: telling what has, or
/// going back, costs what was handed out, not what the file holds.
class SavedGame {
public:
    /// The most that the file may hold, far more than any game keeps.
    static constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{256} << 20;

    /// A file that is damaged, or gone, is set aside and the game goes on from its last good copy, which each
    /// commit keeps beside it as "NAME.last"; a new game starts only when neither reads.
    explicit SavedGame(std::filesystem::path file);

    /// Whether the file would hold the record: it holds something, or it was kept while empty.
    bool HasRecord(const std::string& key) const;
    /// An empty one at first. Throws when the key is in use for another type.
    ProtoMessage& Record(const std::string& key, const ProtoMessage& type);
    /// The same, and saved even while empty, for a record whose being there is itself what is known: a
    /// battle under way whose request had nothing to tell. A record loaded from the file is kept so.
    ProtoMessage& Keep(const std::string& key, const ProtoMessage& type);
    int64_t& Number(const std::string& key);
    /// Every number that the file would hold, by key.
    std::map<std::string, int64_t> Numbers() const;
    void Erase(const std::string& key);
    void Clear();

    /// The keys of the numbers and records that differ between two documents that the game made.
    static std::vector<std::string> Differences(const std::string& before, const std::string& after);

    /// A record as it stood, in the map or not.
    struct Held {
        bool isThere = false;
        std::string bytes;
        bool isKept = false;
    };
    /// All that the game holds at one moment, committed or not, to go back to later or to tell what has
    /// changed since. It holds what was handed out since the last commit; the rest is as it was committed.
    /// It is good until the next commit or rollback.
    struct Mark {
        std::map<std::string, Held> records;
        /// Not there in the map, or its value.
        std::map<std::string, std::optional<int64_t>> numbers;
    };
    Mark Marked() const;
    /// Back to what it held at `mark`: what was changed since is undone, and what came before stays
    /// uncommitted.
    void RollbackTo(const Mark& mark);
    /// The keys of what differs from `mark` in what a commit would keep, as `Differences` of the two
    /// documents tells, in order.
    std::vector<std::string> ChangedSince(const Mark& mark) const;
    bool HasChangedSince(const Mark& mark) const;

    /// Writes the file, if what it would hold has changed.
    void Commit();
    /// What a commit would keep now, and what the last one kept, in full.
    std::string Uncommitted() const { return ToDocument(); }
    const std::string& Committed() const { return _committed; }
    void Rollback();

private:
    struct Entry {
        std::string bytes;
        /// Parsed on first use, and from then on the truth.
        std::unique_ptr<ProtoMessage> message;
        /// Saved even while empty.
        bool isKept = false;
    };

    static bool IsSaved(const Entry& entry);
    /// What the file would hold of the record: nothing, or its bytes.
    static std::optional<std::string> SavedBytes(const Held& held);
    static std::optional<int64_t> SavedNumber(const std::optional<int64_t>& number);

    Held HeldRecord(const std::string& key) const;
    std::optional<int64_t> HeldNumber(const std::string& key) const;
    /// Notes what the entry was before it is handed out or changed, the first time since the last commit.
    void HandOutRecord(const std::string& key);
    void HandOutNumber(const std::string& key);
    /// Calls `changed` with each key that differs from `mark`, records first, each part in order.
    template <class Changed>
    void ForEachChange(const Mark& mark, const Changed& changed) const;

    void Load(const std::string& document);
    std::filesystem::path LastGoodCopy() const;
    std::string ToDocument() const;
    /// Takes what it holds now as what was committed, the file's records included.
    void TakeAsCommitted();

    std::filesystem::path _file;
    /// Whether the file holds a commit that read, which the next commit keeps as the last good copy.
    bool _isFileGood = false;
    std::string _committed;
    /// The records of `_committed`, as it writes them.
    std::map<std::string, std::string> _committedRecords;
    /// What was handed out since the last commit, as the commit left it.
    Mark _handedOut;
    std::map<std::string, Entry> _records;
    std::map<std::string, int64_t> _numbers;
};

}  // namespace Taviolo::Sandbox
