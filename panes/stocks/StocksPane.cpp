/*
 * Switches one widget between two states, a one-line ticker editor and a scrolled quote grid with
 * a footer, placing the children by hand instead of through a Qt layout. sync() shows, hides and
 * positions them, and the constructor, save(), edit(), resizes and the settings' tickersChanged
 * signal all run it. The state to show is not stored as such: editorShown() works it out from
 * m_editing and the saved tickers. The footer's source text is painted by the pane itself, beside
 * the link widget.
 */
#include "panes/stocks/StocksPane.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/NotchTool.h"
#include "Zorbel/tools/stocks/StocksModel.h"
#include "Zorbel/views/LinkButton.h"
#include "Zorbel/views/NotchStyle.h"
#include "panes/stocks/QuoteGrid.h"
#include "panes/stocks/StocksFormat.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
constexpr int footerTextSize = 10;
constexpr int linkSize = 11;
constexpr int buttonSpacing = 6;
} // namespace

StocksPane::StocksPane(StocksModel& stocks, NotchSettings& settings, QWidget* parent)
    : QWidget(parent), m_stocks(stocks), m_settings(settings) {
    setObjectName(QStringLiteral("pane.") + rawValue(NotchTool::stocks));
    setPalette(notchPalette());
    m_editor = new QLineEdit(this);
    m_editor->setObjectName(QStringLiteral("stocksEditor"));
    m_editor->setFont(systemFont(13));
    m_editor->setPlaceholderText(notchText("Symbols, separated by commas (AAPL, TSLA, ^GSPC, BTC-USD)"));
    m_save = new QPushButton(notchText("Save"), this);
    m_save->setObjectName(QStringLiteral("stocksSave"));
    m_save->setFont(systemFont(13));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    m_grid = new QuoteGrid(m_stocks);
    m_scroll->setWidget(m_grid);
    // The panel's black shows through; the scroll area would paint its own background otherwise.
    m_scroll->viewport()->setAutoFillBackground(false);
    // setWidget() turns this on for the widget it takes, so it has to be switched off after that
    // call, not before.
    m_grid->setAutoFillBackground(false);
    m_edit = new LinkButton(notchText("Edit symbols"), linkSize, QString(), this);
    m_edit->setObjectName(QStringLiteral("stocksEdit"));

    connect(m_save, &QPushButton::clicked, this, &StocksPane::save);
    connect(m_edit, &QAbstractButton::clicked, this, &StocksPane::edit);
    // Return only ends the edit; Save stores the list.
    connect(m_editor, &QLineEdit::returnPressed, m_editor, [this] { m_editor->clearFocus(); });
    connect(&m_settings, &NotchSettings::tickersChanged, this, &StocksPane::sync);
    sync();
}

QAbstractButton& StocksPane::saveButton() const {
    return *m_save;
}
QAbstractButton& StocksPane::editButton() const {
    return *m_edit;
}

bool StocksPane::editorShown() const {
    return StocksFormat::showEditor(m_editing, m_settings.tickers());
}

// m_editing has to drop before sync(): a sync() that tickersChanged sets off inside setTickers()
// still sees the edit as open and leaves the editor up.
void StocksPane::save() {
    m_settings.setTickers(StocksFormat::parseTickers(m_editor->text()));
    m_editing = false;
    sync();
    m_stocks.refresh(true);
}

// Refills the field from the stored list, so text left from an edit that was not saved is dropped.
// The focus comes last because a widget that is still hidden cannot take it at once.
void StocksPane::edit() {
    m_editor->setText(StocksFormat::joinTickers(m_settings.tickers()));
    m_editing = true;
    sync();
    m_editor->setFocus();
}

void StocksPane::sync() {
    const bool editor = editorShown();
    m_editor->setVisible(editor);
    m_save->setVisible(editor);
    m_scroll->setVisible(!editor);
    m_edit->setVisible(!editor);
    const int w = width();
    const int h = height();
    if (editor) {
        // With a width of 300 and a button hint of 48, the button gets 60 at x = 240 and the
        // editor 300 - 60 - 6 = 234.
        const int saveWidth = std::max(60, m_save->sizeHint().width());
        m_editor->setGeometry(0, 0, std::max(0, w - saveWidth - buttonSpacing), rowHeight);
        m_save->setGeometry(w - saveWidth, 0, saveWidth, rowHeight);
    } else {
        const QSize link = m_edit->sizeHint();
        // The footer is as tall as the taller of link and text. At a height of 200 and a footer of
        // 14, the grid gets 200 - 14 - 6 = 180 and the link starts at 186.
        const int footerHeight = std::max(link.height(), int(lineHeight(footerTextSize)));
        m_scroll->setGeometry(0, 0, w, std::max(0, h - footerHeight - stackSpacing));
        m_edit->setGeometry(w - link.width(), h - footerHeight, link.width(), footerHeight);
    }
    // The footer text follows the state and the link's position, so it needs a repaint of the pane
    // itself.
    update();
}

void StocksPane::resizeEvent(QResizeEvent*) {
    sync();
}

void StocksPane::paintEvent(QPaintEvent*) {
    if (editorShown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // sync() has placed the link already; the text shares its row and ends buttonSpacing before
    // it.
    const QRect link = m_edit->geometry();
    painter.setFont(systemFont(footerTextSize));
    painter.setPen(whiteAt(0.4));
    painter.drawText(QRectF(0, link.top(), std::max(0, link.left() - buttonSpacing), link.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, notchText("Delayed quotes from Yahoo Finance."));
}
