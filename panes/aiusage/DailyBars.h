#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

// Seven small bars of the tokens of the last seven days, oldest first, today's in orange, each over
// the narrow name of its weekday.
class DailyBars final : public QWidget {
    Q_OBJECT
public:
    explicit DailyBars(QList<qint64> values, QDate today, QWidget* parent = nullptr);

    const QList<qint64>& values() const { return m_values; }
    void setValues(QList<qint64> values, QDate today);

    static constexpr int height = 34;
    static constexpr int spacing = 5;
    static constexpr int labelSize = 8;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<qint64> m_values;
    QDate m_today;
};
