/*
 * Shows a greeting above the date and keeps both current from the services' clock. The text
 * helpers depend only on their arguments and the language or locale; the build step joins them to
 * two labels through one sync closure, run once directly and then on each nowChanged. The greeting
 * is set on every tick, the date only when the local day changes.
 */
#include "panes/home/GreetingHomeBlock.h"

#include "Zorbel/LocaleFormat.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/NotchStyle.h"
#include "platform/UserInfo.h"

#include <QBoxLayout>
#include <memory>

namespace GreetingHomeBlock {

using namespace HomeBlockParts;

// Each test relies on the earlier ones having returned, so the ranges meet without gaps. Only the
// hour counts: 12:59 is still morning, and evening turns into night at midnight.
QString greetingWord(int hour) {
    if (hour <= 5)
        return notchText("Good night");
    if (hour <= 12)
        return notchText("Good morning");
    if (hour <= 19)
        return notchText("Good afternoon");
    return notchText("Good evening");
}

QString firstName(const QString& fullName) {
    // Skipping empty parts makes leading and repeated spaces harmless: "  Jane  Doe" gives "Jane",
    // and a name of spaces alone gives an empty string.
    const QStringList pieces = fullName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first();
}

QString greeting(int hour, const QString& fullName) {
    const QString name = firstName(fullName);
    if (name.isEmpty())
        return greetingWord(hour) + QStringLiteral("!");
    return greetingWord(hour) + QStringLiteral(", ") + name + QStringLiteral("!");
}

QString dateText(const QDateTime& now) {
    return LocaleFormat::skeletonDate(now, QStringLiteral("EEEEdMMMM"));
}

void build(const Frame& frame) {
    QWidget* block = frame.block();
    QVBoxLayout* stack = frame.stack(2);
    auto* hello = new TextLine(systemFont(19, QFont::Bold), Qt::white, 2, block);
    hello->setObjectName(QStringLiteral("greeting"));
    auto* date = new TextLine(systemFont(12), dim(), 1, block);
    date->setObjectName(QStringLiteral("date"));
    stack->addWidget(hello);
    stack->addWidget(date);
    NotchServices& services = frame.services();
    // The name is read once: the password database does not change under a running session.
    const QString fullName = services.userInfo().fullName();
    // Shared because connect stores its own copy of the closure: the direct call and the later
    // ticks must see the same day. It starts as a null date, which differs from any real day, so
    // the first run fills in the date.
    auto dateShown = std::make_shared<QDate>();
    auto sync = [&services, hello, date, fullName, dateShown] {
        // Falls back to the system clock while the services have no valid time yet.
        const QDateTime now = services.now().isValid() ? services.now() : QDateTime::currentDateTime();
        hello->setText(greeting(now.toLocalTime().time().hour(), fullName));
        // ICU's pattern generator is not free: ask it once a day, not once a second.
        const QDate today = now.toLocalTime().date();
        if (today != *dateShown) {
            *dateShown = today;
            date->setText(dateText(now));
        }
    };
    QObject::connect(&services, &NotchServices::nowChanged, block, sync);
    // Fills the labels now instead of leaving them empty until the next tick.
    sync();
}

} // namespace GreetingHomeBlock
