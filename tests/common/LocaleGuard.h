#pragma once
// Switches LC_NUMERIC to a decimal-comma locale for one scope, when such a locale is installed.

#include <clocale>
#include <string>

class TCommaLocale {
public:
    TCommaLocale() {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        FPrevious = previous ? previous : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                FActive = true;
                break;
            }
        }
    }
    ~TCommaLocale() { std::setlocale(LC_NUMERIC, FPrevious.c_str()); }
    TCommaLocale(const TCommaLocale&) = delete;
    TCommaLocale& operator=(const TCommaLocale&) = delete;
    bool Active() const { return FActive; }

private:
    std::string FPrevious;
    bool FActive = false;
};
