/*
 * Implements the plain messages and the file and folder dialogs by filling a
 * platform::TUserRequest and handing it to platform::Ask; ShowException and AskReplaceFile call
 * MessageBoxA directly instead. TOpenDialog::Execute builds the starting path from FileName and
 * InitialDir or the remembered folder, asks, then appends the default extension, switches to an
 * existing file whose extension differs only in case, and checks that the file exists. On success
 * it records the folder and updates FilterIndex. The caption override and the last folder are
 * function-local statics shared by every call.
 */
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Responder.h"

namespace {

// Empty until SetApplicationTitle stores a title; while empty, ApplicationTitle falls back to the
// display name.
QString& TitleOverride() {
    static QString title;
    return title;
}

// The folder of the file last chosen in an open or save dialog; the next dialog that names no
// folder of its own starts there rather than in the working folder.
QString& LastFolder() {
    static QString folder;
    return folder;
}

// Split on ';' with empty pieces skipped and each piece trimmed, so "*.dxf; *.DWG" matches
// "a.dwg".
bool MatchesPatterns(const QString& patterns, const QString& fileName) {
    for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // wildcardToRegularExpression anchors the pattern to the whole name.
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch()) return true;
    }
    return false;
}

} // namespace

QString ApplicationTitle() {
    if (!TitleOverride().isEmpty()) return TitleOverride();
    return QGuiApplication::applicationDisplayName();
}

void SetApplicationTitle(const QString& title) {
    TitleOverride() = title;
    // Without an application object only the override is stored.
    if (qApp) QGuiApplication::setApplicationDisplayName(title);
}

void ShowMessage(const QString& text) {
    platform::TUserRequest request;
    request.Kind = platform::TRequestKind::ShowMessage;
    request.Text = text.toStdString();
    request.Caption = ApplicationTitle().toStdString();
    request.Flags = MB_OK;
    platform::Ask(request);
}

void ShowException(const std::exception& error) {
    QString message;
    // An Exception keeps its QString message, so that text is shown rather than the std::string
    // from what().
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        message = own->Message();
    else
        message = QString::fromUtf8(error.what());
    MessageBoxA(nullptr, message.toUtf8().constData(), ApplicationTitle().toUtf8().constData(),
                MB_OK | MB_ICONERROR);
}

namespace platform {

int MatchFilterIndex(const QString& filter, const QString& fileName, int preferred) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    // "DXF|*.dxf|All|*.*" gives four parts and a count of 2; an odd trailing part is ignored, and
    // the patterns of filter i sit at part 2i-1.
    const int count = static_cast<int>(parts.size() / 2);
    const QString name = ExtractFileName(fileName);
    if (preferred >= 1 && preferred <= count && MatchesPatterns(parts[2 * preferred - 1], name))
        return preferred;
    for (int i = 1; i <= count; ++i)
        if (MatchesPatterns(parts[2 * i - 1], name)) return i;
    return 0;
}

QString NormalizeDefaultExt(const QString& ext) {
    QString result = ext.trimmed();
    while (result.startsWith(QLatin1Char('.')))
        result.remove(0, 1);
    return result;
}

QString ExistingFileIgnoringExtCase(const QString& path) {
    const QFileInfo info(path);
    // Returned unchanged when something exists there, when it is a symbolic link even if broken,
    // or when the name has no suffix to vary.
    if (info.exists() || info.isSymLink() || info.suffix().isEmpty()) return path;
    const QString name = info.fileName();
    // For "road.ZPF": size 8 minus suffix 3 gives a stem of 5 ("road."), which must match exactly;
    // only the remaining 3 characters are compared without case.
    const qsizetype stem = name.size() - info.suffix().size(); // the base and its point
    const QDir folder = info.dir();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (entry.size() == name.size() && QStringView(entry).left(stem) == QStringView(name).left(stem) &&
            QStringView(entry).mid(stem).compare(QStringView(name).mid(stem), Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return path;
}

bool AskReplaceFile(const QString& path) {
    const std::string text = (path + QStringLiteral("\n파일이 이미 있습니다. 바꾸시겠습니까?")).toStdString();
    return MessageBoxA(nullptr, text.c_str(), "주의",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TOPMOST | MB_TASKMODAL) == IDYES;
}

} // namespace platform

bool TOpenDialog::Execute() {
    platform::TUserRequest request;
    request.Kind = IsSave() ? platform::TRequestKind::SaveFile : platform::TRequestKind::OpenFile;
    request.Caption = Title.toStdString();
    request.Filter = Filter.toStdString();
    request.DefaultExt = platform::NormalizeDefaultExt(DefaultExt).toStdString();
    QString initial = FileName;
    const QString folder = InitialDir.isEmpty() ? LastFolder() : InitialDir;
    // The folder is used only for an empty FileName or a bare name: "/data" and "a.zpf" give
    // "/data/a.zpf", while a FileName containing '/' is sent as is.
    if (!folder.isEmpty() && (initial.isEmpty() || !initial.contains(QLatin1Char('/'))))
        initial = initial.isEmpty() ? folder : folder + QLatin1Char('/') + initial;
    request.InitialPath = initial.toStdString();
    // A save sends ofOverwritePrompt whatever Options holds; an open passes on only
    // ofFileMustExist.
    if (IsSave())
        request.Flags = ofOverwritePrompt;
    else
        request.Flags = Options & ofFileMustExist;

    const platform::TUserAnswer answer = platform::Ask(request);
    if (!answer.Accepted || answer.Path.empty()) return false;
    QString path = QString::fromStdString(answer.Path);
    const QString ext = platform::NormalizeDefaultExt(DefaultExt);
    // "/d/road" with DefaultExt ".zpf" becomes "/d/road.zpf"; a path ending in '/' gets nothing.
    if (!ext.isEmpty() && ExtractFileExt(path).isEmpty() && !ExtractFileName(path).isEmpty())
        path += QLatin1Char('.') + ext;
    const QString existing = platform::ExistingFileIgnoringExtCase(path);
    if (existing != path) {
        // A "No" returns before FileName, the remembered folder or FilterIndex change.
        if (IsSave() && !platform::AskReplaceFile(existing)) return false;
        path = existing;
    }
    if (!IsSave() && (Options & ofFileMustExist) && !FileExists(path)) return false;
    FileName = path;
    // The next dialog with an empty InitialDir starts in this folder.
    LastFolder() = QFileInfo(path).absolutePath();
    const int index = platform::MatchFilterIndex(Filter, path, FilterIndex);
    // With no matching filter, FilterIndex keeps its previous value.
    if (index > 0) FilterIndex = index;
    return true;
}

bool TFolderDialog::Execute() {
    platform::TUserRequest request;
    request.Kind = platform::TRequestKind::SelectFolder;
    request.Caption = Title.toStdString();
    request.InitialPath = Directory.toStdString();
    const platform::TUserAnswer answer = platform::Ask(request);
    if (!answer.Accepted || answer.Path.empty()) return false;
    Directory = QString::fromStdString(answer.Path);
    // Trailing separators are removed, but a lone "/" is kept.
    while (Directory.size() > 1 && Directory.endsWith(QLatin1Char('/')))
        Directory.chop(1);
    return true;
}
