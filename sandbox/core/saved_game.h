#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/core/vocabulary.h"

namespace Taviolo::Sandbox {

/// What the sandbox remembers between runs: messages and numbers by key, in one file. Changes count once they
/// are committed. References to either stay good until the next rollback or `Erase`; going back to a mark
/// keeps those that were there at the mark.
///
/// Reading is not changing: a number at 0 and a record that is empty and was never kept are left out of the
/// file, so that looking one up where there is none stores nothing, as a live server's read stores nothing.
class SavedGame {
public:
    /// A file that is damaged is set aside, and the game starts afresh.
    explicit SavedGame(std::filesystem::path file);

    /// Whether the file would hold the record: it holds something, or it was kept while empty.
    bool HasRecord(const std::string& key) const;
    /// An empty one at first. Throws when the key is in use for another type.
    ProtoMessage& Record(const std::string& key, const ProtoMessage& type);
    /// The same, and saved even while empty, for a record whose being there is itself what is known: a
    /// battle under way whose request had nothing to tell. A record loaded from the file is kept so.
    ProtoMessage& Keep(const std::string& key, const ProtoMessage& type);
    int64_t& Number(const std::string& key) { return _numbers[key]; }
    /// Every number that the file would hold, by key.
    std::map<std::string, int64_t> Numbers() const;
    void Erase(const std::string& key);
    void Clear();

    /// The keys of the numbers and records that differ between two documents that the game made.
    static std::vector<std::string> Differences(const std::string& before, const std::string& after);

    /// All that the game holds at one moment, committed or not, to go back to later.
    struct Mark {
        std::map<std::string, std::pair<std::string, bool>> records;
        std::map<std::string, int64_t> numbers;
    };
    Mark Marked() const;
    /// Back to what it held at `mark`: what was changed since is undone, and what came before stays
    /// uncommitted.
    void RollbackTo(const Mark& mark);

    void Commit();
    /// What a commit would keep now, and what the last one kept, to tell whether anything has changed.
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

    void Load(const std::string& document);
    std::string ToDocument() const;

    std::filesystem::path _file;
    std::string _committed;
    std::map<std::string, Entry> _records;
    std::map<std::string, int64_t> _numbers;
};

}  // namespace Taviolo::Sandbox
