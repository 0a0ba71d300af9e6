#include "Zorbel/views/WrappedLines.h"

#include <QFontMetrics>
#include <QTextLayout>

QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines) {
    const QFontMetrics metrics(font);
    auto oneLine = [](QString rest) { return rest.replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    if (maxLines <= 1)
        return {metrics.elidedText(oneLine(text), Qt::ElideRight, width)};
    QStringList result;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (result.size() == maxLines - 1) {
            result.append(metrics.elidedText(oneLine(text.mid(line.textStart())), Qt::ElideRight, width));
            break;
        }
        result.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    if (result.isEmpty())
        result.append(QString());
    return result;
}
