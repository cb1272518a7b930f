/*
 * Exercises the settings store over back-ends that live in memory. Setters and deletes change what
 * the store answers at once and stay pending until Flush hands them to the back-end as one batch.
 * The fixture shares the stored contents, so a second store built on them shows what a restart
 * would load, and it keeps a pointer to its back-end to refuse commits and look at the batches.
 * The remaining tests cover setting an unreadable entry aside and choosing the data folder from
 * the environment.
 */
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/store/MemorySettingsBackend.h"

namespace engine {
namespace {

// A memory back-end that refuses commits while `refuse` is set, and logs what it was given.
class RefusingBackend : public MemorySettingsBackend {
public:
    using MemorySettingsBackend::MemorySettingsBackend;

    // The batch is noted before the refusal, so failed attempts count in `batches` too. The throw
    // comes before the base class's Commit, which leaves the stored contents as they were.
    void Commit(const SettingsBatch& batch) override {
        batches.push_back(batch);
        if (refuse) throw std::runtime_error("memory: refused");
        MemorySettingsBackend::Commit(batch);
    }

    bool refuse = false;
    std::vector<SettingsBatch> batches;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() {
        auto backend = std::make_unique<RefusingBackend>(m_contents);
        // Taken before the move, after which `backend` is null.
        m_backend = backend.get();
        m_store = std::make_unique<SettingsStore>(std::move(backend));
    }

    // A second store on the same contents: what a restart of the game would load.
    SettingsStore Reopened() { return SettingsStore(std::make_unique<MemorySettingsBackend>(m_contents)); }

    // Shared by the fixture's back-end and the stores that Reopened() builds. Its initialiser runs
    // before the constructor body, which already passes it on.
    std::shared_ptr<MemorySettingsBackend::Contents> m_contents = std::make_shared<MemorySettingsBackend::Contents>();
    // Not owned: it points into m_store and is good only as long as that store lives.
    RefusingBackend* m_backend = nullptr;
    std::unique_ptr<SettingsStore> m_store;
};

// What each getter returns after the setters ran (defaults passed: -9, -1.5f, "fallback").
struct TypeCase {
    const char* name;
    std::function<void(SettingsStore&)> set;
    int expectedInt;
    float expectedFloat;
    std::string expectedString;
};

// Nothing is converted between types: 3.0f does not answer GetInt, and the string "12" is not
// parsed as a number. The last setter decides the type. No case stores -9, -1.5f or "fallback", so
// a default cannot be mistaken for a stored value.
TEST_F(SettingsStoreTest, EachEntryHasOneTypeAndOtherGettersGiveTheirDefaults) {
    const TypeCase cases[] = {
        {"int", [](SettingsStore& s) { s.SetInt("k", 42); }, 42, -1.5f, "fallback"},
        {"negative int", [](SettingsStore& s) { s.SetInt("k", -7); }, -7, -1.5f, "fallback"},
        {"float", [](SettingsStore& s) { s.SetFloat("k", 0.25f); }, -9, 0.25f, "fallback"},
        {"whole float", [](SettingsStore& s) { s.SetFloat("k", 3.0f); }, -9, 3.0f, "fallback"},
        {"string", [](SettingsStore& s) { s.SetString("k", "12"); }, -9, -1.5f, "12"},
        {"empty string", [](SettingsStore& s) { s.SetString("k", ""); }, -9, -1.5f, ""},
        {"int replaced by string", [](SettingsStore& s) { s.SetInt("k", 5); s.SetString("k", "five"); }, -9, -1.5f, "five"},
        {"string replaced by float", [](SettingsStore& s) { s.SetString("k", "x"); s.SetFloat("k", 2.5f); }, -9, 2.5f, "fallback"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A store with contents of its own for each case, since they all use the key "k".
        SettingsStore store(std::make_unique<MemorySettingsBackend>());
        c.set(store);
        EXPECT_TRUE(store.HasKey("k"));
        EXPECT_EQ(store.GetInt("k", -9), c.expectedInt);
        EXPECT_EQ(store.GetFloat("k", -1.5f), c.expectedFloat);
        EXPECT_EQ(store.GetString("k", "fallback"), c.expectedString);
    }
}

TEST_F(SettingsStoreTest, MissingKeysGiveDefaultsAndDefaultDefaultsAreZeroAndEmpty) {
    EXPECT_FALSE(m_store->HasKey("absent"));
    EXPECT_EQ(m_store->GetInt("absent"), 0);
    EXPECT_EQ(m_store->GetFloat("absent"), 0.0f);
    EXPECT_EQ(m_store->GetString("absent"), "");
    EXPECT_EQ(m_store->GetInt("absent", 17), 17);
    EXPECT_EQ(m_store->GetString("absent", "d"), "d");
}

TEST_F(SettingsStoreTest, WritesAndDeletesReachTheBackendOnlyOnFlush) {
    m_store->SetInt("a", 1);
    m_store->SetString("b", "two");
    EXPECT_EQ(m_store->GetInt("a"), 1);  // memory answers at once
    EXPECT_TRUE(m_contents->empty());
    // Reopened() loads from the shared contents and not from m_store, so it cannot see pending
    // changes.
    EXPECT_FALSE(Reopened().HasKey("a"));

    m_store->Flush();
    EXPECT_EQ(Reopened().GetInt("a"), 1);
    EXPECT_EQ(Reopened().GetString("b"), "two");

    // A delete waits for the flush like a write: the live store forgets the key at once, while a
    // restart would still find it.
    m_store->DeleteKey("a");
    EXPECT_FALSE(m_store->HasKey("a"));
    EXPECT_TRUE(Reopened().HasKey("a"));
    m_store->Flush();
    EXPECT_FALSE(Reopened().HasKey("a"));
    EXPECT_TRUE(Reopened().HasKey("b"));
}

TEST_F(SettingsStoreTest, FlushSendsOneBatchOfTheLatestValuePerKey) {
    m_store->SetInt("b", 1);
    m_store->SetInt("b", 2);
    m_store->SetFloat("a", 0.5f);
    m_store->Flush();
    // An assertion that ends the test, because the next lines index into the vector.
    ASSERT_EQ(m_backend->batches.size(), 1u);
    const SettingsBatch& batch = m_backend->batches[0];
    // Three writes to two keys make two changes. They come in key order, so "a" is first although
    // it was written last, and "b" carries only its second value, 2.
    ASSERT_EQ(batch.changes.size(), 2u);
    EXPECT_EQ(batch.changes[0].key, "a");
    EXPECT_EQ(batch.changes[1].key, "b");
    EXPECT_EQ(*batch.changes[1].value, SettingValue(2));

    m_store->Flush();  // nothing pending: the back-end is not bothered
    EXPECT_EQ(m_backend->batches.size(), 1u);
}

// The key was never stored, so the delete has to cancel the pending write as well; otherwise the
// flush would store 3.
TEST_F(SettingsStoreTest, WriteThenDeleteBeforeFlushStoresNothing) {
    m_store->SetInt("gone", 3);
    m_store->DeleteKey("gone");
    m_store->Flush();
    EXPECT_FALSE(Reopened().HasKey("gone"));
    EXPECT_TRUE(m_contents->empty());
}

TEST_F(SettingsStoreTest, DeleteAllRemovesStoredEntriesAndKeepsLaterWrites) {
    m_store->SetInt("old1", 1);
    m_store->SetInt("old2", 2);
    m_store->Flush();

    // Order matters: DeleteAll covers what was set before it, and "new", set after it, has to
    // survive the same flush.
    m_store->DeleteAll();
    m_store->SetString("new", "n");
    EXPECT_FALSE(m_store->HasKey("old1"));
    EXPECT_EQ(Reopened().GetInt("old1"), 1);  // still only in memory
    m_store->Flush();

    SettingsStore after = Reopened();
    EXPECT_FALSE(after.HasKey("old1"));
    EXPECT_FALSE(after.HasKey("old2"));
    EXPECT_EQ(after.GetString("new"), "n");
}

TEST_F(SettingsStoreTest, RefusedFlushThrowsKeepsEverythingPendingAndRetries) {
    m_store->SetInt("kept", 1);
    m_store->Flush();
    m_store->SetInt("kept", 2);
    m_store->SetString("added", "a");
    // Covers the stored "kept" and the two pending writes above; only "after" is written later and
    // must remain.
    m_store->DeleteAll();
    m_store->SetInt("after", 3);

    m_backend->refuse = true;
    EXPECT_THROW(m_store->Flush(), std::runtime_error);
    EXPECT_TRUE(m_store->HasPendingChanges());
    // The contents still show the first flush: 1, neither the pending 2 nor the deletion.
    EXPECT_EQ(Reopened().GetInt("kept"), 1);
    EXPECT_FALSE(Reopened().HasKey("after"));
    EXPECT_EQ(m_store->GetInt("after"), 3);  // memory keeps the game's view

    m_backend->refuse = false;
    m_store->Flush();
    EXPECT_FALSE(m_store->HasPendingChanges());
    // The first flush, the refused one and the retry make three batches. The last still carries
    // deleteAll, so a failed flush must not drop that mark; without it "kept" would come back at
    // the next start.
    ASSERT_EQ(m_backend->batches.size(), 3u);
    EXPECT_TRUE(m_backend->batches[2].deleteAll);
    SettingsStore after = Reopened();
    EXPECT_FALSE(after.HasKey("kept"));
    EXPECT_FALSE(after.HasKey("added"));
    EXPECT_EQ(after.GetInt("after"), 3);
}

TEST_F(SettingsStoreTest, EntriesAreSortedByKeyWithTypeAndValueText) {
    m_store->SetString("zeta", "last");
    m_store->SetFloat("beta", 0.1f);
    m_store->SetInt("alpha", -12);
    m_store->SetFloat("gamma", 3.0f);
    // Listed without a flush, so the entries come from the store's memory.
    std::vector<SettingsStore::Entry> entries = m_store->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "alpha");
    EXPECT_EQ(entries[0].type, SettingType::Int);
    EXPECT_EQ(entries[0].value, "-12");
    EXPECT_EQ(entries[1].key, "beta");
    EXPECT_EQ(entries[1].type, SettingType::Float);
    // The text is the short form of the float, not the longer digits of 0.1f widened to a double.
    // A whole float such as 3.0f reads "3", so only the type tells it from an int.
    EXPECT_EQ(entries[1].value, "0.1");
    EXPECT_EQ(entries[2].value, "3");
    EXPECT_EQ(entries[3].type, SettingType::String);
    EXPECT_EQ(entries[3].value, "last");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // A null `value` removes the variable for the scope, which is not the same as setting it to an
    // empty text.
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        // Copied at once, because the text getenv points to may change with the setenv below.
        if (old) m_old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* m_name;
    // Empty when the variable was not set before, so that the destructor removes it instead of
    // leaving an empty one.
    std::optional<std::string> m_old;
};

// A back-end that cannot keep a copy: the copy becomes an entry of the store itself, written by
// the next flush together with whatever replaces the original, so the text is never lost.
class NoAsideBackend : public MemorySettingsBackend {
public:
    using MemorySettingsBackend::MemorySettingsBackend;
    std::string SetAside(const std::string&, const std::string&) override {
        throw std::runtime_error("settings.sqlite3.k.unreadable-1.txt: cannot be written (No space left on device)");
    }
};

TEST(SettingsStoreSetAsideTest, WhenNoCopyCanBeMadeTheTextIsKeptInTheStoreItself) {
    auto contents = std::make_shared<MemorySettingsBackend::Contents>();
    (*contents)["k"] = std::string("damaged text");
    SettingsStore store(std::make_unique<NoAsideBackend>(contents));
    // The back-end's exception does not come out of SetAside. The returned text says where the
    // copy went and why it is not a file.
    std::string kept = store.SetAside("k");
    EXPECT_NE(kept.find("the settings entry \"k.unreadable\""), std::string::npos) << kept;
    EXPECT_NE(kept.find("No space left on device"), std::string::npos) << kept;
    // The original is replaced before anything was flushed, so the copy must already hold the old
    // text by now. One flush then stores both entries.
    store.SetString("k", "the new text");
    store.Flush();
    EXPECT_EQ(contents->at("k"), SettingValue(std::string("the new text")));
    EXPECT_EQ(contents->at("k.unreadable"), SettingValue(std::string("damaged text")));
}

TEST(SettingsStoreSetAsideTest, AMemoryBackEndKeepsTheCopiesItself) {
    auto contents = std::make_shared<MemorySettingsBackend::Contents>();
    (*contents)["n"] = 12;
    auto backend = std::make_unique<MemorySettingsBackend>(contents);
    MemorySettingsBackend* memory = backend.get();
    SettingsStore store(std::move(backend));
    EXPECT_NE(store.SetAside("n").find("memory"), std::string::npos);
    // Setting the same value aside again adds no second copy, so one remains, with the int 12 kept
    // as the text "12".
    store.SetAside("n");
    ASSERT_EQ(memory->Asides().size(), 1u);
    EXPECT_EQ(memory->Asides()[0], std::make_pair(std::string("n"), std::string("12")));
}

TEST(SettingsStoreDataDirectoryTest, FollowsXdgDataHomeThenHome) {
    // Holds for the whole test, while each block below sets XDG_DATA_HOME for itself and puts it
    // back at its end.
    ScopedEnvironment home("HOME", "/home/player");
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(SettingsStore::DefaultDataDirectory(), "/data/xdg/fuseline");
    }
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(SettingsStore::DefaultDataDirectory(), "/home/player/.local/share/fuseline");
    }
    {
        // Set but empty counts as not set; taken literally it would give a path at the file
        // system's root.
        ScopedEnvironment xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(SettingsStore::DefaultDataDirectory(), "/home/player/.local/share/fuseline");
    }
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "relative/dir");  // ignored, as the XDG rules say
        EXPECT_EQ(SettingsStore::DefaultDataDirectory(), "/home/player/.local/share/fuseline");
    }
    EXPECT_EQ(SettingsStore::FilePathIn("/data/xdg/fuseline"), "/data/xdg/fuseline/settings.sqlite3");
}

}  // namespace
}  // namespace engine
