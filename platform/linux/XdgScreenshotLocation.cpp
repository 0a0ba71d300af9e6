/*
 * Decides which folder holds the user's screenshots. folder() gathers the environment value, the
 * text of user-dirs.dirs and the home folder, and chooseScreenshotFolder() applies the rules to
 * them. Both the environment value and the file's entries end in expandPath(), so they follow the
 * same rules for home prefixes and relative paths. The file is read once and its text serves both
 * keys looked up in it.
 */
#include "platform/linux/XdgScreenshotLocation.h"

#include "platform/RegularFile.h"
#include "platform/linux/XdgPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace xdg {

// A user-dirs.dirs file is a few lines; anything longer is not one.
constexpr qint64 userDirsLimit = 64 * 1024;

namespace {

// Quotes are removed only as a pair; the size check keeps a lone quote character from counting as
// both ends. A backslash at the very end is kept, having nothing to escape.
QString unquoted(QString value) {
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    // The file's writer escapes quotes and backslashes; nothing else is special.
    QString plain;
    plain.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size())
            ++i;
        plain.append(value[i]);
    }
    return plain;
}

} // namespace

std::optional<QString> expandPath(const QString& value, const QString& home) {
    QString path = value.trimmed();
    if (path.isEmpty())
        return std::nullopt;
    const QString homeVariable = QStringLiteral("$HOME");
    if (path == QLatin1String("~") || path == homeVariable)
        path = home;
    else if (path.startsWith(QLatin1String("~/")))
        path = home + path.mid(1);
    else if (path.startsWith(homeVariable + QLatin1Char('/')))
        path = home + path.mid(homeVariable.size());
    else if (path.startsWith(QLatin1String("${HOME}/")))
        path = home + path.mid(7);
    // Also refuses prefixes that were not expanded, such as ~other/x or $HOMEDIR/x.
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return QDir::cleanPath(path);
}

std::optional<QString> userDir(const QString& text, const QString& key, const QString& home) {
    std::optional<QString> found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || line.left(equals).trimmed() != key)
            continue;
        // Overwrites an earlier result even with nothing, so a later empty or relative assignment
        // cancels a valid one before it.
        found = expandPath(unquoted(line.mid(equals + 1)), home);
    }
    return found;
}

ScreenshotFolder chooseScreenshotFolder(const QString& environmentValue, const QString& userDirsText,
                                        const QString& home, const QString& pictures,
                                        const std::function<bool(const QString&)>& isFolder) {
    // A folder named by the user is returned without asking isFolder(), so it may not exist yet.
    // The flag is true only for the last fallback, the pictures folder itself.
    if (auto named = expandPath(environmentValue, home))
        return {*named, false};
    if (auto named = userDir(userDirsText, QStringLiteral("XDG_SCREENSHOTS_DIR"), home))
        return {*named, false};
    const QString picturesPath =
        QDir::cleanPath(pictures.isEmpty() ? home + QStringLiteral("/Pictures") : pictures);
    const QString screenshots = picturesPath + QStringLiteral("/Screenshots");
    if (isFolder(screenshots))
        return {screenshots, false};
    return {picturesPath, true};
}

} // namespace xdg

ScreenshotFolder XdgScreenshotLocation::folder() const {
    const QString home = QDir::homePath();
    // A pipe or a device in its place is never opened: this is asked on the main thread.
    const RegularFile::Contents file =
        RegularFile::read(xdg::configHome() + QStringLiteral("/user-dirs.dirs"), xdg::userDirsLimit);
    // An unreadable file counts as an empty one: no key is found, and the choice falls to the
    // environment or to Pictures under home.
    const QString text = file.ok() ? QString::fromUtf8(file.bytes) : QString();
    // Not QStandardPaths: it opens the same file again, without looking what it is.
    const QString pictures = xdg::userDir(text, "XDG_PICTURES_DIR", home).value_or(QString());
    return xdg::chooseScreenshotFolder(qEnvironmentVariable("XDG_SCREENSHOTS_DIR"), text, home, pictures,
                                       [](const QString& path) { return QFileInfo(path).isDir(); });
}
