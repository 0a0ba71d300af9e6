#pragma once

#include "platform/CalendarStore.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <tuple>

// libical's component and time types, kept opaque so that no GLib header reaches Qt code.
struct _ICalComponent;
struct _ICalTime;

// Turning iCalendar components into the store's records. Everything here takes outside data: a
// component without a usable start is skipped, a missing or broken field is left absent.
namespace ICalendarRecords {

// One occurrence, with its start and end as the calendar service expanded them (either may be null,
// then the component's own DTSTART and DTEND/DURATION are used).
std::optional<StoreEvent> eventFrom(_ICalComponent* component, const _ICalTime* instanceStart,
                                    const _ICalTime* instanceEnd, const QString& sourceUid,
                                    const QString& color);
std::optional<StoreReminder> reminderFrom(_ICalComponent* component, const QString& sourceUid,
                                          const QString& color);

// The same from iCalendar text holding one VEVENT or VTODO (alone or inside a VCALENDAR).
std::optional<StoreEvent> eventFromText(const QByteArray& text, const QString& sourceUid = {},
                                        const QString& color = {});
std::optional<StoreReminder> reminderFromText(const QByteArray& text, const QString& sourceUid = {},
                                              const QString& color = {});

// A calendar's colour as the service stores it ("#rrggbb"); anything QColor rejects gives none.
std::optional<QColor> colorFrom(const QString& text);

// A reminder's identifier names its list, its component and, for one occurrence of a repeating
// task, that occurrence, in a form that splits back without ambiguity.
QString reminderId(const QString& sourceUid, const QString& uid, const QString& recurrenceId);
std::optional<std::tuple<QString, QString, QString>> splitReminderId(const QString& id);

} // namespace ICalendarRecords
