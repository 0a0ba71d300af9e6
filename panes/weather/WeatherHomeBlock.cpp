/*
 * Builds the weather's block for the home view: a row with symbol, temperature and city, and a
 * prompt line in the same stack. build() creates both once, and its sync closure then shows
 * exactly one of them, filled from the Look that look() computes. The closure runs on each place,
 * temperature or code change of the model.
 */
#include "panes/weather/WeatherHomeBlock.h"

#include "Zorbel/LocaleFormat.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/weather/WeatherModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OutsideText.h"
#include "panes/weather/WeatherFormat.h"

#include <QBoxLayout>

namespace WeatherHomeBlock {

using namespace HomeBlockParts;

QString temperatureText(std::optional<double> temperature) {
    const std::optional<qint64> rounded = temperature ? WeatherFormat::whole(*temperature) : std::nullopt;
    // The dash is put into the same translated pattern as a number, so the degree sign stays;
    // WeatherFormat::degrees() gives a bare dash instead.
    if (!rounded)
        return fillFormat(notchText("%d°"), {LocaleFormat::unknown});
    return notchFormat("%d°", *rounded);
}

Look look(bool hasPlace, const std::optional<double>& temperature, std::optional<int> code) {
    Look result;
    // A stored place without a temperature counts as no conditions, so the prompt also shows until
    // the first temperature is there. The code is not required: it goes to symbol() even when
    // absent.
    result.conditions = hasPlace && temperature;
    if (result.conditions) {
        result.symbol = WeatherModel::symbol(code);
        result.temperature = temperatureText(temperature);
    }
    return result;
}

void build(const Frame& frame) {
    QWidget* block = frame.block();
    QVBoxLayout* stack = frame.wholeBlock(0);
    auto* conditions = new QWidget(block);
    conditions->setObjectName(QStringLiteral("conditions"));
    auto* row = new QHBoxLayout(conditions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* glyph = new TextLine(systemFont(20), Qt::white, 1, conditions);
    glyph->setObjectName(QStringLiteral("glyph"));
    auto* degrees = new TextLine(systemFont(20, QFont::DemiBold), Qt::white, 1, conditions);
    degrees->setObjectName(QStringLiteral("temperature"));
    auto* city = new TextLine(systemFont(11), dim(), 1, conditions);
    city->setObjectName(QStringLiteral("city"));
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    row->addWidget(degrees, 0, Qt::AlignVCenter);
    // Stretch 1 hands the city the width that the symbol and the temperature leave over.
    row->addWidget(city, 1, Qt::AlignVCenter);
    auto* fallback = dimLine(notchText("Set your city"), 12, block, QStringLiteral("cloud.sun"));
    fallback->setObjectName(QStringLiteral("setCity"));
    stack->addWidget(conditions);
    stack->addWidget(fallback);

    WeatherModel& weather = frame.services().weather();
    auto sync = [&weather, conditions, glyph, degrees, city, fallback] {
        const Look shown = look(weather.hasPlace(), weather.temperature(), weather.code());
        conditions->setVisible(shown.conditions);
        fallback->setVisible(!shown.conditions);
        glyph->setSymbol(shown.symbol, WeatherFormat::tint(shown.symbol));
        degrees->setText(shown.temperature);
        city->setText(isolated(weather.place() ? weather.place()->city : QString()));
    };
    // With the block as context object, these connections end when it is destroyed, so sync cannot
    // reach its deleted child widgets.
    QObject::connect(&weather, &WeatherModel::placeChanged, block, sync);
    QObject::connect(&weather, &WeatherModel::temperatureChanged, block, sync);
    QObject::connect(&weather, &WeatherModel::codeChanged, block, sync);
    // Fills the block at once, before the model has signalled anything.
    sync();
}

} // namespace WeatherHomeBlock
