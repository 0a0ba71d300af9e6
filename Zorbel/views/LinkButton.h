#pragma once

#include <QAbstractButton>

// A button drawn as a link: accent-coloured text, optionally after a symbol, no bezel.
class LinkButton final : public QAbstractButton {
    Q_OBJECT
public:
    LinkButton(const QString& text, int pixelSize, QString symbol = {}, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_symbol;
    int m_pixelSize;
};
