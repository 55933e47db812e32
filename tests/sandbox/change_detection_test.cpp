/*
 * Two drivers play seeded random operations and hold each report of change against full text
 * documents. SavedGameRun works on a SavedGame directly, pairing each open mark with the document
 * of that moment and checking them all after every step. WorldRun goes through World, where calls
 * nest, and carries along the document that the call under way is held to have found. Both use one
 * save file, deleted before a checked commit so that its presence afterwards shows whether
 * anything was written. A seed fixes the operations chosen, so the seed in a failure's trace is
 * what to replay.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/content_host.h"
#include "sandbox/core/saved_game.h"
#include "sandbox/core/world.h"

// What a call changed is told from what it handed out. The reference here is the plain way: write out the
// whole game before and after, and compare the two documents. Many random runs of reads, writes, writes of
// what was there, erasures, marks, rollbacks, nested calls that throw and attempts must find both ways alike.

namespace Taviolo::Sandbox {
namespace {

using Message = ExpireRpcCacheMessage;

// Thrown by Body to make a call fail. Having a type of its own means the handlers here catch
// planned failures and let any other exception through.
struct Failed {};

/// How many random runs to play: a few, or many under soak (CHANGE_DETECTION=all).
int Runs(int few) {
    // The variable may be unset, which gives null, so that is tested before a string_view is built
    // from it. Any value but "all" leaves the small count.
    const char* all = std::getenv("CHANGE_DETECTION");
    return all != nullptr && std::string_view(all) == "all" ? 400 : few;
}

constexpr int STEPS = 40;
// The lists are short so that steps often meet the same key and write a text that is already
// there. One key is also the beginning of another, so keys matched by prefix would show up as a
// difference.
const std::vector<std::string> KEYS = {"test.one", "test.two", "test.three", "test.one.day"};
const std::vector<std::string> TEXTS = {"", "first", "second"};

std::filesystem::path SaveFile() {
    return Folders::Data() / "changes.json";
}

std::string Pick(Random& dice, const std::vector<std::string>& from) {
    return from.at(dice.Index(from.size()));
}

/// Checks one saved game, step by step, against the documents it writes out whole.
class SavedGameRun {
public:
    explicit SavedGameRun(uint64_t seed) : _dice(seed), _game(std::make_unique<SavedGame>(SaveFile())) {}

    // Stops at the first step that fails, since later steps would only build on a state already
    // known to disagree.
    void Play() {
        for (int step = 0; step < STEPS && !testing::Test::HasFailure(); ++step) {
            Step(step);
            CheckMarks(step);
        }
    }

private:
    // A mark and the whole document as it stood when the mark was taken: the two starting points
    // whose answers must agree.
    struct Scope {
        SavedGame::Mark mark;
        std::string document;
    };

    // The downcast holds because this class opens and keeps every record with Message's default
    // instance, whatever the key.
    Message& Record(const std::string& key) {
        return static_cast<Message&>(_game->Record(key, Message::default_instance()));
    }

    void Step(int step) {
        const std::string key = Pick(_dice, KEYS);
        switch (_dice.Index(14)) {
            case 0:
                _game->Number(key);
                break;
            case 1:
                _game->Number(key) = _dice.Range(0, 3);
                break;
            case 2:
                ++_game->Number(key);
                --_game->Number(key);
                break;
            case 3:
                // The pointer is kept past this step, and past later marks, so that case 7 can
                // write without asking the game for the record again.
                _held.push_back(&Record(key));
                break;
            case 4:
                Record(key).set_rpc_name(Pick(_dice, TEXTS));
                break;
            case 5:
                _game->Keep(key, Message::default_instance());
                break;
            case 6:
                _game->Erase(key);
                // The list does not say which key a pointer came from, so all are dropped when one
                // record is erased.
                _held.clear();
                break;
            case 7:
                // Written through what was handed out a while ago.
                if (!_held.empty()) {
                    _held.at(_dice.Index(_held.size()))->set_rpc_name(Pick(_dice, TEXTS));
                }
                break;
            case 8:
                _scopes.push_back({_game->Marked(), _game->Uncommitted()});
                break;
            case 9:
                if (!_scopes.empty()) {
                    // Scopes close newest first, like nested calls. The answer is compared before
                    // any rollback, and half the time the changes stay and count towards the
                    // scopes still open.
                    const Scope scope = std::move(_scopes.back());
                    _scopes.pop_back();
                    EXPECT_EQ(_game->ChangedSince(scope.mark),
                              SavedGame::Differences(scope.document, _game->Uncommitted()))
                        << "step " << step;
                    if (_dice.Index(2) == 0) {
                        _game->RollbackTo(scope.mark);
                        _held.clear();
                        EXPECT_EQ(_game->Uncommitted(), scope.document) << "step " << step;
                    }
                }
                break;
            case 10:
            case 11: {
                // Commits and full rollbacks are played only with no scope open, so no mark is
                // compared across them.
                if (!_scopes.empty()) {
                    break;
                }
                const std::string before = _game->Committed();
                const std::string now = _game->Uncommitted();
                // With the file gone, its existence after Commit tells whether Commit wrote: it
                // must do so for a changed document and must not for an equal one.
                std::filesystem::remove(SaveFile());
                if (_dice.Index(3) == 0) {
                    _game->Rollback();
                    EXPECT_EQ(_game->Uncommitted(), before) << "step " << step;
                } else {
                    _game->Commit();
                    EXPECT_EQ(std::filesystem::exists(SaveFile()), now != before) << "step " << step;
                    EXPECT_EQ(_game->Committed(), now) << "step " << step;
                    if (now != before) {
                        EXPECT_EQ(Files::Read(SaveFile()), now) << "step " << step;
                    }
                }
                // Puts the file back after a rollback or a commit that wrote nothing, so that a
                // later reload in case 12 finds the committed game.
                Files::Write(SaveFile(), _game->Committed());
                _held.clear();
                break;
            }
            case 12:
                // Commits and then loads a fresh game from the file, so later steps run on what
                // was read back. Otherwise the game is sometimes cleared, which may happen under
                // open marks too.
                if (_scopes.empty() && _dice.Index(3) == 0) {
                    _game->Commit();
                    _game = std::make_unique<SavedGame>(SaveFile());
                    _held.clear();
                } else if (_dice.Index(4) == 0) {
                    _game->Clear();
                    _held.clear();
                }
                break;
            default:
                Record(key).clear_rpc_name();
                break;
        }
    }

    // Looks at every open mark, not just the newest. A number that goes from 1 to 2 and back to 1
    // leaves the document as it was, so having been written to is not enough to count as changed.
    void CheckMarks(int step) {
        const std::string now = _game->Uncommitted();
        for (const Scope& scope : _scopes) {
            const std::vector<std::string> expected = SavedGame::Differences(scope.document, now);
            EXPECT_EQ(_game->ChangedSince(scope.mark), expected) << "step " << step;
            EXPECT_EQ(_game->HasChangedSince(scope.mark), !expected.empty()) << "step " << step;
        }
    }

    Random _dice;
    std::unique_ptr<SavedGame> _game;
    std::vector<Scope> _scopes;
    // Records owned by _game. The list must be emptied wherever the game may drop or replace them:
    // on erasure, rollback, commit, clearing or reload.
    std::vector<Message*> _held;
};

TEST(ChangeDetection, ASavedGameTellsWhatChangedAsItsWholeDocumentsDo) {
    for (uint64_t seed = 1; seed <= Runs(60) && !HasFailure(); ++seed) {
        std::filesystem::remove(SaveFile());
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SavedGameRun(seed).Play();
    }
}

/// Plays calls inside calls against a world, and tells what each changed as the whole documents do: what the
/// call found is the game as its task begins, and a look that only brings about what was there beforehand
/// takes what it found along.
class WorldRun {
public:
    WorldRun(World& world, uint64_t seed) : _world(world), _dice(seed) {}

    // Plays one outermost call. If it fails, the game must be back at the last commit; if it
    // succeeds, nothing may be left uncommitted, and the file must have been written only if the
    // document differs.
    void Call() {
        const std::string committed = _world.Saved().Committed();
        std::filesystem::remove(SaveFile());
        World::Effects effects;
        try {
            effects = Transact();
        } catch (const Failed&) {
            EXPECT_EQ(_world.Saved().Uncommitted(), committed);
            return;
        }
        const std::string now = _world.Saved().Committed();
        EXPECT_EQ(now, _world.Saved().Uncommitted());
        EXPECT_EQ(std::filesystem::exists(SaveFile()), now != committed);
        if (now != committed) {
            EXPECT_EQ(Files::Read(SaveFile()), now);
        }
    }

private:
    std::string Document() const { return _world.Saved().Uncommitted(); }

    /// A call, or a call inside the one under way, with what it should tell checked.
    World::Effects Transact() {
        const std::optional<std::string> outer = _found;
        // Must be worked out before the inner call runs, as that call replaces _found and may
        // alter the document.
        const bool isOuterUnchanged = _found && Document() == *_found;
        const std::string before = Document();
        std::string found;
        World::Effects effects;
        try {
            effects = _world.Transact([&](World&) {
                // Read inside the call and not taken from `before`, because the game counts as
                // found only once the task begins.
                _found = Document();
                Body();
                // What a look aside found beforehand counts as found too.
                found = *_found;
            });
        } catch (const Failed&) {
            _found = outer;
            // Only an inner call is checked here; for the outermost one, Call compares with the
            // committed document.
            if (outer) {
                EXPECT_EQ(Document(), before);
            }
            throw;
        }
        _found = outer;
        const std::string now = Document();
        EXPECT_EQ(effects.HasChanged, now != found);
        EXPECT_EQ(effects.ChangedKeys,
                  now != found ? SavedGame::Differences(found, now) : std::vector<std::string>());
        // An inner call can report no change and still leave a new document, through a look
        // beforehand. Say the outer call found A and the inner look makes it B: the inner call
        // finds B and ends at B, so the outer one, having changed nothing itself, now counts B as
        // found. Had the outer call already made a change, it would keep A.
        if (isOuterUnchanged && !effects.HasChanged) {
            _found = now;
        }
        return effects;
    }

    void Attempt() {
        const std::optional<std::string> outer = _found;
        const std::string before = Document();
        try {
            _world.Attempt([&](World&) { Body(); });
        } catch (const Failed&) {
            EXPECT_EQ(Document(), before);
            // A look beforehand inside the attempt may have moved _found to a document that has
            // just been undone, so the earlier one is restored.
            _found = outer;
        }
    }

    void Beforehand() {
        // What is found moves along only if the call had changed nothing yet; otherwise its own
        // changes would be taken for found ones. The inner block ends the look before the document
        // is read again.
        const bool isUnchanged = _found && Document() == *_found;
        {
            const World::Beforehand madeUp(_world);
            Ops(2);
        }
        if (isUnchanged) {
            _found = Document();
        }
    }

    void Body() {
        Ops(_dice.Range(1, 6));
        // Fails after the operations have run, so there are writes to undo and _depth is already
        // back in balance.
        if (_dice.Index(5) == 0) {
            throw Failed();
        }
    }

    void Ops(int count) {
        for (int op = 0; op < count; ++op) {
            const std::string key = Pick(_dice, KEYS);
            // Cases 10 and up nest further. From depth 3 the dice give only 0 to 9, which ends the
            // recursion.
            switch (_dice.Index(_depth < 3 ? 13 : 10)) {
                case 0:
                    _world.Number(key);
                    break;
                case 1:
                    _world.Number(key) = _dice.Range(0, 3);
                    break;
                case 2:
                    ++_world.DailyNumber(key);
                    break;
                case 3:
                    _world.DailyNumber(key) = 0;
                    break;
                case 4:
                    _world.Record<Message>(key);
                    break;
                case 5:
                    _world.Record<Message>(key).set_rpc_name(Pick(_dice, TEXTS));
                    break;
                case 6:
                    _world.Keep<Message>(key);
                    break;
                case 7:
                    _world.Forget(key);
                    break;
                case 8: {
                    Message& held = _world.Record<Message>(key);
                    // "between" is not in TEXTS, so the first write differs from what other steps
                    // leave, while the second may restore it: "first", "between", "first" is no
                    // change.
                    held.set_rpc_name("between");
                    held.set_rpc_name(Pick(_dice, TEXTS));
                    break;
                }
                case 9:
                    _world.Player().set_level(_world.Player().level());
                    break;
                case 10:
                    ++_depth;
                    try {
                        // The failure stops here, so the surrounding call carries on after its
                        // inner call was undone.
                        Transact();
                    } catch (const Failed&) {
                    }
                    --_depth;
                    break;
                case 11:
                    ++_depth;
                    Attempt();
                    --_depth;
                    break;
                default:
                    ++_depth;
                    Beforehand();
                    --_depth;
                    break;
            }
        }
    }

    World& _world;
    Random _dice;
    // The document that the innermost call under way is held to have found; empty between
    // outermost calls.
    std::optional<std::string> _found;
    int _depth = 0;
};

TEST(ChangeDetection, ACallTellsWhatItChangedAsItsWholeDocumentsDo) {
    const SteppedClock clock;
    const ContentHost content(TAVIOLO_BUILD_DIR);
    std::filesystem::remove(SaveFile());
    World world(content, SaveFile());
    for (uint64_t seed = 1; seed <= Runs(6) && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // The seed fixes the dice but not the start: the world is shared, so each run begins with
        // the game the one before left.
        WorldRun run(world, seed);
        for (int call = 0; call < 8 && !HasFailure(); ++call) {
            run.Call();
        }
    }
}

}  // namespace
}  // namespace Taviolo::Sandbox
