#pragma once

#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

// The one view of empty, error and permission states: a symbol, a text and, when given, a button
// below them, all centred in whatever space the pane offers.
class PaneMessage final : public QWidget {
    Q_OBJECT
public:
    struct Action {
        QString title;
        std::function<void()> callback;
    };

    PaneMessage(QString symbol, QString text, std::optional<Action> action = std::nullopt,
                QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    const QString& text() const { return m_text; }
    bool hasAction() const { return m_action.has_value(); }

    // Where the three parts sit in a pane of `size`; the button rectangle is empty without an action.
    struct Layout {
        QRectF symbol;
        QRectF text;
        QRectF button;
    };
    Layout layout(QSizeF size) const;

    static constexpr int symbolSize = 26;
    static constexpr int textSize = 13;
    static constexpr int buttonTextSize = 11;
    static constexpr int spacing = 10;

    QSize sizeHint() const override;
    // The text wraps, so a narrow message needs more height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_symbol;
    QString m_text;
    std::optional<Action> m_action;
    bool m_pressed = false;
};
