#pragma once

#include <QWidget>

// A section heading: a symbol followed by a title, 12 pixels, semibold, white at 0.85.
class SectionLabel final : public QWidget {
    Q_OBJECT
public:
    SectionLabel(QString symbol, QString title, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    const QString& title() const { return m_title; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_symbol;
    QString m_title;
};
