#pragma once

#include <QAbstractButton>
#include <QColor>
#include <optional>

// The panel's icon button: a symbol in `dim`, no bezel, fixed in its frame. By default the header's, a
// 12-pixel symbol in 26 by 22; the panes' icon-only buttons (the city's pencil, the clipboard's trash)
// are the same button at their own size and ink.
class HeaderButton final : public QAbstractButton {
    Q_OBJECT
public:
    // Tells of a press through QAbstractButton::clicked().
    HeaderButton(QString symbol, QString help, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    const QString& help() const { return m_help; }
    int symbolSize() const { return m_symbolSize; }
    void setSymbol(const QString& symbol);
    void setHelp(const QString& help);
    void setSymbolSize(int pixelSize, QSize frameSize);
    // The ink, and the ink while held down: by default the ink at half its opacity.
    void setInk(QColor ink, std::optional<QColor> pressed = std::nullopt);

    static constexpr QSize frame{26, 22};
    static constexpr int headerSymbolSize = 12;

    QSize sizeHint() const override { return m_frame; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_symbol;
    QString m_help;
    int m_symbolSize = headerSymbolSize;
    QSize m_frame = frame;
    QColor m_ink;
    std::optional<QColor> m_pressedInk;
};
