#include "sandbox/core/saved_game.h"

#include <set>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Taviolo::Sandbox {

SavedGame::SavedGame(std::filesystem::path file) : _file(std::move(file)) {
    const std::optional<std::string> document = Files::TryRead(_file);
    try {
        if (document) {
            Load(*document);
        }
    } catch (const std::exception& error) {
        LogWarning(fmt::format("{} is damaged, so a new game starts: {}", _file.string(), error.what()));
        Files::Write(_file.string() + ".damaged", *document);
        Clear();
    }
    _committed = ToDocument();
}

bool SavedGame::IsSaved(const Entry& entry) {
    return entry.isKept || (entry.message ? entry.message->ByteSizeLong() > 0 : !entry.bytes.empty());
}

bool SavedGame::HasRecord(const std::string& key) const {
    const auto found = _records.find(key);
    return found != _records.end() && IsSaved(found->second);
}

ProtoMessage& SavedGame::Record(const std::string& key, const ProtoMessage& type) {
    Entry& entry = _records[key];
    if (!entry.message) {
        entry.message.reset(type.New());
        if (!entry.message->ParseFromString(entry.bytes)) {
            LogWarning(fmt::format("The saved record {} is damaged, and starts afresh", key));
            entry.message->Clear();
        }
    }
    if (entry.message->GetDescriptor() != type.GetDescriptor()) {
        throw std::logic_error(fmt::format("The record {} is a {}", key, entry.message->GetTypeName()));
    }
    return *entry.message;
}

ProtoMessage& SavedGame::Keep(const std::string& key, const ProtoMessage& type) {
    ProtoMessage& record = Record(key, type);
    _records[key].isKept = true;
    return record;
}

std::map<std::string, int64_t> SavedGame::Numbers() const {
    std::map<std::string, int64_t> numbers;
    for (const auto& [key, number] : _numbers) {
        if (number != 0) {
            numbers.emplace(key, number);
        }
    }
    return numbers;
}

void SavedGame::Erase(const std::string& key) {
    _records.erase(key);
    _numbers.erase(key);
}

void SavedGame::Clear() {
    _records.clear();
    _numbers.clear();
}

std::vector<std::string> SavedGame::Differences(const std::string& before, const std::string& after) {
    const nlohmann::json old = nlohmann::json::parse(before);
    const nlohmann::json now = nlohmann::json::parse(after);
    std::set<std::string> keys;
    for (const char* part : {"numbers", "records"}) {
        const nlohmann::json& was = old.at(part);
        const nlohmann::json& is = now.at(part);
        for (const auto& [key, value] : was.items()) {
            if (!is.contains(key) || is.at(key) != value) {
                keys.insert(key);
            }
        }
        for (const auto& [key, value] : is.items()) {
            if (!was.contains(key)) {
                keys.insert(key);
            }
        }
    }
    return {keys.begin(), keys.end()};
}

SavedGame::Mark SavedGame::Marked() const {
    Mark mark{.numbers = _numbers};
    for (const auto& [key, entry] : _records) {
        mark.records.emplace(
            key, std::pair(entry.message ? entry.message->SerializeAsString() : entry.bytes, entry.isKept));
    }
    return mark;
}

void SavedGame::RollbackTo(const Mark& mark) {
    // In place, so that what the call held before the mark stays good.
    std::erase_if(_numbers, [&](const auto& number) { return !mark.numbers.contains(number.first); });
    for (const auto& [key, number] : mark.numbers) {
        _numbers[key] = number;
    }
    std::erase_if(_records, [&](const auto& record) { return !mark.records.contains(record.first); });
    for (const auto& [key, record] : mark.records) {
        Entry& entry = _records[key];
        entry.isKept = record.second;
        if (entry.message) {
            entry.message->ParseFromString(record.first);
        } else {
            entry.bytes = record.first;
        }
    }
}

void SavedGame::Commit() {
    std::string document = ToDocument();
    if (document == _committed) {
        return;
    }
    _committed = std::move(document);
    try {
        Files::Write(_file, _committed);
    } catch (const FileError& error) {
        LogWarning(fmt::format("The game goes on, but is not saved: {}", error.what()));
    }
}

void SavedGame::Rollback() {
    Load(_committed);
}

void SavedGame::Load(const std::string& document) {
    const nlohmann::json json = nlohmann::json::parse(document);
    Clear();
    json.at("numbers").get_to(_numbers);
    for (const auto& [key, text] : json.at("records").get<std::map<std::string, std::string>>()) {
        Entry& entry = _records[key];
        entry.bytes = Encoding::FromBase64(text).value();
        // What a file holds was there, even if a read made it once.
        entry.isKept = true;
    }
}

std::string SavedGame::ToDocument() const {
    std::map<std::string, std::string> records;
    for (const auto& [key, entry] : _records) {
        if (IsSaved(entry)) {
            records[key] =
                Encoding::ToBase64(entry.message ? entry.message->SerializeAsString() : entry.bytes);
        }
    }
    return nlohmann::json{{"numbers", Numbers()}, {"records", records}}.dump(1);
}

}  // namespace Taviolo::Sandbox
