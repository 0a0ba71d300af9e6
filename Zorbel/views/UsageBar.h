#pragma once

#include <QColor>
#include <QWidget>

// A 6-pixel meter of a fraction: a faint track over the whole width and a coloured fill.
class UsageBar final : public QWidget {
    Q_OBJECT
public:
    explicit UsageBar(double value = 0, QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);

    // The fraction drawn: clamped to 0...1; a value that is not a number counts as empty.
    static double clamped(double value);
    // Red above 0.85, orange above 0.6, green otherwise (of the clamped value).
    static QColor fillColor(double value);
    // Never narrower than 4 pixels, so an empty meter still shows a stub.
    static double fillWidth(double width, double value);
    // The whole percent of the clamped value, truncated: "99%" for 0.999.
    static QString accessibleValue(double value);

    static constexpr int barHeight = 6;

    QSize sizeHint() const override { return {120, barHeight}; }
    QSize minimumSizeHint() const override { return {0, barHeight}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_value = 0;
};
