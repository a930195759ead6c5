#include <filesystem>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "platform/win/FileCopy.h"
#include "platform/win/FileSave.h"

using namespace platform;

namespace {

std::string Read(const std::string& file) {
    std::string content;
    EXPECT_TRUE(ReadWholeFile(file, content)) << file;
    return content;
}

TEST(FileSave, ReplacesWholeAndKeepsABackup) {
    TTempDir dir;
    const std::string file = dir.File("road.zpf");
    const std::string backup = dir.File("road.bak");
    ASSERT_TRUE(SaveFileAtomically(file, "first", backup));
    EXPECT_FALSE(std::filesystem::exists(backup)); // nothing to back up yet
    ASSERT_TRUE(SaveFileAtomically(file, std::string("second\0binary", 13), backup));
    EXPECT_EQ(Read(file), std::string("second\0binary", 13));
    EXPECT_EQ(Read(backup), "first");
    ASSERT_TRUE(SaveFileAtomically(file, "third", backup));
    EXPECT_EQ(Read(backup), std::string("second\0binary", 13)); // an older backup is replaced
    // No temporary files are left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(FileSave, FailureLeavesFileAndBackupAlone) {
    TTempDir dir;
    const std::string file = dir.File("road.zpf");
    const std::string backup = dir.File("road.bak");
    ASSERT_TRUE(SaveFileAtomically(file, "old", backup));
    ASSERT_TRUE(SaveFileAtomically(file, "current", backup));
    // A file-size limit makes the write fail the way a full disk does, even for root.
    struct rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = previous;
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool saved = SaveFileAtomically(file, std::string(4096, 'x'), backup);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(file), "current");
    EXPECT_EQ(Read(backup), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

// A save killed while it writes (here by the file-size limit's signal, at the same byte every
// time) leaves the old file whole and no temporary file behind.
TEST(FileSave, ASaveKilledWhileWritingLeavesNoTemporary) {
    TTempDir dir;
    const std::string file = dir.File("road.zpf");
    ASSERT_TRUE(SaveFileAtomically(file, "current"));
    for (int k = 0; k < 3; ++k) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            struct rlimit limit {};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
            (void)SaveFileAtomically(file, std::string(1 << 20, 'x')); // killed by the size limit: no answer
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    }
    EXPECT_EQ(Read(file), "current");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileSave, BackupsThatAreLinksOrTheFileItself) {
    TTempDir dir;
    // A backup path that is a symbolic link stays a link; the file it points to gets the bytes.
    const std::string file = dir.File("road.zpf"), kept = dir.File("kept.bak"), link = dir.File("road.bak");
    ASSERT_TRUE(SaveFileAtomically(kept, "older"));
    std::filesystem::create_symlink(kept, link);
    ASSERT_TRUE(SaveFileAtomically(file, "first", link));
    ASSERT_TRUE(SaveFileAtomically(file, "second", link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(kept), "first");
    EXPECT_EQ(Read(file), "second");
    // A backup named as the file itself: the save still replaces the file, and nothing is left over.
    const std::string self = dir.File("self.bak");
    ASSERT_TRUE(SaveFileAtomically(self, "one", self));
    ASSERT_TRUE(SaveFileAtomically(self, "two", self));
    EXPECT_EQ(Read(self), "two");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 4);
}

TEST(FileSave, FailsIntoAMissingFolder) {
    TTempDir dir;
    EXPECT_FALSE(SaveFileAtomically(dir.File("no/such/file.txt"), "x"));
    EXPECT_FALSE(SaveFileAtomically("", "x"));
    std::string content = "stale";
    EXPECT_FALSE(ReadWholeFile(dir.File("absent"), content));
    EXPECT_EQ(content, "");
    EXPECT_FALSE(ReadWholeFile(dir.Path(), content)); // a folder is not a file
}

TEST(FileCopy, CopiesAndHonoursFailIfExists) {
    TTempDir dir;
    const std::string a = dir.File("a.zpf"), b = dir.File("a.bak");
    ASSERT_TRUE(SaveFileAtomically(a, "payload"));
    EXPECT_TRUE(CopyFileA(a.c_str(), b.c_str(), FALSE));
    EXPECT_EQ(Read(b), "payload");
    ASSERT_TRUE(SaveFileAtomically(a, "newer"));
    EXPECT_FALSE(CopyFileA(a.c_str(), b.c_str(), TRUE));
    EXPECT_EQ(Read(b), "payload");
    EXPECT_TRUE(CopyFileA(a.c_str(), b.c_str(), FALSE));
    EXPECT_EQ(Read(b), "newer");
    EXPECT_FALSE(CopyFileA(dir.File("missing").c_str(), b.c_str(), FALSE));
    EXPECT_EQ(Read(b), "newer");
}

} // namespace
