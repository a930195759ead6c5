#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    const TSaveResult saved = SaveFileAtomically(file, std::string(4096, 'x'), backup);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.Cause, TSaveCause::TooLarge);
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

// The temporaries in folder (names beginning ".rivo~"), each with its kind: 'p' the new
// content, 'b' the backup being made.
struct TLeftover {
    std::string Path;
    char Kind;
};
std::vector<TLeftover> Temporaries(const std::string& folder) {
    std::vector<TLeftover> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(".rivo~", 0) == 0) out.push_back({e.path().string(), name.size() > 6 ? name[6] : '?'});
    }
    return out;
}

// What a kill left, as the renames' window allows it: nothing, or the new content whole and
// named (with or without the backup's temporary beside it), never a backup's temporary alone,
// never a part of the content. False with why otherwise.
bool OnlyTheRenamesWindow(const std::vector<TLeftover>& left, const std::string& a, const std::string& b,
                          std::string& why) {
    int data = 0, backups = 0;
    for (const TLeftover& t : left) {
        if (t.Kind == 'p') {
            ++data;
            const std::string content = tempfile::Read(t.Path);
            if (content != a && content != b) why += "a part of the content: " + t.Path + "\n";
        } else if (t.Kind == 'b') {
            ++backups;
        } else {
            why += "not a temporary of ours: " + t.Path + "\n";
        }
    }
    if (data > 1 || backups > 1) why += "more temporaries than one save has\n";
    if (backups > 0 && data == 0) why += "the backup's temporary without the content's\n";
    return why.empty();
}

// Saves of a project with its backup, in a loop, killed at random moments, on a file system with
// unnamed files and on one without (FAT through FUSE): after every kill the project and the
// backup are each one whole version; the folder, counted right after the kill, holds nothing
// but what the renames' window leaves where files are made without a name, at most the two
// temporaries of one save where they are not; and the next save of the project removes them.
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
    int kills = 0, leftUnnamed = 0, leftNamed = 0;
    for (const TCase& c : cases) {
        const TFault fault(TSaveStep::Unnamed, c.Unnamed ? 0 : EOPNOTSUPP);
        TTempDir dir;
        const std::string file = dir.File("road.zpf"), backup = dir.File("road.bak");
        const std::string a(c.Bytes, 'a'), b(c.Bytes, 'b');
        ASSERT_TRUE(SaveFileAtomically(file, a, backup));
        ASSERT_TRUE(SaveFileAtomically(file, b, backup));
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
            const std::vector<TLeftover> left = Temporaries(dir.Path());
            (c.Unnamed ? leftUnnamed : leftNamed) += left.empty() ? 0 : 1;
            if (c.Unnamed) {
                std::string why;
                EXPECT_TRUE(OnlyTheRenamesWindow(left, a, b, why)) << where << k << "\n" << why;
            } else {
                EXPECT_LE(left.size(), 2u) << where << k;
            }
            ASSERT_TRUE(SaveFileAtomically(file, b, backup));
            EXPECT_EQ(FilesIn(dir.Path()), 2u) << where << k;
        }
    }
    EXPECT_EQ(kills, KillsPerCase * static_cast<int>(std::size(cases)));
    std::printf("kills %d: a temporary left after %d of the unnamed, %d of the named\n", kills, leftUnnamed,
                leftNamed);
}

// Which call of the writer's step hook kills the save (counted in the child).
int KillAtCall = 0;
int StepCalls = 0;
TSaveStep KilledAt = TSaveStep::Unnamed;
void KillAtTheCall(TSaveStep step) {
    if (++StepCalls == KillAtCall) {
        KilledAt = step;
        raise(SIGKILL);
    }
}

// A save killed at each of its steps in turn, with its backup made as a second name and as a
// copy (the project has another name): nothing is left behind before both temporaries are
// named for the renames, and the project and backup stay whole.
TEST(FileSave, ASaveKilledAtEachStepLeavesATemporaryOnlyInTheRenamesWindow) {
    const std::string a(64 * 1024, 'a'), b(64 * 1024, 'b');
    int steps = 0, windowKills = 0;
    for (const bool copy : {false, true}) {
        TTempDir dir;
        const std::string file = dir.File("road.zpf"), backup = dir.File("road.bak");
        ASSERT_TRUE(SaveFileAtomically(file, a, backup));
        ASSERT_TRUE(SaveFileAtomically(file, b, backup));
        const std::string other = dir.File("other.zpf");
        const std::size_t files = copy ? 3 : 2;
        for (int call = 1;; ++call) {
            if (copy) { // the project's second name, which a save does not carry to the new file
                std::filesystem::remove(other);
                std::filesystem::create_hard_link(file, other);
            }
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                KillAtCall = call;
                SetSaveStepHook(KillAtTheCall);
                _exit(SaveFileAtomically(file, call % 2 ? a : b, backup) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            if (WIFEXITED(status)) {
                EXPECT_EQ(WEXITSTATUS(status), 0) << "the save ran through";
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status));
            ++steps;
            const std::string project = Read(file), kept = Read(backup);
            EXPECT_TRUE(project == a || project == b) << "call " << call;
            EXPECT_TRUE(kept == a || kept == b) << "call " << call;
            const std::vector<TLeftover> left = Temporaries(dir.Path());
            // Only the last step, the backup's rename, comes after the naming: the kill at it
            // leaves both temporaries; every earlier one, nothing.
            const bool inWindow = left.size() == 2;
            windowKills += inWindow ? 1 : 0;
            std::string why;
            EXPECT_TRUE(left.empty() || (inWindow && OnlyTheRenamesWindow(left, a, b, why)))
                << (copy ? "copy, call " : "link, call ") << call << "\n"
                << why;
            ASSERT_TRUE(SaveFileAtomically(file, b, backup));
            EXPECT_EQ(FilesIn(dir.Path()), files) << "call " << call;
        }
    }
    // Link: four steps of the content, the backup's rename; copy: four more of the backup's copy.
    EXPECT_EQ(steps, 5 + 9);
    EXPECT_EQ(windowKills, 2);
}

// Which end of the pipes a save held at its renames uses: it says it is there, then waits.
int HeldSaysFd = -1, HeldWaitsFd = -1;
void HoldAtTheRenames(TSaveStep step) {
    if (step != TSaveStep::BackupRename) return;
    char c = 'h';
    (void)!write(HeldSaysFd, &c, 1);
    (void)!read(HeldWaitsFd, &c, 1);
}

// Runs save in a new PID namespace, as its process pid (1, its init, or 2, which the init
// waits for), and answers the pid, in this namespace, of the process that exits 0 when the save
// succeeded. -1 when no PID namespace can be made (no privilege), with errno.
template <class TSave> pid_t InNewPidNamespace(int pid, TSave save) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t outer = fork();
    if (outer < 0) return -1;
    if (outer == 0) {
        close(ready[0]);
        if (unshare(CLONE_NEWPID) != 0) {
            const int error = errno;
            (void)!write(ready[1], &error, sizeof error);
            _exit(2);
        }
        const pid_t init = fork(); // pid 1 of the new namespace
        if (init < 0) _exit(3);
        if (init == 0) {
            if (pid == 1) _exit(save() ? 0 : 1);
            const pid_t saver = fork(); // pid 2
            if (saver < 0) _exit(3);
            if (saver == 0) _exit(save() ? 0 : 1);
            int status = 0;
            waitpid(saver, &status, 0);
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
        }
        const int none = 0;
        (void)!write(ready[1], &none, sizeof none);
        int status = 0;
        waitpid(init, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
    }
    close(ready[1]);
    int error = 0;
    const bool read = ::read(ready[0], &error, sizeof error) == static_cast<ssize_t>(sizeof error);
    close(ready[0]);
    if (!read || error != 0) {
        int status = 0;
        waitpid(outer, &status, 0);
        errno = read ? error : EIO;
        return -1;
    }
    return outer;
}

int ExitCode(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Two saves into one folder from two PID namespaces (two containers, or two machines on a share
// that see no process of the other): the second save, run while the first holds its temporaries
// at its renames, leaves them alone, and both saves succeed. A temporary was taken as stale when
// its process id did not run in the sweeper's own namespace.
TEST(FileSave, TwoSavesInTwoPidNamespacesLeaveEachOthersTemporaries) {
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
        const TFault fault(TSaveStep::Unnamed, unnamed ? 0 : EOPNOTSUPP);
        TTempDir dir;
        const std::string file = dir.File("road.zpf"), backup = dir.File("road.bak");
        const std::string first(256 * 1024, '1'), second(256 * 1024, '2'), third(256 * 1024, '3');
        ASSERT_TRUE(SaveFileAtomically(file, first, backup));
        int says[2], waits[2];
        ASSERT_EQ(pipe(says), 0);
        ASSERT_EQ(pipe(waits), 0);
        HeldSaysFd = says[1];
        HeldWaitsFd = waits[0];
        // The held save is process 2 of its namespace, the other process 1 of its own, which has
        // no process 2.
        const pid_t held = InNewPidNamespace(2, [&] {
            SetSaveStepHook(HoldAtTheRenames);
            return SaveFileAtomically(file, second, backup).Ok();
        });
        const int error = errno;
        // Only the held save writes to says and reads from waits: a save that ends without
        // reaching its renames closes says, and the read below ends; the test's end closes
        // waits, and a held save ends.
        close(says[1]);
        close(waits[0]);
        if (held < 0) {
            close(says[0]);
            close(waits[1]);
            GTEST_SKIP() << "no PID namespace can be made here (unshare: " << std::strerror(error)
                         << "); the test needs root or CAP_SYS_ADMIN";
        }
        char c = 0;
        ASSERT_EQ(read(says[0], &c, 1), 1); // the first save holds its temporaries, named
        EXPECT_EQ(Temporaries(dir.Path()).size(), 2u);
        const pid_t other =
            InNewPidNamespace(1, [&] { return SaveFileAtomically(file, third, backup).Ok(); });
        ASSERT_GT(other, 0);
        EXPECT_EQ(ExitCode(other), 0) << "the save in the other namespace";
        ASSERT_EQ(write(waits[1], "g", 1), 1);
        EXPECT_EQ(ExitCode(held), 0) << "the save held at its renames";
        close(says[0]);
        close(waits[1]);
        EXPECT_EQ(Read(file), second);  // the held save renamed last
        EXPECT_EQ(Read(backup), first); // its backup is the file it found
        EXPECT_EQ(FilesIn(dir.Path()), 2u);
    }
}

// What no save holds goes: a temporary without its lock, whatever process id its name carries
// (process 1 runs as long as the system); a user's file that only looks like one stays.
TEST(FileSave, TheSweepRemovesWhatNoSaveHolds) {
    TTempDir dir;
    const std::string old = dir.File(".rivo~p1.abcdef"), other = dir.File(".rivo~notours");
    const std::string folder = dir.File(".rivo~p2.abcdef");
    tempfile::Write(old, "left by a killed save of an earlier version");
    tempfile::Write(other, "a user's file");
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(SaveFileAtomically(dir.File("road.zpf"), "x"));
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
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

// A backup in a folder of another file system (here the shared memory one) cannot be a second
// name of the old file: it is a copy, and the save goes through.
TEST(FileSave, ABackupOnAnotherFileSystemIsACopy) {
    TTempDir dir;
    char pattern[] = "/dev/shm/rivo-test-XXXXXX";
    if (!std::filesystem::is_directory("/dev/shm") || !mkdtemp(pattern))
        GTEST_SKIP() << "no /dev/shm to hold a backup on another file system";
    const std::string other = pattern;
    const std::string file = dir.File("road.zpf"), backup = other + "/road.bak";
    ASSERT_TRUE(SaveFileAtomically(file, "old"));
    ASSERT_TRUE(SaveFileAtomically(file, "new", backup));
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Read(backup), "old");
    EXPECT_EQ(FilesIn(other), 1u);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
    std::filesystem::remove_all(other);
}

// A file system without chmod answers the mode copy with an error; the save goes on without it.
TEST(FileSave, AModeCopyThatFailsDoesNotFailTheSave) {
    TTempDir dir;
    const std::string file = dir.File("road.zpf");
    for (const int error : {ENOSYS, EPERM, EOPNOTSUPP}) {
        const TFault fault(TSaveStep::ModeCopy, error);
        ASSERT_TRUE(SaveFileAtomically(file, "old", dir.File("road.bak"))) << error;
        const TSaveResult saved = SaveFileAtomically(file, "new", dir.File("road.bak"));
        ASSERT_TRUE(saved) << error;
        EXPECT_EQ(saved.Cause, TSaveCause::None);
        EXPECT_EQ(Read(file), "new");
        EXPECT_EQ(Read(dir.File("road.bak")), "old");
    }
}

// Each failure answers the cause a user can act on, in Korean with what to do, and names the
// backup when the backup failed; the file and backup stay as they were.
TEST(FileSave, AFailedSaveAnswersItsCause) {
    struct TCase {
        const char* Name;
        TSaveStep Step;
        int Error;
        TSaveCause Cause;
        bool Backup;
        const char* InText;
    };
    const TCase cases[] = {
        {"disk full", TSaveStep::Write, ENOSPC, TSaveCause::DiskFull, false, "빈 공간이 없습니다"},
        {"quota used up", TSaveStep::Write, EDQUOT, TSaveCause::DiskFull, false, "빈 공간이 없습니다"},
        {"read-only medium", TSaveStep::CreateTemp, EROFS, TSaveCause::ReadOnly, false, "읽기 전용"},
        {"folder not writable", TSaveStep::CreateTemp, EACCES, TSaveCause::NoPermission, false,
         "쓸 권한이 없습니다"},
        {"input/output error", TSaveStep::Write, EIO, TSaveCause::Other, false, "시스템 오류"},
        // The backup's rename says what failed, from its error number.
        {"backup: disk full", TSaveStep::BackupRename, ENOSPC, TSaveCause::DiskFull, true,
         "빈 공간이 없습니다"},
        {"backup: not writable", TSaveStep::BackupRename, EACCES, TSaveCause::NoPermission, true,
         "쓸 권한이"},
        {"backup: name too long", TSaveStep::BackupRename, ENAMETOOLONG, TSaveCause::NameTooLong, true,
         "너무 깁니다"},
    };
    for (const TCase& c : cases) {
        TTempDir dir;
        const std::string file = dir.File("road.zpf"), backup = dir.File("road.bak");
        ASSERT_TRUE(SaveFileAtomically(file, "old", backup));
        ASSERT_TRUE(SaveFileAtomically(file, "current", backup));
        TSaveResult saved;
        {
            const TFault fault(c.Step, c.Error);
            saved = SaveFileAtomically(file, "new", backup);
        }
        EXPECT_FALSE(saved) << c.Name;
        EXPECT_EQ(saved.Cause, c.Cause) << c.Name;
        EXPECT_EQ(saved.Backup, c.Backup) << c.Name;
        const std::string text = SaveFailureText(saved);
        EXPECT_NE(text.find(c.InText), std::string::npos) << c.Name << ": " << text;
        EXPECT_EQ(text.rfind("백업 파일을 만들지 못했습니다.\n" + backup + "\n", 0) == 0, c.Backup)
            << c.Name << ": " << text;
        EXPECT_EQ(Read(file), "current") << c.Name;
        EXPECT_EQ(Read(backup), "old") << c.Name;
        EXPECT_EQ(FilesIn(dir.Path()), 2u) << c.Name;
    }
}

// What a user meets in the folder: a folder where the backup or the file goes, a name too long,
// a link that leads back to itself, a file where a folder of the path should be. Each is said
// in Korean with what to do (no system text), and nothing is replaced.
TEST(FileSave, WhatStandsInTheWayIsSaidInKorean) {
    TTempDir dir;
    const std::string file = dir.File("road.zpf"), backup = dir.File("road.bak");
    ASSERT_TRUE(SaveFileAtomically(file, "current"));
    std::filesystem::create_directory(backup);
    tempfile::Write(backup + "/inside", "kept");
    const std::string loop = dir.File("loop.zpf");
    std::filesystem::create_symlink("loop2.zpf", loop);
    std::filesystem::create_symlink("loop.zpf", dir.File("loop2.zpf"));
    std::filesystem::create_directory(dir.File("folder.zpf"));
    const struct {
        const char* Name;
        std::string Path, Backup;
        TSaveCause Cause;
        std::string Text;
    } cases[] = {
        {"a folder at the backup", file, backup, TSaveCause::FolderInTheWay,
         "백업 파일을 만들지 못했습니다.\n" + backup +
             "\n그 이름의 폴더가 있습니다.\n폴더를 옮기거나 다른 이름으로 저장해 주세요."},
        {"a folder at the file", dir.File("folder.zpf"), "", TSaveCause::FolderInTheWay,
         dir.File("folder.zpf") +
             "\n그 이름의 폴더가 있습니다.\n폴더를 옮기거나 다른 이름으로 저장해 주세요."},
        {"a name too long", dir.File(std::string(300, 'n') + ".zpf"), "", TSaveCause::NameTooLong,
         "파일 이름이나 경로가 너무 깁니다.\n더 짧은 이름으로, 또는 더 위의 폴더에 저장해 주세요."},
        {"a link loop", loop, "", TSaveCause::LinkLoop,
         "그 이름의 바로 가기(심볼릭 링크)가 돌고 돌아 자기 자신을 가리킵니다.\n링크를 고치거나 다른 "
         "이름으로 저장해 주세요."},
        {"a file in the path", file + "/inner.zpf", "", TSaveCause::NoFolder,
         "경로 가운데 폴더가 아닌 파일이 있습니다.\n경로를 확인하거나 다른 곳에 저장해 주세요."},
        {"a folder that is gone", dir.File("no/such/file.txt"), "", TSaveCause::NoFolder, CheckTheFolder},
    };
    for (const auto& c : cases) {
        const TSaveResult saved = SaveFileAtomically(c.Path, "new", c.Backup);
        EXPECT_EQ(saved.Cause, c.Cause) << c.Name;
        EXPECT_EQ(SaveFailureText(saved), c.Text) << c.Name;
    }
    EXPECT_EQ(SaveFailedMessage("실패", SaveFileAtomically(file, "new", backup)),
              "실패\n\n" + SaveFailureText(SaveFileAtomically(file, "new", backup)));
    EXPECT_EQ(Read(file), "current");
    EXPECT_EQ(Read(backup + "/inside"), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.zpf")));
    EXPECT_EQ(FilesIn(dir.Path()), 5u);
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
    EXPECT_EQ(SaveFailureText(SaveFileAtomically(dir.File("no/such/file.txt"), "x")),
              CheckTheFolder); // what to do about a folder that is gone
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
