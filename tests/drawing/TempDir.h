/*
 * Makes a uniquely named folder under the system temp directory, builds paths inside it, and on
 * destruction deletes it recursively. Copying is deleted, so each folder has exactly one owner.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>

class TTempDir {
public:
    TTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rivo-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place. If it fails, FPath is left empty.
        FPath = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TTempDir() {
        std::error_code ec;
        // Owner permissions are restored first, so a folder whose permissions a test narrowed can
        // still be removed. Errors go to ec instead of being thrown from the destructor.
        std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(FPath, ec);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    std::string File(const std::string& name) const { return FPath + "/" + name; }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};
