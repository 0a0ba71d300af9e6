#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

class Spinner;
class StocksModel;

// The scrolling part of the stocks pane: two columns of quote cards, the spinner while the first quotes
// load, the line of symbols not found (or of a service not reached) and, for a list longer than a run
// asks, how many of its symbols are shown. Only the cards in the exposed area are drawn.
class QuoteGrid final : public QWidget {
    Q_OBJECT
public:
    explicit QuoteGrid(StocksModel& stocks, QWidget* parent = nullptr);

    struct Layout {
        QList<QRectF> cards;
        QRectF spinner;  // empty unless the spinner shows
        QRectF notFound; // empty unless a symbol failed
        QRectF showing;  // empty unless the list holds more symbols than are asked
        double height = 0;
    };
    Layout layout(double width) const;

    // The parts of one card.
    struct CardLayout {
        QRectF symbol;
        QRectF name;
        QRectF sparkline;
        QRectF price;
        QRectF badge;
    };
    static CardLayout cardLayout(const QRectF& card);

    static constexpr double columnSpacing = 8;
    static constexpr double rowSpacing = 6;
    static constexpr double cardHeight = 40;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void sync();

    StocksModel& m_stocks;
    Spinner* m_spinner;
};
