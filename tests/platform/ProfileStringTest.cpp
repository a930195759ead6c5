#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/win/FileSave.h"
#include "platform/win/ProfileString.h"

namespace {

std::string Get(const char* section, const char* key, const char* def, const std::string& file,
                DWORD size = 256) {
    char buffer[256] = {};
    GetPrivateProfileStringA(section, key, def, buffer, size, file.c_str());
    return buffer;
}

std::string Read(const std::string& file) {
    std::string content;
    EXPECT_TRUE(platform::ReadWholeFile(file, content));
    return content;
}

TEST(ProfileString, ReadsWithoutRegardToCase) {
    TTempDir dir;
    const std::string file = dir.File("Rivo.cfg");
    ASSERT_TRUE(platform::SaveFileAtomically(file,
                                             "; settings\r\n[DISPLAY]\r\n GAP = 20 \r\nFP_rod=\"a b\"\r\n"
                                             "[Other]\r\nGAP=5\r\n"));
    EXPECT_EQ(Get("display", "gap", "1", file), "20");
    EXPECT_EQ(Get("DISPLAY", "fp_ROD", "", file), "a b");
    EXPECT_EQ(Get("OTHER", "Gap", "1", file), "5");
    EXPECT_EQ(Get("DISPLAY", "missing", "7 ", file), "7"); // trailing blanks of the default dropped
    EXPECT_EQ(Get("NoSection", "GAP", "def", file), "def");
    EXPECT_EQ(Get("DISPLAY", "GAP", "def", dir.File("absent.cfg")), "def");
}

TEST(ProfileString, TruncatesToTheBuffer) {
    TTempDir dir;
    const std::string file = dir.File("a.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "K", "abcdef", file.c_str()));
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", buffer, 4, file.c_str()), 3u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", buffer, 1, file.c_str()), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", buffer, 0, file.c_str()), 0u);
}

TEST(ProfileString, WritingKeepsEverythingElse) {
    TTempDir dir;
    const std::string file = dir.File("Rivo.cfg");
    const std::string original =
        "; comment\r\n[DISPLAY]\r\nGridView_rod=1\r\nOdd line\r\n\r\n[Keep]\r\nx=1\r\n";
    ASSERT_TRUE(platform::SaveFileAtomically(file, original));

    ASSERT_TRUE(WritePrivateProfileStringA("display", "GRIDVIEW_ROD", "0", file.c_str()));
    EXPECT_EQ(Read(file), "; comment\r\n[DISPLAY]\r\nGRIDVIEW_ROD=0\r\nOdd line\r\n\r\n[Keep]\r\nx=1\r\n");

    ASSERT_TRUE(WritePrivateProfileStringA("DISPLAY", "NorthView_rod", "1", file.c_str()));
    EXPECT_EQ(
        Read(file),
        "; comment\r\n[DISPLAY]\r\nGRIDVIEW_ROD=0\r\nOdd line\r\nNorthView_rod=1\r\n\r\n[Keep]\r\nx=1\r\n");

    ASSERT_TRUE(WritePrivateProfileStringA("New", "a", "b", file.c_str()));
    EXPECT_EQ(Get("NEW", "A", "", file), "b");

    ASSERT_TRUE(WritePrivateProfileStringA("DISPLAY", "GridView_rod", nullptr, file.c_str()));
    EXPECT_EQ(Get("DISPLAY", "GridView_rod", "gone", file), "gone");
    ASSERT_TRUE(WritePrivateProfileStringA("Keep", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(Get("Keep", "x", "gone", file), "gone");
    EXPECT_EQ(Get("DISPLAY", "NorthView_rod", "", file), "1");
}

TEST(ProfileString, CreatesAFileWithCrLfAndKeepsLfFiles) {
    TTempDir dir;
    const std::string fresh = dir.File("fresh.cfg");
    ASSERT_TRUE(WritePrivateProfileStringA("DISPLAY", "GAP", "1", fresh.c_str()));
    EXPECT_EQ(Read(fresh), "[DISPLAY]\r\nGAP=1\r\n");

    const std::string unix = dir.File("unix.cfg");
    ASSERT_TRUE(platform::SaveFileAtomically(unix, "[A]\nk=1"));
    ASSERT_TRUE(WritePrivateProfileStringA("A", "m", "2", unix.c_str()));
    EXPECT_EQ(Read(unix), "[A]\nk=1\nm=2\n");
}

// The file is read by the text files' rule: a UTF-8 mark, CR LF, LF or CR alone as line ends and
// a Ctrl-Z after the end. A write keeps them where they stood and its new lines take the file's
// line end.
TEST(ProfileString, ReadsAndKeepsWhatAnEditorLeaves) {
    TTempDir dir;
    const struct {
        const char* Case;
        std::string Text, Written;
    } cases[] = {
        {"CR LF", "[DISPLAY]\r\nGAP=20\r\n[Other]\r\nk=1\r\n",
         "[DISPLAY]\r\nGAP=5\r\nNew=2\r\n[Other]\r\nk=1\r\n"},
        {"LF", "[DISPLAY]\nGAP=20\n[Other]\nk=1\n", "[DISPLAY]\nGAP=5\nNew=2\n[Other]\nk=1\n"},
        {"CR", "[DISPLAY]\rGAP=20\r[Other]\rk=1\r", "[DISPLAY]\rGAP=5\rNew=2\r[Other]\rk=1\r"},
        {"UTF-8 mark", "\xEF\xBB\xBF[DISPLAY]\r\nGAP=20\r\n[Other]\r\nk=1\r\n",
         "\xEF\xBB\xBF[DISPLAY]\r\nGAP=5\r\nNew=2\r\n[Other]\r\nk=1\r\n"},
        {"Ctrl-Z at the end", "[DISPLAY]\r\nGAP=20\r\n[Other]\r\nk=1\x1A",
         "[DISPLAY]\r\nGAP=5\r\nNew=2\r\n[Other]\r\nk=1\x1A"},
        {"all of them", "\xEF\xBB\xBF[DISPLAY]\rGAP=20\r[Other]\rk=1\r\x1A",
         "\xEF\xBB\xBF[DISPLAY]\rGAP=5\rNew=2\r[Other]\rk=1\r\x1A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const std::string file = dir.File("Rivo.cfg");
        ASSERT_TRUE(platform::SaveFileAtomically(file, c.Text));
        EXPECT_EQ(Get("DISPLAY", "GAP", "1", file), "20");
        EXPECT_EQ(Get("Other", "k", "0", file), "1");
        ASSERT_TRUE(platform::WriteProfileStrings("DISPLAY", {{"GAP", "5"}, {"New", "2"}}, file.c_str()));
        EXPECT_EQ(Read(file), c.Written);
    }
}

// Each section is written once. A file that holds one twice (an earlier writer that did not see
// the first appended a second, with the keys it wrote since) reads the later value of a key, and
// a write leaves one section with one line a key.
TEST(ProfileString, ASectionIsWrittenOnce) {
    TTempDir dir;
    const std::string file = dir.File("Rivo.cfg");
    ASSERT_TRUE(platform::SaveFileAtomically(
        file, "[DISPLAY]\r\nGAP=20\r\nTH_rod=5\r\n\r\n[Other]\r\nk=1\r\n[display]\r\nGAP=30\r\nGAP=40\r\n"));
    EXPECT_EQ(Get("DISPLAY", "GAP", "1", file), "40");
    EXPECT_EQ(Get("DISPLAY", "TH_rod", "1", file), "5");
    ASSERT_TRUE(platform::WriteProfileStrings("DISPLAY", {{"GAP", "7"}}, file.c_str()));
    EXPECT_EQ(Read(file), "[DISPLAY]\r\nGAP=7\r\nTH_rod=5\r\n\r\n[Other]\r\nk=1\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("Other", "k", "2", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("DISPLAY", "TH_rod", "6", file.c_str()));
    EXPECT_EQ(Read(file), "[DISPLAY]\r\nGAP=7\r\nTH_rod=6\r\n\r\n[Other]\r\nk=2\r\n");
}

TEST(ProfileString, UnwritableFileFailsAndChangesNothing) {
    TTempDir dir;
    const std::string file = dir.File("missing-folder/Rivo.cfg");
    EXPECT_FALSE(WritePrivateProfileStringA("DISPLAY", "GAP", "1", file.c_str()));
}

// A line break in a name or value would read back as other lines (a value "5\r\nGAP=9" as a
// second key): the write is refused and the file stays as it was. Several keys are written in one
// rewrite, all or none.
TEST(ProfileString, LineBreaksAreRefusedAndSeveralKeysAreOneRewrite) {
    TTempDir dir;
    const std::string file = dir.File("Rivo.cfg");
    const std::string original = "[DISPLAY]\r\nGAP=1\r\nTH_rod=5\r\n";
    ASSERT_TRUE(platform::SaveFileAtomically(file, original));
    EXPECT_FALSE(WritePrivateProfileStringA("DISPLAY", "TH_rod", "5\r\nGAP=9", file.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("DISPLAY", "TH\nrod", "5", file.c_str()));
    EXPECT_FALSE(platform::WriteProfileStrings("DISPLAY", {{"GAP", "2"}, {"TH_rod", "6\n"}}, file.c_str()));
    EXPECT_EQ(Read(file), original);
    EXPECT_TRUE(platform::WriteProfileStrings("display", {{"GAP", "2"}, {"SZ_rod", "300"}}, file.c_str()));
    EXPECT_EQ(Read(file), "[DISPLAY]\r\nGAP=2\r\nTH_rod=5\r\nSZ_rod=300\r\n");
}

} // namespace

// A file that is there but cannot be read is refused, not rewritten with the one key: the keys
// it holds would be lost. A link to a folder cannot be read even by root; a file without read
// permission only by others.
TEST(ProfileString, AFileThatCannotBeReadIsNotRewritten) {
    TTempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    const std::string linked = dir.File("linked.cfg");
    std::filesystem::create_directory_symlink(dir.File("folder"), linked);
    EXPECT_FALSE(WritePrivateProfileStringA("DISPLAY", "GAP", "1", linked.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(linked));

    const std::string locked = dir.File("locked.cfg");
    const std::string original = "[DISPLAY]\r\nGAP=2\r\nTH_rod=7\r\n";
    ASSERT_TRUE(platform::SaveFileAtomically(locked, original));
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write);
    if (::geteuid() != 0) {
        EXPECT_FALSE(WritePrivateProfileStringA("DISPLAY", "GAP", "1", locked.c_str()));
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_write);
        EXPECT_EQ(Read(locked), original);
    }
}
