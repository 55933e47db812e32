/*
 * Turns JSON into FlatBuffers game data through the schema, and keeps the buffers alive for the
 * tables that point into them. An overlay passes through three forms: the caller's loose JSON is
 * normalized by the schema's parser, merged into the sample's JSON, and compiled back to bytes.
 * JSON or a schema that the FlatBuffers parser rejects throws std::invalid_argument with the
 * parser's message.
 */
#include "support/sample_gamedata.h"

#include <flatbuffers/idl.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"

namespace Taviolo {

namespace {

using Json = nlohmann::json;

constexpr const char* SCHEMA_FOLDER = TAVIOLO_SOURCE_DIR "/src/gamedata/schema";
constexpr const char* SCHEMA_FILE = TAVIOLO_SOURCE_DIR "/src/gamedata/schema/gamedata.fbs";
constexpr const char* SAMPLE_FILE = TAVIOLO_BUILD_DIR "/gamedata/gamedata-static.bin";
constexpr const char* SAMPLE_JSON_FILE = TAVIOLO_BUILD_DIR "/gamedata/gamedata-static.json";

/// A parser that knows the schema.
class Compiler {
public:
    Compiler() { ParseGamedataSchema(_parser); }

    std::string Compile(std::string_view json) {
        Check(_parser.ParseJson(std::string(json).c_str()));
        // The size goes with the pointer because the buffer is binary and may hold zero bytes. The
        // string is a copy, so it outlives the parser's builder.
        return {reinterpret_cast<const char*>(_parser.builder_.GetBufferPointer()),
                _parser.builder_.GetSize()};
    }

    /// The same fields, those set to zero too, in strict JSON.
    Json Normalize(std::string_view json) {
        // The builder otherwise leaves out scalars equal to their default, so a change that sets a
        // field back to zero would vanish before the merge.
        _parser.builder_.ForceDefaults(true);
        const std::string bytes = Compile(json);
        _parser.opts.strict_json = true;
        std::string strict;
        Check(flatbuffers::GenerateText(_parser, bytes.data(), &strict));
        return Json::parse(strict);
    }

private:
    void Check(bool succeeded) const {
        if (!succeeded) {
            throw std::invalid_argument("Bad game data: " + _parser.error_);
        }
    }

    flatbuffers::Parser _parser;
};

const Gamedata::StaticGamedata* Keep(std::string bytes) {
    // The returned table points into the stored string. A list does not move its elements as it
    // grows, so pointers handed out earlier stay valid.
    static std::list<std::string> s_files;
    return Gamedata::GetStaticGamedata(s_files.emplace_back(std::move(bytes)).data());
}

void Overlay(Json& entries, const Json& change) {
    for (Json& entry : entries) {
        // An entry lacking an id compares as null, so it does not match a numeric one. A change
        // lacking an id takes the first entry.
        if (!change.contains("id") || entry.value("id", Json()) == change["id"]) {
            entry.merge_patch(change);
            return;
        }
    }
    // A change without an id also lands here when the list is empty.
    entries.push_back(change);
}

}  // namespace

void ParseGamedataSchema(flatbuffers::Parser& parser) {
    // The parser reads the folders up to the null entry, so the array must end with one.
    const char* includeFolders[] = {SCHEMA_FOLDER, nullptr};
    if (!parser.Parse(Engine::Files::Read(SCHEMA_FILE).c_str(), includeFolders, SCHEMA_FILE)) {
        throw std::invalid_argument("Bad game data schema: " + parser.error_);
    }
}

const Gamedata::StaticGamedata* SampleGamedata() {
    static const Gamedata::StaticGamedata* const sample = Keep(Engine::Files::Read(SAMPLE_FILE));
    return sample;
}

const Gamedata::StaticGamedata* SampleGamedataWith(std::string_view json) {
    return Keep(SampleGamedataFileWith(json));
}

std::string SampleGamedataFileWith(std::string_view json) {
    Compiler compiler;
    const Json changes = compiler.Normalize(json);
    Json root = Json::parse(Engine::Files::Read(SAMPLE_JSON_FILE));
    for (const auto& [name, list] : changes.items()) {
        if (name == "battle_script") {
            root[name] = list;
            continue;
        }
        for (const Json& change : list) {
            // A list absent from the sample starts as null, which iterates as empty and becomes an
            // array at the first push_back.
            Overlay(root[name], change);
        }
    }
    // Forced defaults and strict JSON are still on from Normalize; the dump quotes its names, so
    // it parses under them.
    return compiler.Compile(root.dump());
}

std::string SampleGamedataJson() {
    return Engine::Files::Read(SAMPLE_JSON_FILE);
}

const Gamedata::StaticGamedata* GamedataFromJson(std::string_view json) {
    return Keep(CompileGamedata(json));
}

std::string CompileGamedata(std::string_view json) {
    return Compiler().Compile(json);
}

std::set<std::string> EnglishTextKeys() {
    std::set<std::string> keys;
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(TAVIOLO_SOURCE_DIR "/content/texts/en")) {
        std::ifstream texts(file.path());
        for (std::string line; std::getline(texts, line);) {
            // "GOLD|Coins" gives "GOLD"; a line without a bar is kept whole, since find then
            // returns npos.
            keys.insert(line.substr(0, line.find('|')));
        }
    }
    return keys;
}

}  // namespace Taviolo
