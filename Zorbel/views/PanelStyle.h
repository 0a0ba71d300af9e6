#pragma once

#include <QProxyStyle>
#include <QString>

class QWidget;

// The standard controls inside the panel in the panel's own dark look, whatever the desktop's style:
// thin arrow-less scroll bars laid over the content (they take no layout space), dark rounded buttons
// and fields, and one look for menus and tooltips.
class PanelStyle final : public QProxyStyle {
    Q_OBJECT
public:
    PanelStyle();

    static constexpr int scrollBarExtent = 8;
    static constexpr int scrollThumbWidth = 4;
    static constexpr int controlRadius = 6;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    using QProxyStyle::polish;
    void polish(QWidget* widget) override;

    // The style sheet of the panel's buttons, fields, menus and tooltips. Every rule names the class it
    // is for, so nothing leaks into other widgets.
    static QString styleSheet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Gives `root` and everything inside it (menus opened from there included) the panel style: the
// style sheet on `root` carries the one style down to every child.
void applyPanelStyle(QWidget& root);
