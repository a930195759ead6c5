#pragma once
// The file a fuzz target writes its input to, for a reader that takes a path: in a folder of
// the target's own, made fresh under the temporary folder (TMPDIR) and removed with the file
// when the target ends, so that parallel fuzz jobs and other programs never share a name.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class TFuzzTempFile {
public:
    explicit TFuzzTempFile(const char* name) {
        std::string pattern = (std::filesystem::temp_directory_path() / "rivo-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ::abort(); // without its folder the target tests nothing
        FFolder = pattern;
        FPath = FFolder + "/" + name;
    }
    ~TFuzzTempFile() {
        std::error_code ec;
        std::filesystem::remove_all(FFolder, ec);
    }
    TFuzzTempFile(const TFuzzTempFile&) = delete;
    TFuzzTempFile& operator=(const TFuzzTempFile&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FFolder;
    std::string FPath;
};
