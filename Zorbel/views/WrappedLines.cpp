#include "Zorbel/views/WrappedLines.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace {

// Line breaks of every kind a text may carry; each starts a new line before any wrapping.
const QChar breaks[] = {QLatin1Char('\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)};

QString onOneLine(QString text) {
    text.remove(QLatin1Char('\r'));
    for (QChar mark : breaks)
        text.replace(mark, QLatin1Char(' '));
    return text;
}

} // namespace

QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines) {
    const QFontMetrics metrics(font);
    if (maxLines <= 1)
        return {metrics.elidedText(onOneLine(text), Qt::ElideRight, width)};
    QStringList result;
    // Where each written line starts in `text`: the last line shown holds the rest from there.
    qsizetype start = 0;
    while (start <= text.size() && result.size() < maxLines) {
        qsizetype end = text.size();
        for (QChar mark : breaks) {
            const qsizetype at = text.indexOf(mark, start);
            if (at >= 0 && at < end)
                end = at;
        }
        const QString paragraph = text.mid(start, end - start);
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool first = true;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            if (result.size() == maxLines - 1) {
                result.append(
                    metrics.elidedText(onOneLine(text.mid(start + line.textStart())), Qt::ElideRight, width));
                break;
            }
            result.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
            first = false;
        }
        layout.endLayout();
        // An empty paragraph (two breaks in a row) still takes its line.
        if (first && result.size() < maxLines)
            result.append(QString());
        start = end + 1;
    }
    if (result.isEmpty())
        result.append(QString());
    return result;
}
