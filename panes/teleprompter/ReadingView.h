#pragma once

#include <QImage>
#include <QTextDocument>
#include <QWidget>

// The teleprompter's scrolling text: centred lines with extra spacing, moved up by the offset and
// faded out at the top and bottom edges.
class ReadingView final : public QWidget {
    Q_OBJECT
public:
    explicit ReadingView(QWidget* parent = nullptr);

    void setScript(const QString& text);
    void setFontSize(double pixels);
    void setOffset(double offset);

    // Where the text's top edge sits below the area's top: a third of the way down at the start,
    // climbing as the offset grows.
    static double textTop(double areaHeight, double offset);

    // Draws one frame into `target` (the widget's size); public so that its cost can be measured.
    void renderFrame(QPainter& target);

    static constexpr double startShare = 0.35;
    static constexpr double fadeShare = 0.18;
    static constexpr int lineSpacing = 6;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void relayout();

    QTextDocument m_document;
    QString m_script;
    double m_fontSize = 22;
    double m_offset = 0;
    QImage m_buffer;
};
