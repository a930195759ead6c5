#include "ConfigFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <unistd.h>

#include "platform/win/ProfileString.h"

namespace configfile {

namespace {

constexpr DWORD ProfileBufferSize = 1024;
const QString FileName = QStringLiteral("Rivo.cfg");

// Values applied in this run that their file did not take, by file and section, then by key
// (names without regard to case, as the file's own are).
QHash<QString, QHash<QString, QString>>& Unsaved() {
    static QHash<QString, QHash<QString, QString>> values;
    return values;
}

QString UnsavedKey(const QString& path, const char* section) {
    return path + QLatin1Char('\n') + QString::fromUtf8(section).toUpper();
}

// The settings file shipped in a read-only program folder, by the path of the user's file that
// stands in for it: the keys the user's file does not hold are read from it.
QHash<QString, QString>& StartingFiles() {
    static QHash<QString, QString> files;
    return files;
}

// The value of key in the file, or def when the file or the key is missing.
QString FileKey(const QString& path, const char* section, const char* key, const char* def) {
    char buffer[ProfileBufferSize] = {};
    GetPrivateProfileStringA(section, key, def, buffer, ProfileBufferSize, path.toUtf8().constData());
    return QString::fromUtf8(buffer);
}

bool FolderWritable(const QString& dir) {
    // The atomic save writes a temporary file beside the target: the folder must take it.
    return !dir.isEmpty() && QFileInfo(dir).isDir() &&
           ::access(QFile::encodeName(dir).constData(), W_OK) == 0;
}

} // namespace

QString ConfigFilePath(const QString& programDir, const QString& userConfigDir) {
    const QString shipped = programDir + QLatin1Char('/') + FileName;
    if (FolderWritable(programDir) || userConfigDir.isEmpty()) return shipped;
    const QString user = userConfigDir + QLatin1Char('/') + FileName;
    StartingFiles().insert(user, shipped);
    return user;
}

QString ReadKey(const QString& path, const char* section, const char* key, const char* def) {
    const auto unsaved = Unsaved().constFind(UnsavedKey(path, section));
    if (unsaved != Unsaved().constEnd()) {
        const auto value = unsaved->constFind(QString::fromUtf8(key).toUpper());
        if (value != unsaved->constEnd()) return *value;
    }
    const auto starting = StartingFiles().constFind(path);
    if (starting == StartingFiles().constEnd()) return FileKey(path, section, key, def);
    // No value holds a line break: this default tells a key the user's file lacks.
    const char* const missing = "\n";
    const QString value = FileKey(path, section, key, missing);
    return value == QLatin1String(missing) ? FileKey(*starting, section, key, def) : value;
}

bool WriteKeys(const QString& path, const char* section, const TKeyValues& values) {
    const QByteArray file = path.toUtf8();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QHash<QString, QString>& unsaved = Unsaved()[UnsavedKey(path, section)];
    bool all = true;
    for (const auto& [key, value] : values) {
        const QString name = QString::fromUtf8(key).toUpper();
        if (WritePrivateProfileStringA(section, key, value.toUtf8().constData(), file.constData())) {
            unsaved.remove(name);
        } else {
            unsaved.insert(name, value);
            all = false;
        }
    }
    return all;
}

QString WriteFailedText(const QString& path) {
    return QStringLiteral("설정 파일에 저장하지 못했습니다.\n%1\n설정은 프로그램을 닫을 때까지만 적용됩니다.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace configfile
