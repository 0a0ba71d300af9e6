/*
 * Checks two small widgets by behaviour and by rendered pixels: LinkButton by a simulated click,
 * its blue text and its size hint, Spinner by when its angle moves and by the arc it paints.
 */
#include "Zorbel/views/LinkButton.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Spinner.h"
#include "tests/views/ViewsFixture.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(LinkButton, DrawsAccentTextAndClicks) {
    LinkButton button(QStringLiteral("Edit symbols"), 11);
    button.resize(button.sizeHint());
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    const QImage image = views_test::render(button);
    int accent = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Adds 1 for a mostly opaque pixel with much blue and little red, so white or grey
            // text does not count.
            accent += qAlpha(p) > 128 && qBlue(p) > 180 && qRed(p) < 100;
        }
    EXPECT_GT(accent, 10);
    LinkButton withSymbol(QStringLiteral("Edit symbols"), 11, QStringLiteral("location"));
    EXPECT_GT(withSymbol.sizeHint().width(), button.sizeHint().width()) << "room for the symbol";
}

TEST(Spinner, TurnsOnlyWhileShownAndDrawsAnArc) {
    QWidget host;
    host.resize(40, 40);
    auto* spinner = new Spinner(16, &host);
    spinner->setGeometry(0, 0, 16, 16);
    host.show();
    const int start = spinner->angle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return spinner->angle() != start; }, 1000));
    host.hide();
    const int stopped = spinner->angle();
    // Long enough for a timer that was still running to change the angle.
    QTest::qWait(150);
    EXPECT_EQ(spinner->angle(), stopped);

    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Painted through the static function at angle 0, so the picture does not depend on how far
    // the widget has turned.
    Spinner::paint(painter, QRectF(0, 0, 16, 16), 0);
    painter.end();
    EXPECT_GT(views_test::litPixels(image, image.rect(), 150), 5) << "the bright arc";
}
