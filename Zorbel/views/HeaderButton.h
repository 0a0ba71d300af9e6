#pragma once

#include <QAbstractButton>

// The panel header's icon button: a 12-pixel symbol in `dim`, no bezel, 26 by 22.
class HeaderButton final : public QAbstractButton {
    Q_OBJECT
public:
    // Tells of a press through QAbstractButton::clicked().
    HeaderButton(QString symbol, QString help, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    const QString& help() const { return m_help; }
    void setSymbol(const QString& symbol);
    void setHelp(const QString& help);

    static constexpr QSize frame{26, 22};

    QSize sizeHint() const override { return frame; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_symbol;
    QString m_help;
};
