// Fuzz target of the settings file "Rivo.cfg": any bytes as the file, each display key read as
// the program reads it (the profile-string reader with its 1024-character buffer, then the
// lenient conversions and the decimals rule). A key's text is never longer than the buffer, a
// read never fails, and nothing a file holds may crash or read outside it.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzTempFile.h"
#include "ConfigFile.h"
#include "DisplayDecimals.h"
#include "platform/vcl/SysUtils.h"

namespace {

// The DISPLAY keys the main window, its drawing windows and the settings dialog read, with the
// defaults they read them with.
constexpr struct {
    const char* Key;
    const char* Default;
} Keys[] = {
    {"GAP", "1"},           {"FP_rod", "3"},           {"TH_rod", "5"},           {"FP_ele", "3"},
    {"TH_ele", "5"},        {"INC_rod", "100"},        {"INC_ele", "100"},        {"SZ_rod", "0"},
    {"SZ_ele", "0"},        {"NorthView_rod", "1"},    {"ScaleBarView_rod", "1"}, {"GridView_rod", "1"},
    {"NorthView_ele", "0"}, {"ScaleBarView_ele", "0"}, {"GridView_ele", "0"},     {"GridView2_XS", "0"},
    {"FP_XS_X", "0"},       {"FP_XS_Y", "1"},          {"INC_XS_X", "5"},         {"INC_XS_Y", "2"},
    {"SZ_XS_X", "1"},       {"SZ_XS_Y", "10"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TFuzzTempFile temp("Rivo.cfg");
    const std::string& path = temp.Path();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const QString file = QString::fromStdString(path);
    for (const auto& k : Keys) {
        const QString text = configfile::ReadKey(file, "DISPLAY", k.Key, k.Default);
        if (text.size() >= 1024) std::abort();
        (void)StrToFloatLenient(text);
        (void)StrToIntLenient(text);
        const int decimals = DisplayDecimals(text);
        if (decimals < 0 || decimals > MaxDisplayDecimals) std::abort();
    }
    return 0;
}
