// The main window's Leica GSI-16 writers: the text is built by LeicaGsi.h from the road and
// saved through the one atomic writer.

#include <exception>

#include "Fm1.h"
#include "LeicaGsi.h"
#include "platform/win/FileSave.h"

int TF1::WriteLeicaAlignment(const QString& path, const QString& fileName) {
    std::string text;
    if (!gsi::AlignmentText(Road, fileName, text)) return 0;
    return platform::SaveFileAtomically(path.toStdString(), text) ? 1 : 0;
}

int TF1::WriteLeicaProfile(const QString& path, const QString& fileName) {
    try {
        std::string text;
        if (!gsi::ProfileText(Road, fileName, text)) return 0;
        return platform::SaveFileAtomically(path.toStdString(), text) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}
