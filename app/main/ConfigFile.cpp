#include "ConfigFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/FileSave.h"
#include "platform/win/IniText.h"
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

// What tells one state of a file from another without reading it: its inode, size and
// modification time (every save replaces the inode; an edit in place moves the time).
struct TFileStamp {
    bool Exists = false;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    bool operator==(const TFileStamp& o) const {
        return Exists == o.Exists && Inode == o.Inode && Size == o.Size &&
               Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec;
    }
};

TFileStamp StampOf(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return {};
    return {true, st.st_ino, st.st_size, st.st_mtim};
}

// A file read and parsed, with the stamp it had then. Ini is null for a missing or unreadable file.
struct TKeptFile {
    TFileStamp Stamp;
    std::unique_ptr<platform::TIniText> Ini;
};

// The files read, by path: each read and parsed once and kept while it stays as it was, so that
// the settings' many keys cost one read, not one each.
const platform::TIniText* KeptFile(const QString& path) {
    static std::map<QString, TKeptFile> files;
    const QByteArray native = QFile::encodeName(path);
    const TFileStamp stamp = StampOf(native);
    TKeptFile& kept = files[path];
    if (kept.Stamp == stamp && (kept.Ini || !stamp.Exists)) return kept.Ini.get();
    kept.Stamp = stamp;
    kept.Ini.reset();
    std::string content;
    if (stamp.Exists && platform::ReadWholeFile(native.toStdString(), content))
        kept.Ini = std::make_unique<platform::TIniText>(content);
    return kept.Ini.get();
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
    platform::GetProfileStringOf(KeptFile(path), section, key, def, buffer, ProfileBufferSize);
    return QString::fromUtf8(buffer);
}

bool FolderWritable(const QString& dir) {
    // The atomic save writes a temporary file beside the target: the folder must take it.
    return !dir.isEmpty() && QFileInfo(dir).isDir() &&
           ::access(QFile::encodeName(dir).constData(), W_OK) == 0;
}

} // namespace

QString ConfigFilePath(const QString& programDir, const QString& userConfigDir) {
    if (FolderWritable(programDir) || userConfigDir.isEmpty())
        return programDir + QLatin1Char('/') + FileName;
    return UserConfigFilePath(programDir, userConfigDir);
}

QString UserConfigFilePath(const QString& programDir, const QString& userConfigDir) {
    const QString user = userConfigDir + QLatin1Char('/') + FileName;
    StartingFiles().insert(user, programDir + QLatin1Char('/') + FileName);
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
    QDir().mkpath(QFileInfo(path).absolutePath());
    platform::TProfileValues pairs;
    for (const auto& [key, value] : values)
        pairs.emplace_back(key, value.toStdString());
    // One rewrite for all the keys: a failure (a full disk, a value with a line break) leaves the
    // file with all the old values, never some old and some new.
    const bool written = platform::WriteProfileStrings(section, pairs, QFile::encodeName(path).constData());
    QHash<QString, QString>& unsaved = Unsaved()[UnsavedKey(path, section)];
    for (const auto& [key, value] : values) {
        const QString name = QString::fromUtf8(key).toUpper();
        if (written)
            unsaved.remove(name);
        else
            unsaved.insert(name, value);
    }
    return written;
}

QString WriteFailedText(const QString& path) {
    return QStringLiteral("설정 파일에 저장하지 못했습니다.\n%1\n설정은 프로그램을 닫을 때까지만 적용됩니다.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace configfile
