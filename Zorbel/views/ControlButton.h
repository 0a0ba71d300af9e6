#pragma once

#include <QAbstractButton>
#include <QColor>
#include <optional>

// A small push button of the panes: an optional symbol beside an optional title, 22 high. The plain
// style is a light bezel; the prominent one is filled with its tint.
class ControlButton final : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { plain, prominent };

    ControlButton(QString title, QString symbol = {}, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    const QString& symbol() const { return m_symbol; }
    Style style() const { return m_style; }
    const QColor& tint() const { return m_tint; }

    void setTitle(const QString& title);
    void setSymbol(const QString& symbol);
    void setStyle(Style style, QColor tint = {});
    // A fixed width (an icon-only button of the teleprompter is 20 wide); none for the natural width.
    void setFixedContentWidth(std::optional<int> width);

    static constexpr int height = 22;
    static constexpr int titleSize = 11;
    static constexpr int symbolSize = 12;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // A button with only a symbol tells its name on hover.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QString m_title;
    QString m_symbol;
    Style m_style = Style::plain;
    QColor m_tint;
    std::optional<int> m_fixedWidth;
    bool m_hovered = false;
};
