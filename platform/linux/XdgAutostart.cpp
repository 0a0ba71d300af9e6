/*
 * Turns opening at login on and off by writing, checking and removing one desktop file.
 * registerItem() writes what entryText() builds, and isEnabled() reads the file back and lets
 * entryRegisters() judge it. Both sides put the program path through execArgument(), so the check
 * compares finished Exec strings and needs no parser for quoted arguments. The value escapes form
 * a second layer around that: escapeValue() adds it on writing and entryValue() removes it on
 * reading. No state is cached, so a change made to the file by another program shows at the next
 * isEnabled().
 */
#include "platform/linux/XdgAutostart.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Characters that force an Exec argument into double quotes.
bool isReserved(QChar c) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

// Undoes the escapes of a desktop-file string value (\s \n \t \r \\).
QString unescapeValue(QStringView value) {
    // A backslash before any other character stays together with it, as does one at the very end.
    // A hand-written \$ inside a quoted Exec therefore comes out the same as the \\$ that
    // escapeValue() produces.
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        default:
            out += c;
            out += next;
        }
    }
    return out;
}

// Applies the string-value escapes that unescapeValue undoes.
QString escapeValue(const QString& value) {
    // Spaces are not turned into \s. entryValue() trims the ends of a value, but execArgument()
    // quotes any argument with a space, so no outer space is lost.
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The unescaped value of `key` in the [Desktop Entry] group, or nothing.
std::optional<QString> entryValue(const QString& text, const QString& key) {
    // Groups are tracked because action groups in the same file may carry an Exec of their own.
    // When a key is repeated, the last assignment wins.
    bool inMainGroup = false;
    std::optional<QString> found;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without an equals sign and lines with nothing before it.
        if (equals <= 0)
            continue;
        if (QStringView(line).left(equals).trimmed() == key)
            found = unescapeValue(QStringView(line).mid(equals + 1).trimmed());
    }
    return found;
}

} // namespace

XdgAutostart::XdgAutostart(QString entryPath, QString programPath)
    : m_entryPath(std::move(entryPath)), m_programPath(std::move(programPath)) {}

QString XdgAutostart::defaultEntryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/plinvar.desktop");
}

QString XdgAutostart::execArgument(const QString& argument) {
    // An empty argument must be written as "" or it would vanish from the command line.
    bool quote = argument.isEmpty();
    for (QChar c : argument)
        quote = quote || isReserved(c);
    QString out;
    if (quote)
        out += QLatin1Char('"');
    for (QChar c : argument) {
        // A percent sign begins a field code in Exec, so it is doubled whether or not the argument
        // is quoted.
        if (c == QLatin1Char('%')) {
            out += QStringLiteral("%%");
            continue;
        }
        // Within double quotes only these four characters need a backslash; the other reserved
        // ones are covered by the quotes alone.
        if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                      c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
    }
    if (quote)
        out += QLatin1Char('"');
    return out;
}

QByteArray XdgAutostart::entryText(const QString& programPath) {
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Plinvar\n"
                                  "Comment=The notch at the top of your screen\n"
                                  "Icon=plinvar\n"
                                  "Terminal=false\n"
                                  "X-GNOME-Autostart-enabled=true\n");
    // The order matters: argument quoting first, value escapes around it. The path /opt/a b$c
    // becomes "/opt/a b\$c" with its quotes, and then "/opt/a b\\$c" in the file.
    text += QStringLiteral("Exec=") + escapeValue(execArgument(programPath)) + QLatin1Char('\n');
    return text.toUtf8();
}

// Type and Exec must be present, while Hidden and the GNOME switch count only when they are there
// and say otherwise. The Exec comparison is exact, so an entry for a moved program, or one with
// extra arguments, is not registered.
bool XdgAutostart::entryRegisters(const QByteArray& bytes, const QString& programPath) {
    const QString text = QString::fromUtf8(bytes);
    const auto type = entryValue(text, QStringLiteral("Type"));
    const auto exec = entryValue(text, QStringLiteral("Exec"));
    const auto hidden = entryValue(text, QStringLiteral("Hidden"));
    if (!type || *type != QStringLiteral("Application") || !exec)
        return false;
    if (hidden && *hidden == QStringLiteral("true"))
        return false;
    // GNOME's own switch for an autostart entry, set by its tools instead of deleting the file.
    const auto gnomeEnabled = entryValue(text, QStringLiteral("X-GNOME-Autostart-enabled"));
    if (gnomeEnabled && *gnomeEnabled == QStringLiteral("false"))
        return false;
    return *exec == execArgument(programPath);
}

bool XdgAutostart::isEnabled() const {
    // Only a plain file is an entry; opening a pipe would block.
    constexpr qint64 limit = 64 * 1024;
    const RegularFile::Contents file = RegularFile::read(m_entryPath, limit);
    return file.ok() && entryRegisters(file.bytes, m_programPath);
}

// Returns nothing on success and a message for the user on failure. An entry already there is
// replaced, which also clears a Hidden line or a GNOME switch set to false.
std::optional<QString> XdgAutostart::registerItem() {
    const QString folder = QFileInfo(m_entryPath).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("could not create the folder %1").arg(folder);
    QSaveFile file(m_entryPath);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("could not write %1: %2").arg(m_entryPath, file.errorString());
    // The result of write() needs no check here: QSaveFile remembers a write error and commit()
    // then fails. The old entry stays untouched until commit() puts the new one in its place.
    file.write(entryText(m_programPath));
    if (!file.commit())
        return QStringLiteral("could not write %1: %2").arg(m_entryPath, file.errorString());
    return std::nullopt;
}

std::optional<QString> XdgAutostart::unregisterItem() {
    QFile file(m_entryPath);
    // An entry that is already gone is the wanted state, so it counts as success.
    if (!file.exists())
        return std::nullopt;
    if (!file.remove())
        return QStringLiteral("could not remove %1: %2").arg(m_entryPath, file.errorString());
    return std::nullopt;
}
