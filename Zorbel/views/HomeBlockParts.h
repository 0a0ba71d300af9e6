#pragma once

#include "Zorbel/NotchTool.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>

class NotchServices;
class QLayout;
class QVBoxLayout;

// The pieces every home block is made of: a text of a few lines, a plain button, and the frame a
// tool's block is built into.
namespace HomeBlockParts {

// One label of a block: an optional symbol before a text of at most `maxLines` lines, the last one
// cut with an ellipsis. Updated in place.
class TextLine final : public QWidget {
public:
    TextLine(QFont font, QColor color, int maxLines, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setSymbol(const QString& symbol, QColor tint = {});
    void setColor(const QColor& color);
    void setMonospacedDigits(bool on) { m_monospaced = on; }
    const QString& text() const { return m_text; }
    // Where each drawn line sits, in the label's coordinates.
    QList<QRect> lineRects() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_maxLines > 1; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    int symbolWidth() const;
    // The text broken into at most m_maxLines lines; the last one holds the rest, cut at its end.
    QStringList lines(int width) const;

    QFont m_font;
    QColor m_color;
    int m_maxLines;
    QString m_text;
    QString m_symbol;
    QColor m_symbolTint;
    bool m_monospaced = false;
};

// A button in the plain style: no bezel, its content is its label. The rows inside ignore the mouse,
// so a press anywhere on the content presses the button.
class PlainButton final : public QAbstractButton {
public:
    explicit PlainButton(QWidget* parent = nullptr);
    QVBoxLayout* stack() const { return m_stack; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    // No bezel: the rows inside draw the label.
    void paintEvent(QPaintEvent*) override {}
    void childEvent(QChildEvent* event) override;

private:
    QVBoxLayout* m_stack;
};

// Keeps a widget whose text wraps as high as its lines at the width it got.
void fitHeightToWidth(QWidget* widget);

// Old rows go later: the click that changed the model (a copy, a completed reminder) may still be
// running inside one of them.
void clearLayout(QLayout* layout);

// A dim one-line label.
TextLine* dimLine(const QString& text, int size, QWidget* parent, const QString& symbol = {});

// What a tool's block is built into: the block, the hub it reads, and the block's tool switch.
class Frame {
public:
    Frame(HomeWidget widget, QWidget* block, NotchServices& services, std::function<void()> open)
        : m_widget(widget), m_block(block), m_services(services), m_open(std::move(open)) {}

    QWidget* block() const { return m_block; }
    NotchServices& services() const { return m_services; }
    // Switches to the block's tool; the block may be gone when it returns.
    const std::function<void()>& open() const { return m_open; }

    // A leading stack in which nothing opens a tool.
    QVBoxLayout* stack(int spacing) const;
    // A whole-block button, named "open", holding a stack; its rows ignore the mouse.
    QVBoxLayout* wholeBlock(int spacing) const;
    // A leading stack whose first row is the header button, named "open".
    QVBoxLayout* headerBlock(const QString& symbol, const QString& title, int spacing) const;

private:
    HomeWidget m_widget;
    QWidget* m_block;
    NotchServices& m_services;
    std::function<void()> m_open;
};

using Builder = void (*)(const Frame& frame);

} // namespace HomeBlockParts
