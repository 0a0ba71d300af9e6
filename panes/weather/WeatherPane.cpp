/*
 * Shows the weather tool in one of two states, the form that picks a place or the conditions with
 * their forecast cards. Only the controls are child widgets; the rest is painted. formLayout() and
 * conditionsLayout() compute positions afresh from the model and a size, and both sync(), which
 * places the widgets, and the paint methods call them, so widgets and painted parts agree. Model
 * signals, the unit setting, typing, clicks and resizes lead to sync(), which ends by asking for a
 * repaint. The model holds the weather data; the pane itself only remembers whether the user is
 * changing the place.
 */
#include "panes/weather/WeatherPane.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/NotchTool.h"
#include "Zorbel/tools/weather/WeatherModel.h"
#include "Zorbel/views/HeaderButton.h"
#include "Zorbel/views/LinkButton.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OutsideText.h"
#include "Zorbel/views/Symbols.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// Also the gap between the large symbol and the temperature in the conditions state, so a change
// here moves both states.
constexpr int formSpacing = 10;
constexpr int formSymbolSize = 30;
constexpr int rowSpacing = 6;
constexpr int fieldHeight = 24;
constexpr int leftSpacing = 4;
constexpr int citySize = 14;
constexpr int pencilSize = 11;
constexpr int temperatureSize = 48;
constexpr int smallSize = 11;
constexpr int noteSize = 10;
constexpr int cardSymbolSize = 18;
// The height a card reserves for its symbol, which is drawn smaller, at cardSymbolSize, inside it.
constexpr int cardSymbolFrame = 24;
constexpr int cardPadding = 10;
constexpr int cardInnerSpacing = 6;

// Measures the height of text wrapped at word boundaries to the given width. The size and weight
// must be those the painter uses later, or the reserved space will not fit. The width is raised to
// at least 1 so a collapsed pane still measures against a valid rectangle; 10000 merely leaves
// ample height.
double wrappedHeight(const QString& text, int pixelSize, double width, QFont::Weight weight = QFont::Normal) {
    const QFontMetricsF metrics(systemFont(pixelSize, weight));
    return metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 10000), Qt::TextWordWrap, text).height();
}

} // namespace

WeatherPane::WeatherPane(WeatherModel& weather, NotchSettings& settings, QWidget* parent)
    : QWidget(parent), m_weather(weather), m_settings(settings) {
    setObjectName(QStringLiteral("pane.") + rawValue(NotchTool::weather));
    setPalette(notchPalette());
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("weatherCity"));
    m_field->setPlaceholderText(notchText("City"));
    m_field->setFont(systemFont(13));
    m_search = new QPushButton(notchText("Search"), this);
    m_search->setObjectName(QStringLiteral("weatherSearch"));
    m_search->setFont(systemFont(13));
    m_location = new LinkButton(notchText("Use my location"), 13, QStringLiteral("location"), this);
    m_location->setObjectName(QStringLiteral("weatherLocation"));
    // The pencil beside the city: brighter, not fainter, while held down.
    auto* pencil = new HeaderButton(QStringLiteral("pencil"), notchText("Change city"), this);
    pencil->setSymbolSize(pencilSize, QSize(pencilSize + 6, pencilSize + 6));
    pencil->setInk(dim(), whiteAt(0.8));
    pencil->setFocusPolicy(Qt::StrongFocus);
    // The member is a plain QAbstractButton, so the setters particular to HeaderButton are called
    // through the local pointer first.
    m_pencil = pencil;
    m_pencil->setObjectName(QStringLiteral("weatherChange"));

    // Return searches whatever the button's state: also while a search runs, and on an empty field,
    // where the model does nothing and the form closes again if a place is stored.
    connect(m_field, &QLineEdit::returnPressed, this, &WeatherPane::runSearch);
    connect(m_search, &QPushButton::clicked, this, &WeatherPane::runSearch);
    // Each edit decides anew whether Search is enabled.
    connect(m_field, &QLineEdit::textChanged, this, &WeatherPane::sync);
    connect(m_location, &QAbstractButton::clicked, this, [this] {
        m_weather.useCurrentLocation();
        // Closes the form only if a place is stored; without one, mode() keeps answering form
        // whatever this flag says.
        m_changing = false;
        sync();
    });
    connect(m_pencil, &QAbstractButton::clicked, this, [this] {
        // Clearing a field that holds text emits textChanged, which already runs sync() once with
        // the old flag. The call below, after the flag is set, is the one that opens the form.
        m_field->clear();
        m_changing = true;
        sync();
        // Comes after sync(), because a field that is still hidden cannot take the keyboard focus
        // at once.
        m_field->setFocus();
    });

    // The braced list compiles only while all these signals have the same pointer type. A signal
    // with a different signature needs its own connect call.
    for (auto signal : {&WeatherModel::temperatureChanged, &WeatherModel::codeChanged,
                        &WeatherModel::windChanged, &WeatherModel::daysChanged, &WeatherModel::errorChanged,
                        &WeatherModel::searchingChanged, &WeatherModel::placeChanged})
        connect(&m_weather, signal, this, &WeatherPane::sync);
    // Here the setting only picks the wind's unit label; the numbers are drawn as the model holds
    // them.
    connect(&m_settings, &NotchSettings::useFahrenheitChanged, this, &WeatherPane::sync);
    sync();
}

QAbstractButton& WeatherPane::searchButton() const {
    return *m_search;
}
QAbstractButton& WeatherPane::locationButton() const {
    return *m_location;
}
QAbstractButton& WeatherPane::changeButton() const {
    return *m_pencil;
}

QString WeatherPane::city() const {
    return m_weather.place() ? m_weather.place()->city : QString();
}

// Computed on each call from the model and the flag, never stored, so it cannot lag behind a place
// that was just set or removed.
WeatherFormat::Mode WeatherPane::mode() const {
    return WeatherFormat::mode(m_weather.hasPlace(), m_changing);
}

// The form closes without waiting for a result: with a stored place, the conditions return at
// once. A signal the model emits during search() would run sync() with the form still open, and
// the sync() at the end settles the state.
void WeatherPane::runSearch() {
    m_weather.search(m_field->text());
    m_changing = false;
    sync();
}

// Stacks symbol, input row, link, optional error and note, and centres the stack vertically. The
// heights are added up first for the centring and then walked again with y, so a new part must be
// added in both places.
WeatherPane::FormLayout WeatherPane::formLayout(QSizeF size) const {
    FormLayout layout;
    const int searchWidth = std::max(70, m_search->sizeHint().width());
    const QSize link = m_location->sizeHint();
    // Measured here but drawn in paintForm(), which repeats the text. Both must change together,
    // or the reserved height no longer fits.
    const QString note = notchText("Forecast by Open-Meteo. Only the city's coordinates are sent.");
    const double width = size.width();
    const double errorHeight = m_weather.error() ? wrappedHeight(*m_weather.error(), smallSize, width) : 0;
    const double noteHeight = wrappedHeight(note, noteSize, width);
    double total =
        formSymbolSize + formSpacing + fieldHeight + formSpacing + link.height() + formSpacing + noteHeight;
    if (errorHeight > 0)
        total += errorHeight + formSpacing;
    // A stack taller than the pane starts at the top edge and runs over the bottom, rather than
    // losing its first parts.
    double y = std::max(0.0, (size.height() - total) / 2);
    layout.symbol = QRectF((width - formSymbolSize) / 2, y, formSymbolSize, formSymbolSize);
    y += formSymbolSize + formSpacing;
    const int rowWidth = fieldWidth + rowSpacing + searchWidth;
    // Field and button are centred as one row. With a 70 wide button the row is 220 + 6 + 70 =
    // 296, so in a pane 600 wide the field starts at 152 and the button at 378.
    const int rowLeft = int((width - rowWidth) / 2);
    layout.field = QRect(rowLeft, int(y), fieldWidth, fieldHeight);
    layout.search = QRect(rowLeft + fieldWidth + rowSpacing, int(y), searchWidth, fieldHeight);
    y += fieldHeight + formSpacing;
    layout.location = QRect(int((width - link.width()) / 2), int(y), link.width(), link.height());
    y += link.height() + formSpacing;
    if (errorHeight > 0) {
        layout.error = QRectF(0, y, width, errorHeight);
        y += errorHeight + formSpacing;
    }
    layout.note = QRectF(0, y, width, noteHeight);
    return layout;
}

// Lays out two independent columns: a left one of fixed width with the current conditions, and the
// cards in the remaining width. Each is centred vertically by its own height, so they share a
// middle line but not a top edge.
WeatherPane::ConditionsLayout WeatherPane::conditionsLayout(QSizeF size) const {
    ConditionsLayout layout;
    const QSize pencil = m_pencil->sizeHint();
    // Room is kept for the pencil before the city is wrapped, so even a long name leaves it inside
    // the column. A pencil 17 wide leaves 190 - 6 - 17 = 167 for the name.
    const double cityWidth = leftWidth - rowSpacing - pencil.width();
    const double cityHeight =
        std::max<double>(pencil.height(), wrappedHeight(city(), citySize, cityWidth, QFont::DemiBold));
    const double temperatureHeight = lineHeight(temperatureSize, QFont::DemiBold);
    const double windHeight = m_weather.wind() ? lineHeight(smallSize) : 0;
    const double errorHeight = m_weather.error() ? wrappedHeight(*m_weather.error(), noteSize, leftWidth) : 0;
    double total = cityHeight + leftSpacing + temperatureHeight;
    if (windHeight > 0)
        total += leftSpacing + windHeight;
    if (errorHeight > 0)
        total += leftSpacing + errorHeight;
    double y = std::max(0.0, (size.height() - total) / 2);
    // The width the wrapped name really takes, so that the pencil follows a short name directly
    // instead of standing at the column's edge. The limit matters for a single word wider than the
    // column, which word wrapping cannot break.
    const double cityTextWidth =
        std::min(cityWidth, QFontMetricsF(systemFont(citySize, QFont::DemiBold))
                                .boundingRect(QRectF(0, 0, cityWidth, 10000), Qt::TextWordWrap, city())
                                .width());
    layout.city = QRectF(0, y, cityTextWidth, cityHeight);
    layout.pencil = QRect(int(cityTextWidth + rowSpacing), int(y + (cityHeight - pencil.height()) / 2),
                          pencil.width(), pencil.height());
    y += cityHeight + leftSpacing;
    layout.symbol = QRectF(0, y + (temperatureHeight - bigSymbolSize) / 2, bigSymbolSize, bigSymbolSize);
    layout.temperature =
        QRectF(bigSymbolSize + formSpacing, y, leftWidth - bigSymbolSize - formSpacing, temperatureHeight);
    y += temperatureHeight;
    // Each optional line brings its own gap in front of it, as in the total above, so a missing
    // wind or error leaves no hole.
    if (windHeight > 0) {
        y += leftSpacing;
        layout.wind = QRectF(0, y, leftWidth, windHeight);
        y += windHeight;
    }
    if (errorHeight > 0) {
        y += leftSpacing;
        layout.error = QRectF(0, y, leftWidth, errorHeight);
    }

    const qsizetype count = m_weather.days().size();
    // Without days the list of cards stays empty, and the division by count below is never
    // reached.
    if (count > 0) {
        const double left = leftWidth + columnSpacing;
        // Seven days in a pane 600 wide: the cards start at 190 + 24 = 214, six gaps take 36, and
        // 350 remain, so each card is 50 wide and the second starts at 270. A pane too narrow
        // gives cards of width 0, not a negative one.
        const double available = std::max(0.0, size.width() - left - cardSpacing * double(count - 1));
        const double cardWidth = available / double(count);
        // Must match the steps by which paintConditions() moves down a card: title, symbol, high
        // and low with three inner gaps, padded above and below. The 12 is the font size of the
        // high, repeated there.
        const double cardHeight = cardPadding * 2 + lineHeight(smallSize, QFont::Medium) + cardInnerSpacing +
                                  cardSymbolFrame + cardInnerSpacing + lineHeight(12, QFont::DemiBold) +
                                  cardInnerSpacing + lineHeight(smallSize);
        const double top = std::max(0.0, (size.height() - cardHeight) / 2);
        for (qsizetype i = 0; i < count; ++i)
            layout.cards.append(
                QRectF(left + double(i) * (cardWidth + cardSpacing), top, cardWidth, cardHeight));
    }
    return layout;
}

// Brings the child widgets in line with the current mode. It derives everything anew and can be
// called at any time and repeatedly.
void WeatherPane::sync() {
    const bool form = mode() == WeatherFormat::Mode::form;
    m_field->setVisible(form);
    m_search->setVisible(form);
    m_location->setVisible(form);
    m_pencil->setVisible(!form);
    // Set in both modes, so the button is already right when the form opens.
    m_search->setEnabled(WeatherFormat::searchEnabled(m_field->text(), m_weather.searching()));
    if (form) {
        // Positions are renewed on each call and not just on a resize, because an error that
        // appears or goes shifts the centred stack.
        const FormLayout layout = formLayout(size());
        m_field->setGeometry(layout.field);
        m_search->setGeometry(layout.search);
        m_location->setGeometry(layout.location);
    } else {
        // The pencil moves with the city's name and with the height of the lines below it, so it
        // too is placed again each time.
        m_pencil->setGeometry(conditionsLayout(size()).pencil);
    }
    update();
}

// No Qt layout manages the children, so a new size has to place them here.
void WeatherPane::resizeEvent(QResizeEvent*) {
    sync();
}

void WeatherPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (mode() == WeatherFormat::Mode::form)
        paintForm(painter);
    else
        paintConditions(painter);
}

// Relies on the field, the button and the link having been placed by sync() from the same layout;
// only the parts around them are drawn.
void WeatherPane::paintForm(QPainter& painter) {
    const FormLayout layout = formLayout(size());
    const QString cloud = QStringLiteral("cloud.sun");
    Symbols::draw(painter, layout.symbol, cloud, formSymbolSize, WeatherFormat::tint(cloud));
    if (m_weather.error()) {
        painter.setFont(systemFont(smallSize));
        painter.setPen(SystemColor::orange());
        painter.drawText(layout.error, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         *m_weather.error());
    }
    painter.setFont(systemFont(noteSize));
    painter.setPen(whiteAt(0.4));
    painter.drawText(layout.note, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     notchText("Forecast by Open-Meteo. Only the city's coordinates are sent."));
}

void WeatherPane::paintConditions(QPainter& painter) {
    const ConditionsLayout layout = conditionsLayout(size());
    painter.setPen(Qt::white);
    painter.setFont(systemFont(citySize, QFont::DemiBold));
    painter.drawText(layout.city, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, isolated(city()));

    // The code goes to symbol() unchecked, and the tint follows from the name that comes back.
    const QString now = WeatherModel::symbol(m_weather.code());
    Symbols::draw(painter, layout.symbol, now, bigSymbolSize, WeatherFormat::tint(now));
    painter.setPen(Qt::white);
    painter.setFont(systemFont(temperatureSize, QFont::DemiBold));
    painter.drawText(layout.temperature, Qt::AlignLeft | Qt::AlignVCenter,
                     WeatherFormat::degrees(m_weather.temperature()));

    if (m_weather.wind()) {
        // The symbol gets a box 11 + 2 = 13 wide and the text starts 11 + 6 = 17 in, which leaves
        // 4 pixels between them.
        const QRectF symbol(layout.wind.left(), layout.wind.top(), smallSize + 2, layout.wind.height());
        Symbols::draw(painter, symbol, QStringLiteral("wind"), smallSize, dim());
        painter.setFont(systemFont(smallSize));
        painter.setPen(dim());
        painter.drawText(layout.wind.adjusted(smallSize + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         WeatherFormat::wind(*m_weather.wind(), m_settings.useFahrenheit()));
    }
    if (m_weather.error()) {
        painter.setFont(systemFont(noteSize));
        painter.setPen(SystemColor::orange());
        painter.drawText(layout.error, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, *m_weather.error());
    }

    // Read once per paint, so all cards are compared with the same day.
    const QDate today = QDate::currentDate();
    const QList<WeatherModel::Day>& days = m_weather.days();
    // Day i belongs to card i. The layout was made from the same list, and the second bound keeps
    // the index inside the cards if the two ever differ.
    for (qsizetype i = 0; i < days.size() && i < layout.cards.size(); ++i) {
        const WeatherModel::Day& day = days[i];
        const QRectF card = layout.cards[i];
        QPainterPath background;
        background.addRoundedRect(card, cardRadius, cardRadius);
        painter.fillPath(background, faint());
        // From here y moves down by each part's height plus the inner gap, in the order
        // conditionsLayout() added them up. A changed font size or a new line needs the same
        // change in the card height there.
        double y = card.top() + cardPadding;
        const double titleHeight = lineHeight(smallSize, QFont::Medium);
        painter.setPen(Qt::white);
        painter.setFont(systemFont(smallSize, QFont::Medium));
        painter.drawText(QRectF(card.left(), y, card.width(), titleHeight), Qt::AlignCenter,
                         WeatherFormat::dayTitle(day.date, today));
        y += titleHeight + cardInnerSpacing;
        const QString symbol = WeatherModel::symbol(day.code);
        Symbols::draw(painter, QRectF(card.left(), y, card.width(), cardSymbolFrame), symbol, cardSymbolSize,
                      WeatherFormat::tint(symbol));
        y += cardSymbolFrame + cardInnerSpacing;
        const double highHeight = lineHeight(12, QFont::DemiBold);
        painter.setPen(Qt::white);
        painter.setFont(systemFont(12, QFont::DemiBold));
        painter.drawText(QRectF(card.left(), y, card.width(), highHeight), Qt::AlignCenter,
                         WeatherFormat::degrees(day.high));
        y += highHeight + cardInnerSpacing;
        // The low is dimmed to set it apart from the high above, as neither carries a label.
        painter.setPen(dim());
        painter.setFont(systemFont(smallSize));
        painter.drawText(QRectF(card.left(), y, card.width(), lineHeight(smallSize)), Qt::AlignCenter,
                         WeatherFormat::degrees(day.low));
    }
}
