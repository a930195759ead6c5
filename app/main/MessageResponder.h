#pragma once
// The program's responder: every message box, plain message and file or folder dialog that the
// program or the road library asks for is shown with Qt's dialogs, with Korean button texts.

#include <QString>
#include <QStringList>

// Loads Qt's Korean translations (button texts such as 예 / 아니요) into the application; false
// when they are not installed.
bool LoadKoreanTranslations();

// Installs the responder that shows real dialogs (platform/win Responder.h).
void InstallProgramResponder();

// The class library's filter text "description|*.a;*.b|..." as Qt name filters; every pattern is
// offered in its given, lower and upper case, so matching ignores case.
QStringList QtNameFilters(const QString& filter);
