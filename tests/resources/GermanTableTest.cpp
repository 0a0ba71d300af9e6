// Every text the program can show has a German entry: the texts are read from the sources where the
// program's text functions take them, and each must have a finished translation in the German table
// under the context the program looks it up in.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cctype>

namespace {

// Takes the folder of this source as the compiler recorded it in __FILE__ and goes up two levels.
// The sources must therefore still lie at that path when the test runs, and a relative __FILE__ is
// resolved against the working directory.
QString sourceRoot() {
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath("../..");
}

// The equality compares all three fields. The scanner leaves finished false, so lists compared
// with its output must do so too; only readTable() sets it.
struct Message {
    QString context;
    QString source;
    bool finished = false;
    friend bool operator==(const Message&, const Message&) = default;
};

// Walks the table in document order: a name sets the context for the messages after it, a message
// starts a fresh entry, and a translation completes and stores it. This relies on the source
// coming before the translation. A file that cannot be opened gives an empty list, and malformed
// XML ends the loop with the entries read so far.
QList<Message> readTable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QList<Message> out;
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            current = Message{context, {}, false};
        else if (xml.name() == QLatin1String("source"))
            current.source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            // The attribute has to be read first, because readElementText() moves the reader on to
            // the closing tag. Any type at all, such as "unfinished", keeps the entry from
            // counting, and so does a text of nothing but white space.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            current.finished = type.isEmpty() && !text.trimmed().isEmpty();
            out.append(current);
        }
    }
    return out;
}

// The texts of one source file: the string literals of the first argument of notchText and
// notchFormat (both branches of a choice included), and of the second argument of translate and
// QT_TRANSLATE_NOOP under the context their first argument names. lupdate itself cannot serve here:
// it skips a text chosen by a condition and writes ids it cannot read back.
class TextScanner {
public:
    explicit TextScanner(QByteArray code) : m_code(std::move(code)) {}

    // Makes one pass over the code, with every helper moving the shared position m_at forward. The
    // position is not reset, so a scanner gives its texts once. Names are read whole, so a longer
    // name that merely contains "translate" does not match, while in QCoreApplication::translate
    // the part after the colons does.
    QList<Message> texts() {
        QList<Message> out;
        while (m_at < m_code.size()) {
            const char c = m_code[m_at];
            if (startsWith("//")) {
                skipTo('\n');
            } else if (startsWith("/*")) {
                const qsizetype close = m_code.indexOf("*/", m_at + 2);
                m_at = close < 0 ? m_code.size() : close + 2;
            } else if (c == '"') {
                // The text is dropped here; the call only moves past the literal, so that slashes
                // in a URL or a function name inside quotes are not taken for code.
                literal();
            } else if (c == '\'') {
                skipCharLiteral();
            } else if (isIdentifierStart(c)) {
                const QByteArray word = identifier();
                // Testing the last letter also covers prefixed forms such as u8R. The quote must
                // follow directly, otherwise the word is an ordinary name ending in R.
                if (word.endsWith('R') && m_at < m_code.size() && m_code[m_at] == '"')
                    skipRawLiteral();
                else if (word == "notchText" || word == "notchFormat")
                    call(out, /*contextFirst=*/false);
                else if (word == "translate" || word == "QT_TRANSLATE_NOOP")
                    call(out, /*contextFirst=*/true);
            } else {
                ++m_at;
            }
        }
        return out;
    }

private:
    static bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    static bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
    // sliced() needs m_at to be within the code, which the loop condition in texts() ensures.
    bool startsWith(const char* text) const { return QByteArrayView(m_code).sliced(m_at).startsWith(text); }
    // Stops on the character itself, not behind it; at the end of a line comment texts() then
    // steps over the line break.
    void skipTo(char c) {
        const qsizetype found = m_code.indexOf(c, m_at);
        m_at = found < 0 ? m_code.size() : found;
    }
    void skipSpace() {
        while (m_at < m_code.size() && std::isspace(static_cast<unsigned char>(m_code[m_at])))
            ++m_at;
    }
    QByteArray identifier() {
        const qsizetype begin = m_at;
        while (m_at < m_code.size() && isIdentifierChar(m_code[m_at]))
            ++m_at;
        return m_code.mid(begin, m_at - begin);
    }
    // A backslash takes the next character with it, so the quote in '\'' does not end the literal
    // early.
    void skipCharLiteral() {
        ++m_at;
        while (m_at < m_code.size() && m_code[m_at] != '\'')
            m_at += m_code[m_at] == '\\' ? 2 : 1;
        ++m_at;
    }
    // Expects m_at on the opening quote. The delimiter is whatever stands between that quote and
    // the first parenthesis: with the quote at 10 and the parenthesis at 14, the three characters
    // from 11 are taken, and "cpp" gives the closing sequence )cpp". Backslashes and quotes inside
    // have no meaning here.
    void skipRawLiteral() {
        const qsizetype open = m_code.indexOf('(', m_at);
        if (open < 0) {
            m_at = m_code.size();
            return;
        }
        const QByteArray close = ')' + m_code.mid(m_at + 1, open - m_at - 1) + '"';
        const qsizetype end = m_code.indexOf(close, open);
        m_at = end < 0 ? m_code.size() : end + close.size();
    }
    // One quoted literal from m_at, escapes decoded.
    QString literal() {
        // Expects m_at on the opening quote and leaves it behind the closing one. Plain bytes are
        // gathered first and decoded together, since one UTF-8 character may span several bytes.
        ++m_at;
        QByteArray bytes;
        QString out;
        auto flush = [&] {
            out += QString::fromUtf8(bytes);
            bytes.clear();
        };
        while (m_at < m_code.size() && m_code[m_at] != '"') {
            char c = m_code[m_at++];
            if (c != '\\') {
                bytes += c;
                continue;
            }
            // A backslash that is the last byte of the code stands for itself, which avoids
            // reading past the end.
            c = m_at < m_code.size() ? m_code[m_at++] : '\\';
            switch (c) {
            case 'n':
                bytes += '\n';
                break;
            case 't':
                bytes += '\t';
                break;
            case 'u': {
                flush();
                out += QChar(static_cast<char16_t>(m_code.mid(m_at, 4).toUInt(nullptr, 16)));
                m_at += 4;
                break;
            }
            // An escaped quote or backslash yields the character itself.
            default:
                bytes += c;
                break;
            }
        }
        ++m_at;
        flush();
        return out;
    }
    // The literals of one argument, up to its comma or the call's closing parenthesis; adjacent
    // literals join, as the compiler joins them.
    QStringList argument(bool* more) {
        // Sets more to true when a comma ended the argument and to false when the call or the code
        // ended; either way m_at is then past that character. A choice such as a ? "x" : "y" gives
        // two entries, while "x" "y" gives one, "xy".
        QStringList found;
        int depth = 0;
        bool previousWasLiteral = false;
        while (m_at < m_code.size()) {
            const char c = m_code[m_at];
            if (c == '"') {
                const QString text = literal();
                if (previousWasLiteral)
                    found.last() += text;
                else
                    found << text;
                previousWasLiteral = true;
                continue;
            }
            // White space, line breaks included, keeps two literals adjacent; anything else
            // between them, such as the colon of a choice, separates them.
            if (!std::isspace(static_cast<unsigned char>(c)))
                previousWasLiteral = false;
            if (c == '\'') {
                skipCharLiteral();
                continue;
            }
            // Brackets nest through depth, so a comma inside an inner call does not end the
            // argument. The call's own opening parenthesis was consumed by call(), which is why a
            // closing one met at depth 0 belongs to it.
            ++m_at;
            if (c == '(' || c == '[' || c == '{')
                ++depth;
            else if ((c == ')' || c == ']' || c == '}') && depth-- == 0) {
                *more = false;
                return found;
            } else if (c == ',' && depth == 0) {
                *more = true;
                return found;
            }
        }
        *more = false;
        return found;
    }
    // A name without a parenthesis after it is a mere mention and adds nothing. After the argument
    // that matters, texts() goes on from there, so calls nested in later arguments are found as
    // well.
    void call(QList<Message>& out, bool contextFirst) {
        skipSpace();
        if (m_at >= m_code.size() || m_code[m_at] != '(')
            return;
        ++m_at;
        bool more = false;
        QString context = QStringLiteral("notchStrings");
        if (contextFirst) {
            const QStringList first = argument(&more);
            if (first.size() != 1 || !more)
                return; // a context that is not written out is not a text of ours
            context = first.first();
        }
        for (const QString& text : argument(&more))
            out.append(Message{context, text, false});
    }

    QByteArray m_code;
    qsizetype m_at = 0;
};

// Each file gets a scanner of its own, as the position never goes back. A file that cannot be
// opened is passed over.
QList<Message> extract() {
    QList<Message> found;
    for (const char* folder : {"Zorbel", "panes", "platform", "Plinvar"}) {
        QDirIterator it(QDir(sourceRoot()).filePath(QLatin1String(folder)), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                found += TextScanner(file.readAll()).texts();
        }
    }
    return found;
}

// The sample is a raw literal, so its escapes reach the scanner undecoded, as they would from a
// file.
TEST(GermanTable, TheScannerFindsTextsTheWayTheProgramWritesThem) {
    const QList<Message> found = TextScanner(R"cpp(
        // notchText("in a comment")
        label(notchText("Plain"));
        x = notchFormat("Resets: %@", when);
        y = notchText(events ? "Allow Calendar" : "Allow Reminders");
        z = QCoreApplication::translate("Plinvar", "Joined "
                                                   "text \u2197");
        w = notchText("Two\nlines \"quoted\"");
        v = notchText(variable);
        {"magnifyingglass", QT_TRANSLATE_NOOP("Plinvar", "A launcher")},
    )cpp")
                                     .texts();
    const QString ns = QStringLiteral("notchStrings");
    // The compiler decodes the escapes here, so the comparison holds the scanner's decoding
    // against the compiler's. The order is that of the calls; the choice gives two entries, and
    // the commented call and the variable give none.
    const QList<Message> expected{
        {ns, "Plain", false},
        {ns, "Resets: %@", false},
        {ns, "Allow Calendar", false},
        {ns, "Allow Reminders", false},
        {"Plinvar", QStringLiteral("Joined text \u2197"), false},
        {ns, "Two\nlines \"quoted\"", false},
        {"Plinvar", "A launcher", false},
    };
    EXPECT_EQ(found, expected);
}

TEST(GermanTable, EveryTextHasAGermanEntry) {
    const QList<Message> found = extract();
    // Without this, a source root that leads nowhere would give no texts and the test would pass
    // having checked nothing.
    ASSERT_GT(found.size(), 0);

    // Context and source are joined by a null character, so that "ab" with "c" and "a" with "bc"
    // stay different keys.
    QSet<QString> german;
    for (const Message& m :
         readTable(QDir(sourceRoot()).filePath(QStringLiteral("resources/i18n/plinvar_de.ts"))))
        if (m.finished)
            german.insert(m.context + QChar(0) + m.source);
    ASSERT_FALSE(german.isEmpty()) << "the German table could not be read";

    QStringList missing;
    // Line breaks are written out as \n to keep each report on one line. Both values go into a
    // single arg() call, so a %1 or %2 inside a text is not replaced in turn.
    for (const Message& m : found)
        if (!german.contains(m.context + QChar(0) + m.source))
            missing << QStringLiteral("%1: \"%2\"")
                           .arg(m.context,
                                QString(m.source).replace(QLatin1Char('\n'), QLatin1String("\\n")));
    // A text used in several places is reported once.
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts without a German entry:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

} // namespace
