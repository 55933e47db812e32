#include "sandbox/core/saved_game.h"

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

bool SavedGame::HasRecord(const std::string& key) const {
    return _records.contains(key);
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

void SavedGame::Erase(const std::string& key) {
    _records.erase(key);
    _numbers.erase(key);
}

void SavedGame::Clear() {
    _records.clear();
    _numbers.clear();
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
        _records[key].bytes = Encoding::FromBase64(text).value();
    }
}

std::string SavedGame::ToDocument() const {
    std::map<std::string, std::string> records;
    for (const auto& [key, entry] : _records) {
        records[key] = Encoding::ToBase64(entry.message ? entry.message->SerializeAsString() : entry.bytes);
    }
    return nlohmann::json{{"numbers", _numbers}, {"records", records}}.dump(1);
}

}  // namespace Taviolo::Sandbox
