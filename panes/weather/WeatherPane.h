#pragma once

#include "panes/weather/WeatherFormat.h"

#include <QList>
#include <QRectF>
#include <QWidget>

class LinkButton;
class NotchSettings;
class QAbstractButton;
class QLineEdit;
class QPushButton;
class WeatherModel;

// The weather tool's pane: the place form (city field, Search, "Use my location", the last error and a
// note on what is sent) while no place is stored or the user changes it; otherwise the place's current
// conditions on the left and one card per forecast day on the right. It starts no request itself.
class WeatherPane final : public QWidget {
    Q_OBJECT
public:
    WeatherPane(WeatherModel& weather, NotchSettings& settings, QWidget* parent = nullptr);

    WeatherFormat::Mode mode() const;
    bool changing() const { return m_changing; }

    QLineEdit& cityField() const { return *m_field; }
    QAbstractButton& searchButton() const;
    QAbstractButton& locationButton() const;
    QAbstractButton& changeButton() const;

    // Where the parts of each state sit in a pane of `size`.
    struct FormLayout {
        QRectF symbol;
        QRect field;
        QRect search;
        QRect location;
        QRectF error; // empty without an error
        QRectF note;
    };
    struct ConditionsLayout {
        QRectF city;
        QRect pencil;
        QRectF symbol;
        QRectF temperature;
        QRectF wind;  // empty without a wind speed
        QRectF error; // empty without an error
        QList<QRectF> cards;
    };
    FormLayout formLayout(QSizeF size) const;
    ConditionsLayout conditionsLayout(QSizeF size) const;

    static constexpr int fieldWidth = 220;
    static constexpr int leftWidth = 190;
    static constexpr int columnSpacing = 24;
    static constexpr int cardSpacing = 6;
    static constexpr int cardRadius = 12;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    // The stored place's city, shown beside its conditions.
    QString city() const;
    void runSearch();
    void sync();
    void paintForm(QPainter& painter);
    void paintConditions(QPainter& painter);

    WeatherModel& m_weather;
    NotchSettings& m_settings;
    bool m_changing = false;
    QLineEdit* m_field;
    QPushButton* m_search;
    LinkButton* m_location;
    QAbstractButton* m_pencil;
};
