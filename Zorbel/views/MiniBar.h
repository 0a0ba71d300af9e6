#pragma once

#include <QWidget>

class UsageBar;

// A titled meter of the home blocks: the title and the percentage on one row, the bar below, at most
// 260 wide. The percentage is not clamped although the bar is.
class MiniBar final : public QWidget {
    Q_OBJECT
public:
    MiniBar(QString title, double value, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    double value() const { return m_value; }
    // Updates the meter in place.
    void setValue(double value);
    UsageBar* bar() const { return m_bar; }

    // value × 100 truncated, then "%": 0.29 gives "29%", 1.5 "150%".
    static QString percentText(double value);

    static constexpr int maxWidth = 260;
    static constexpr int textSize = 11;
    static constexpr int rowSpacing = 4;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    int rowHeight() const;

    QString m_title;
    double m_value;
    UsageBar* m_bar;
};
