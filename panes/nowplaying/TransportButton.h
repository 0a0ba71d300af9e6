#pragma once

#include <QAbstractButton>

// A plain transport button of the now-playing pane: only its symbol, in the pane's text colour, no
// bezel. Pressed, the symbol dims.
class TransportButton final : public QAbstractButton {
    Q_OBJECT
public:
    TransportButton(QString symbol, int symbolSize, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    int symbolSize() const { return m_symbolSize; }

    QSize sizeHint() const override;

protected:
    // A button with only a symbol tells its name on hover.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    QString m_symbol;
    int m_symbolSize;
};
