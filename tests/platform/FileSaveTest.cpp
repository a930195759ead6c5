#include <filesystem>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "platform/win/FileCopy.h"
#include "platform/win/FileSave.h"
#include "platform/win/SaveFailure.h"
#include "platform/win/SaveFaults.h"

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

// A fault of one step of the save, for as long as the guard lives.
class TFault {
public:
    TFault(TSaveStep step, int error) : FStep(step) { InjectSaveFault(step, error); }
    ~TFault() { InjectSaveFault(FStep, 0); }
    TFault(const TFault&) = delete;
    TFault& operator=(const TFault&) = delete;

private:
    TSaveStep FStep;
};

std::size_t FilesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Saves of a project with its backup, in a loop, killed at random moments, on a file system with
// unnamed files and on one without (FAT through FUSE): after every kill the project and the
// backup are each one whole version, and whatever the killed save left is gone after the next
// save. Nothing removed the temporaries of killed saves, so on a file system without unnamed
// files nearly every kill left a full-size file behind for good.
TEST(FileSave, SavesKilledAtRandomMomentsLeaveNoTemporary) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int KillsPerCase = 4; // each fork copies the sanitizer's shadow memory
#else
    constexpr int KillsPerCase = 8;
#endif
    struct TCase {
        std::size_t Bytes;
        int MaxDelayUs; // the kill comes at a random moment up to this long after the fork
        bool Unnamed;   // the file system makes unnamed files
    };
    const TCase cases[] = {{20 * 1024, 20000, true},
                           {20 * 1024, 20000, false},
                           {4 * 1024 * 1024, 60000, true},
                           {4 * 1024 * 1024, 60000, false}};
    std::mt19937 random(20261214);
    for (const TCase& c : cases) {
        const TFault fault(TSaveStep::Unnamed, c.Unnamed ? 0 : EOPNOTSUPP);
        TTempDir dir;
        const std::string file = dir.File("road.zpf"), backup = dir.File("road.bak");
        const std::string a(c.Bytes, 'a'), b(c.Bytes, 'b');
        ASSERT_TRUE(SaveFileAtomically(file, a, backup));
        ASSERT_TRUE(SaveFileAtomically(file, b, backup));
        int kills = 0;
        for (int k = 0; k < KillsPerCase; ++k) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (int n = 0;; ++n) (void)SaveFileAtomically(file, n % 2 ? b : a, backup);
            }
            usleep(std::uniform_int_distribution<int>(0, c.MaxDelayUs)(random));
            ASSERT_EQ(kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status));
            kills += 1;
            const std::string project = Read(file), kept = Read(backup);
            const std::string where = std::to_string(c.Bytes) + (c.Unnamed ? " bytes, kill " : " bytes named, kill ");
            EXPECT_TRUE(project == a || project == b) << where << k;
            EXPECT_TRUE(kept == a || kept == b) << where << k;
            ASSERT_TRUE(SaveFileAtomically(file, b, backup));
            EXPECT_EQ(FilesIn(dir.Path()), 2u) << where << k;
        }
        EXPECT_EQ(kills, KillsPerCase);
    }
}

// A temporary of a process that still runs is its save in progress: the sweep leaves it.
TEST(FileSave, TheSweepKeepsTheTemporariesOfLiveProcesses) {
    TTempDir dir;
    const std::string live = dir.File(".rivo~p1.abcdef"); // process 1 runs as long as the system
    const std::string other = dir.File(".rivo~notours");
    tempfile::Write(live, "in progress");
    tempfile::Write(other, "a user's file");
    ASSERT_TRUE(SaveFileAtomically(dir.File("road.zpf"), "x"));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(other));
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

// A file system without chmod answers the mode copy with an error; the save goes on without it.
TEST(FileSave, AModeCopyThatFailsDoesNotFailTheSave) {
    TTempDir dir;
    const std::string file = dir.File("road.zpf");
    for (const int error : {ENOSYS, EPERM, EOPNOTSUPP}) {
        const TFault fault(TSaveStep::ModeCopy, error);
        ASSERT_TRUE(SaveFileAtomically(file, "old", dir.File("road.bak"))) << error;
        ASSERT_TRUE(SaveFileAtomically(file, "new", dir.File("road.bak"))) << error;
        EXPECT_EQ(Read(file), "new");
        EXPECT_EQ(Read(dir.File("road.bak")), "old");
        EXPECT_EQ(LastSaveFailure().Cause, TSaveCause::None);
    }
}

// Each failure is recorded with the cause a user can act on; the file and backup stay as they were.
TEST(FileSave, AFailedSaveRecordsItsCause) {
    struct TCase {
        const char* Name;
        TSaveStep Step;
        int Error;
        TSaveCause Cause;
        const char* InText;
    };
    const TCase cases[] = {
        {"disk full", TSaveStep::Write, ENOSPC, TSaveCause::DiskFull, "빈 공간이 없습니다"},
        {"quota used up", TSaveStep::Write, EDQUOT, TSaveCause::DiskFull, "빈 공간이 없습니다"},
        {"read-only medium", TSaveStep::CreateTemp, EROFS, TSaveCause::ReadOnly, "읽기 전용"},
        {"folder not writable", TSaveStep::CreateTemp, EACCES, TSaveCause::NoPermission, "쓸 권한이 없습니다"},
        {"input/output error", TSaveStep::Write, EIO, TSaveCause::Other, "시스템 오류"},
    };
    for (const TCase& c : cases) {
        TTempDir dir;
        const std::string file = dir.File("road.zpf"), backup = dir.File("road.bak");
        ASSERT_TRUE(SaveFileAtomically(file, "old", backup));
        ASSERT_TRUE(SaveFileAtomically(file, "current", backup));
        {
            const TFault fault(c.Step, c.Error);
            EXPECT_FALSE(SaveFileAtomically(file, "new", backup)) << c.Name;
        }
        EXPECT_EQ(LastSaveFailure().Cause, c.Cause) << c.Name;
        EXPECT_NE(SaveFailureText(LastSaveFailure()).find(c.InText), std::string::npos) << c.Name;
        EXPECT_EQ(Read(file), "current") << c.Name;
        EXPECT_EQ(Read(backup), "old") << c.Name;
        EXPECT_EQ(FilesIn(dir.Path()), 2u) << c.Name;
    }
    // A folder where the backup goes: the save fails naming it, and the file is not replaced.
    TTempDir dir;
    const std::string file = dir.File("road.zpf"), backup = dir.File("road.bak");
    ASSERT_TRUE(SaveFileAtomically(file, "current"));
    std::filesystem::create_directory(backup);
    tempfile::Write(backup + "/inside", "kept");
    EXPECT_FALSE(SaveFileAtomically(file, "new", backup));
    EXPECT_EQ(LastSaveFailure().Cause, TSaveCause::BackupInTheWay);
    EXPECT_EQ(LastSaveFailure().Backup, backup);
    EXPECT_EQ(Read(file), "current");
    EXPECT_EQ(Read(backup + "/inside"), "kept");
    EXPECT_EQ(SaveFailedMessage("실패"), "실패\n\n" + SaveFailureText({TSaveCause::BackupInTheWay, EISDIR, backup}));
    EXPECT_EQ(LastSaveFailure().Cause, TSaveCause::None); // the message took the record
    EXPECT_EQ(FilesIn(dir.Path()), 2u);
}

// A project with a second name: its backup is a copy, so editing the other name in place leaves
// the backup as it was.
TEST(FileSave, TheBackupOfAFileWithTwoNamesIsACopy) {
    TTempDir dir;
    const std::string file = dir.File("road.zpf"), backup = dir.File("road.bak"), other = dir.File("other.zpf");
    ASSERT_TRUE(SaveFileAtomically(file, "old"));
    std::filesystem::create_hard_link(file, other);
    ASSERT_TRUE(SaveFileAtomically(file, "new", backup));
    EXPECT_EQ(Read(backup), "old");
    EXPECT_EQ(std::filesystem::hard_link_count(backup), 1u);
    tempfile::Write(other, "edited in place");
    EXPECT_EQ(Read(backup), "old");
    EXPECT_EQ(Read(file), "new");
    // A file with one name is backed up by a second name of its bytes (nothing copied).
    const std::string one = dir.File("one.zpf"), oneBackup = dir.File("one.bak");
    ASSERT_TRUE(SaveFileAtomically(one, "first"));
    struct stat st {};
    ASSERT_EQ(stat(one.c_str(), &st), 0);
    ASSERT_TRUE(SaveFileAtomically(one, "second", oneBackup));
    struct stat kept {};
    ASSERT_EQ(stat(oneBackup.c_str(), &kept), 0);
    EXPECT_EQ(kept.st_ino, st.st_ino);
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
