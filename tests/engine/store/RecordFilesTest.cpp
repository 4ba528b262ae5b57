/*
 * Saves named records into a temporary folder and reads them back, checking that a save replaces
 * the whole record or leaves the old one in place. Names that could lead out of the folder are
 * refused. The disk-full case runs in a forked child with a file size limit, and the parent then
 * checks what the child left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Log.h"
#include "engine/store/RecordFiles.h"
#include "support/TempFolder.h"

namespace md {

TEST(RecordFiles, ARecordIsReplacedWholeAndNamesStayInTheFolder) {
    TempFolder folder;
    RecordFiles records(folder.Path());
    EXPECT_FALSE(records.Exists("PlayerData.rec"));
    EXPECT_EQ(records.Load("PlayerData.rec"), std::nullopt);
    EXPECT_TRUE(records.Save("PlayerData.rec", "first"));
    EXPECT_TRUE(records.Save("PlayerData.rec", "second"));
    EXPECT_EQ(records.Load("PlayerData.rec"), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary is left";

    Log::SetEcho(false);
    for (const char* name : {"../escape", "/etc/passwd", "", ".hidden", "a/b"}) {
        EXPECT_FALSE(records.Save(name, "x")) << name;
        EXPECT_FALSE(records.Exists(name)) << name;
    }
    EXPECT_TRUE(records.Save("broken.rec", "{not json"));
    EXPECT_EQ(records.LoadJson("broken.rec"), std::nullopt);
    Log::SetEcho(true);
    records.Delete("PlayerData.rec");
    // Deleting a record that is already gone is allowed and changes nothing.
    records.Delete("PlayerData.rec");
    EXPECT_FALSE(records.Exists("PlayerData.rec"));
}

TEST(RecordFiles, AFullDiskKeepsThePreviousRecord) {
    TempFolder folder;
    RecordFiles records(folder.Path());
    ASSERT_TRUE(records.Save("Settings.rec", "old"));
    // The size limit holds for a whole process, so it is set in a child and the test program keeps
    // its own.
    pid_t child = fork();
    if (child == 0) {
        Log::SetEcho(false);
        // Going past the limit would otherwise kill the child by signal. Ignored, it makes the
        // write fail with an error that Save can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        int errors = Log::ErrorCount();
        bool saved = records.Save("Settings.rec", std::string(100000, 'n'));
        // Leaves without running destructors, so the child does not remove the folder that the
        // parent still needs.
        _exit(!saved && Log::ErrorCount() == errors + 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(records.Load("Settings.rec"), "old");
    EXPECT_FALSE(std::filesystem::exists(folder / "Settings.rec.writing"));
}

}  // namespace md
