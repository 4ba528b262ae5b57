/*
 * Checks a store that gathers writes in memory and puts them on disk in one commit. Values are
 * mostly read back through a second store on the same path, which shows what is really in the
 * file. Harder cases run in a child process that is killed or limited in file size, after which
 * the parent opens the file and looks for a whole, earlier state. Damaged files must be moved
 * aside, not overwritten.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "base/Log.h"
#include "engine/store/SaveStore.h"
#include "support/Child.h"
#include "support/TempFolder.h"

namespace md {
namespace {

struct Loadout {
    std::string weapon;
    int level = 0;
    std::vector<int> gems;
    // Generates the conversion to and from JSON, with the member names as keys. This is what lets
    // a Loadout be saved and loaded like a plain value.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Loadout, weapon, level, gems)
};

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

}  // namespace

TEST(StoreFile, ValuesComeBackWithTheKindTheyWereSavedWith) {
    TempFolder folder;
    {
        // Closed at the end of this block without a Commit, so closing must write what is pending
        // for the store below to find it.
        SaveStore store(folder.Path());
        store.Save("gem", 120);
        store.Save("speed", 1.5f);
        store.Save("tutorial", true);
        store.Save("name", "Rook");
        store.Save("loadout", Loadout{"bow", 3, {1, 2}});
        // 2^40 is 1099511627776, too large for an int, so loading it with an int default further
        // down gives that default, 3.
        store.Save("big", int64_t{1} << 40);
        store.File("run").Save("level", 7);
    }
    SaveStore store(folder.Path());
    EXPECT_EQ(store.Load("gem", 0), 120);
    EXPECT_FLOAT_EQ(store.Load("speed", 0.0f), 1.5f);
    EXPECT_TRUE(store.Load("tutorial", false));
    EXPECT_EQ(store.Load("name", ""), "Rook");
    Loadout loadout = store.Load("loadout", Loadout{});
    EXPECT_EQ(loadout.weapon, "bow");
    EXPECT_EQ(loadout.gems, (std::vector<int>{1, 2}));
    EXPECT_EQ(store.File("run").Load("level", 0), 7);
    // "level" was saved in the separate file "run", so the main store does not know the key.
    EXPECT_FALSE(store.Exists("level"));

    // Another kind, or a number that does not fit, reads as the default; Read says why.
    EXPECT_EQ(store.Load("name", 7), 7);
    EXPECT_EQ(store.Load("gem", 2.5f), 2.5f);
    EXPECT_EQ(store.Load("big", 3), 3);
    EXPECT_EQ(store.Load("absent", 9), 9);
    // Load hides the difference between a wrong kind and a missing key behind its default. Read
    // keeps them apart: the first throws, the second gives an empty optional.
    EXPECT_THROW(store.Read<int>("name"), StoreKindError);
    EXPECT_EQ(store.Read<int>("absent"), std::nullopt);

    store.Delete("gem");
    // The delete is seen by this store at once, before the commit carries it to the file.
    EXPECT_FALSE(store.Exists("gem"));
    store.Commit();
    EXPECT_FALSE(SaveStore(folder.Path()).Exists("gem"));
    EXPECT_THROW(store.File("../elsewhere"), std::invalid_argument);
}

TEST(StoreFile, NothingIsWrittenUntilTheFrameCommits) {
    TempFolder folder;
    StoreFile writer(folder / "save.db", "save.db");
    writer.Save("gem", 5);
    writer.Save("paid", true);
    EXPECT_EQ(writer.PendingCount(), 2u);
    // A store opened now reads the file only, so the two pending writes are invisible to it.
    EXPECT_FALSE(StoreFile(folder / "save.db", "save.db").Exists("gem"));
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(writer.PendingCount(), 0u);
    StoreFile reader(folder / "save.db", "save.db");
    EXPECT_EQ(reader.Load("gem", 0), 5);
    EXPECT_TRUE(reader.Load("paid", false));
}

TEST(StoreFile, KilledWhileWritingEveryFrameIsWholeOrAbsent) {
    TempFolder folder;
    std::filesystem::path path = folder / "save.db";
    // The highest frame found so far. A later round may not find a lower one, since that would
    // mean a committed frame was lost.
    int64_t lastSeen = 0;
    for (int round = 0; round < 6; round++) {
        KillableChild child([&](const std::function<void()>& ready) {
            StoreFile store(path, "save.db");
            // Each frame moves gems into the bag: the two keys must always add up.
            for (int64_t frame = store.Load<int64_t>("frame", 0) + 1;; frame++) {
                store.Save("frame", frame);
                // In frame 7 gems is 993 and bag is 7. If gems stayed at frame 7 while bag came
                // from frame 8, the sum would be 1001, so a half-written frame shows.
                store.Save("gems", 1000 - frame);
                store.Save("bag", frame);
                // Its length follows from the frame number, which ties the note to the frame and
                // varies how much each commit writes.
                store.Save("note", std::string(static_cast<size_t>(frame % 5000), 'x'));
                store.Commit();
                // Signalled only after a commit, so at least one frame is on disk when the parent
                // goes on to kill.
                ready();
            }
            return 0;
        });
        ASSERT_TRUE(child.WaitUntilReady());
        // Waits 5 ms in the first round and 40 ms in the last, so the kill falls at different
        // points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 7));
        child.Kill();

        StoreFile store(path, "save.db");
        // The default of -1 fails the check against lastSeen if the key is absent. For gems and
        // bag it would give -2, not 1000.
        int64_t frame = store.Load<int64_t>("frame", -1);
        EXPECT_GE(frame, lastSeen);
        EXPECT_EQ(store.Load<int64_t>("gems", -1) + store.Load<int64_t>("bag", -1), 1000);
        EXPECT_EQ(store.Load<std::string>("note", "?"), std::string(static_cast<size_t>(frame % 5000), 'x'));
        lastSeen = frame;
    }
    EXPECT_GT(lastSeen, 1);
}

TEST(StoreFile, ADamagedFileIsSetAsideAndAFreshOneStarts) {
    TempFolder folder;
    std::filesystem::path path = folder / "save.db";
    // The first round leaves a good file holding gem 1. The second overwrites it with other bad
    // bytes, so a second damaged file has to find a free name beside the first.
    for (int n = 1; n <= 2; n++) {
        WriteBytes(path, fmt::format("not a database {}", n));
        int errors = Log::ErrorCount();
        Log::SetEcho(false);
        StoreFile store(path, "save.db");
        Log::SetEcho(true);
        EXPECT_EQ(Log::ErrorCount(), errors + 1);
        EXPECT_FALSE(store.Exists("gem"));
        store.Save("gem", n);
        EXPECT_TRUE(store.Commit());
    }
    // Each damaged file keeps its own name; none is overwritten.
    EXPECT_EQ(ReadBytes(folder / "save.db.damaged-1"), "not a database 1");
    EXPECT_EQ(ReadBytes(folder / "save.db.damaged-2"), "not a database 2");
    EXPECT_EQ(StoreFile(path, "save.db").Load("gem", 0), 2);
}

TEST(StoreFile, ADamagedPageIsFoundAtOpening) {
    TempFolder folder;
    std::filesystem::path path = folder / "save.db";
    {
        StoreFile store(path, "save.db");
        // 2000 values of 100 bytes come to 200000 bytes, so the bytes spoiled below, from 20000 up
        // to 24000, lie well inside the file.
        for (int i = 0; i < 2000; i++) store.Save(fmt::format("key{}", i), std::string(100, 'v'));
        store.Commit();
    }
    {
        // Checkpoint everything into the main file, then spoil a page in its middle.
        StoreFile store(path, "save.db");
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 40000u);
    for (size_t i = 20000; i < 24000; i++) bytes[i] = static_cast<char>(i * 7);
    WriteBytes(path, bytes);
    // A log left beside the file could supply good copies of the spoiled page, so opening must
    // depend on the main file alone.
    std::filesystem::remove(folder / "save.db-wal");
    Log::SetEcho(false);
    StoreFile store(path, "save.db");
    Log::SetEcho(true);
    EXPECT_TRUE(std::filesystem::exists(folder / "save.db.damaged-1"));
    EXPECT_FALSE(store.Exists("key1"));
}

TEST(StoreFile, AFullDiskIsReportedAndHarmsNothingSaved) {
    TempFolder folder;
    std::filesystem::path path = folder / "save.db";
    {
        StoreFile store(path, "save.db");
        store.Save("gem", 50);
        store.Commit();
    }
    // In a child whose files may not grow, as when the disk is full.
    int status = InChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        // Opened before the limit is set, so only the commit can run into it.
        StoreFile store(path, "save.db");
        // 204800 bytes, while the sword alone takes 1048576, so the commit cannot fit.
        rlimit limit{200 * 1024, 200 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        int errors = Log::ErrorCount();
        store.Save("gem", 10);
        store.Save("sword", std::string(1 << 20, 's'));
        // Each failed expectation has its own exit code, so the status compared in the parent
        // names the step that went wrong.
        if (store.Commit()) return 1;
        if (!store.Failing() || Log::ErrorCount() != errors + 1) return 2;
        if (store.Commit() || Log::ErrorCount() != errors + 1) return 3;  // reported once
        // Both writes stay pending after the failed commits, so they are not lost to a later try.
        if (store.PendingCount() != 2) return 4;
        return 0;
    });
    EXPECT_EQ(status, 0);
    StoreFile store(path, "save.db");
    // Gem 10 was small enough to fit by itself, but it shared a commit with the sword. Finding 50
    // shows that the two failed together.
    EXPECT_EQ(store.Load("gem", 0), 50);
    EXPECT_FALSE(store.Exists("sword"));
}

}  // namespace md
