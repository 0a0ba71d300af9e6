/*
 * Builds the row of tool tabs and the optional credit link, and keeps the highlight in one place:
 * the spring animator, with a channel per tool. setTools rebuilds the buttons if the list differs,
 * then sends each channel to 1 or 0. On every animator frame the buttons repaint and read their
 * own channel back through highlight(). A click only emits toolSelected, so the current tab
 * changes when setTools is called again. layoutTabs places everything by hand and runs after a
 * rebuild, a credit change or a resize.
 */
#include "Zorbel/views/TabBar.h"

#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QPainter>
#include <QPainterPath>

namespace {

class TabButton final : public QAbstractButton {
public:
    TabButton(NotchTool tool, std::function<double()> highlight, QWidget* parent)
        : QAbstractButton(parent), m_tool(tool), m_highlight(std::move(highlight)) {
        setFixedSize(TabBar::tabSize);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setToolTip(title(tool));
        setAccessibleName(title(tool));
        setObjectName(QStringLiteral("tab.") + rawValue(tool));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Clamped because a spring can run past its target, and the opacities below are computed
        // from this value. Halfway, at 0.5, the background gets 0.08 and the glyph 0.75; holding
        // the button down lowers the glyph to 0.45.
        const double h = std::clamp(m_highlight(), 0.0, 1.0);
        if (h > 0) {
            QPainterPath background;
            background.addRoundedRect(QRectF(rect()), 8, 8);
            painter.fillPath(background, whiteAt(0.16 * h));
        }
        QColor color = whiteAt(0.5 + 0.5 * h);
        if (isDown())
            color.setAlphaF(color.alphaF() * 0.6f);
        Symbols::draw(painter, QRectF(rect()), symbol(m_tool), 13, color);
    }

private:
    NotchTool m_tool;
    std::function<double()> m_highlight;
};

class CreditLink final : public QAbstractButton {
public:
    explicit CreditLink(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("creditLink"));
        connect(this, &QAbstractButton::clicked, this, [this] {
            // An invalid URL leaves the link visible, but a click on it does nothing.
            if (m_url.isValid())
                QDesktopServices::openUrl(m_url);
        });
    }

    void setLink(const QString& help, const QUrl& target) {
        m_url = target;
        setToolTip(help);
        setAccessibleName(TabBar::creditLabel());
        setAccessibleDescription(help);
        updateGeometry();
    }

    QSize sizeHint() const override {
        // Must be the font paintEvent uses, or the label would be cut off or sit in a box too wide
        // for it.
        const QFontMetrics metrics(systemFont(10, QFont::Medium));
        return {metrics.horizontalAdvance(TabBar::creditLabel()) + 2, TabBar::rowHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(systemFont(10, QFont::Medium));
        painter.setPen(whiteAt(isDown() ? 0.3 : 0.45));
        painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, TabBar::creditLabel());
    }

private:
    QUrl m_url;
};

} // namespace

QString TabBar::creditLabel() {
    return QCoreApplication::translate("Plinvar", "More tools") + QStringLiteral(" \u2197");
}

TabBar::TabBar(QWidget* parent)
    : QWidget(parent), m_highlights(new SpringAnimator(int(allCases<NotchTool>().size()), this)) {
    setFixedHeight(rowHeight);
    // The buttons hold no highlight value of their own, so a frame reaches the screen only through
    // this repaint.
    connect(m_highlights, &SpringAnimator::frame, this, [this] {
        for (QAbstractButton* button : m_buttons)
            button->update();
    });
}

void TabBar::setTools(const QList<NotchTool>& tools, NotchTool current, std::optional<Spring> spring) {
    if (tools != m_tools) {
        qDeleteAll(m_buttons);
        m_buttons.clear();
        // m_tools and m_buttons stay in the same order: tabRect and tab look up an index in one
        // and use it in the other.
        m_tools = tools;
        for (NotchTool tool : tools) {
            auto* button = new TabButton(
                tool, [this, tool] { return highlight(tool); }, this);
            connect(button, &QAbstractButton::clicked, this, [this, tool] { emit toolSelected(tool); });
            // A child added to a parent that is already visible stays hidden until it is shown.
            button->show();
            m_buttons.append(button);
        }
        spring.reset(); // a fresh row has nothing to animate from
        layoutTabs();
    }
    m_current = current;
    std::vector<std::pair<int, double>> targets;
    // Tools without a tab get a target too, so no channel keeps an old highlight for when its tab
    // comes back.
    for (NotchTool tool : allCases<NotchTool>())
        targets.emplace_back(int(tool), tool == current ? 1.0 : 0.0);
    if (spring) {
        m_highlights->animateTo(targets, *spring);
    } else {
        for (const auto& [channel, value] : targets)
            m_highlights->jumpTo(channel, value);
    }
}

void TabBar::setCredit(const std::optional<QString>& title, const std::optional<QUrl>& url) {
    // The link needs both a title and a URL; if either is missing it is removed, and the null
    // pointer makes layoutTabs skip it.
    if (!title || !url) {
        delete m_credit;
        m_credit = nullptr;
        return;
    }
    if (!m_credit)
        m_credit = new CreditLink(this);
    static_cast<CreditLink*>(m_credit)->setLink(*title, *url);
    m_credit->show();
    layoutTabs();
}

QRect TabBar::tabRect(NotchTool tool) const {
    const qsizetype index = m_tools.indexOf(tool);
    return index < 0 ? QRect() : m_buttons.at(index)->geometry();
}

QAbstractButton* TabBar::tab(NotchTool tool) const {
    const qsizetype index = m_tools.indexOf(tool);
    return index < 0 ? nullptr : m_buttons.at(index);
}

double TabBar::highlight(NotchTool tool) const {
    return m_highlights->value(int(tool));
}

void TabBar::resizeEvent(QResizeEvent*) {
    layoutTabs();
}

void TabBar::layoutTabs() {
    const int count = int(m_buttons.size());
    // Three tabs take 3 * 32 + 2 * 2 = 100 pixels, so in a row 300 wide they start at x = 100, 134
    // and 168. The max keeps an empty row from counting a gap of -1.
    const int total = count * tabSize.width() + std::max(0, count - 1) * tabSpacing;
    int x = (width() - total) / 2;
    const int y = (height() - tabSize.height()) / 2;
    for (QAbstractButton* button : m_buttons) {
        button->setGeometry(QRect(QPoint(x, y), tabSize));
        x += tabSize.width() + tabSpacing;
    }
    if (m_credit) {
        const QSize hint = m_credit->sizeHint();
        m_credit->setGeometry(width() - hint.width(), 0, hint.width(), height());
        // Tabs are centred without regard to the link, so in a narrow row they can overlap; the
        // link then stays on top, even over tabs created after it.
        m_credit->raise();
    }
}
