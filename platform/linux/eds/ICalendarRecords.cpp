/*
 * Turns calendar components read through libical into the store's event and reminder records, and
 * packs and splits reminder identifiers. The text functions parse their input, pick the first
 * matching component and pass it to the same conversions that take a component directly. Both
 * conversions first strip the TZIDs that fail the name check, then read times through shared
 * helpers that report a missing or unusable time as an invalid QDateTime. That order must stay,
 * because the time getters may act on whatever TZID is still there. No state is kept between
 * calls.
 */
#include "platform/linux/eds/ICalendarRecords.h"

#include <libical-glib/libical-glib.h>

#include <QDate>
#include <QTime>
#include <QTimeZone>
#include <QUrl>
#include <utility>

namespace ICalendarRecords {

namespace {

// Owns one GObject reference.
template <class T> struct Ref {
    // May be null, which the users test for. The constructor takes over the reference it is given
    // and adds none, so an object borrowed from elsewhere must be referenced before it is put in
    // here.
    T* m_object = nullptr;
    explicit Ref(T* object) : m_object(object) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (m_object)
            g_object_unref(m_object);
    }
    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
};

QString text(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// Whether a TZID parameter reads as a zone name of the system's database ("Europe/Berlin",
// "Etc/GMT+5"): words of letters, digits and "._+-", each starting with a letter, joined by "/". The
// time zone code opens the database file of that name, so a name with ".." or a leading "/" would
// have calendar text pick the file read, and a FIFO there would block the read for good.
bool isZoneName(QByteArrayView name) {
    // A name of 64 characters still passes, one of 65 does not.
    if (name.isEmpty() || name.size() > 64)
        return false;
    bool wordStart = true;
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (wordStart && !letter)
            return false;
        // A "/" makes the next character the start of a word, so "a//b" fails at the second slash
        // and "../x" at its first character.
        wordStart = c == '/';
        if (!letter && !wordStart && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '+' && c != '-')
            return false;
    }
    // Still being at a word start here means that the name ended in "/", as in "Europe/".
    return !wordStart;
}

// Takes every TZID that is not a zone name off the component's properties, before anything asks
// libical for a time: libical, too, opens the zone file a TZID names. Such a time reads as floating.
void dropUnsafeZones(ICalComponent* component) {
    // The position in the property list is kept inside the component, so nothing in this loop may
    // start another walk over the same component.
    for (Ref<ICalProperty> property(i_cal_component_get_first_property(component, I_CAL_ANY_PROPERTY));
         property;) {
        gchar* tzid = i_cal_property_get_parameter_as_string(property.get(), "TZID");
        if (tzid && !isZoneName(tzid))
            i_cal_property_remove_parameter_by_name(property.get(), "TZID");
        g_free(tzid);
        Ref<ICalProperty> next(i_cal_component_get_next_property(component, I_CAL_ANY_PROPERTY));
        // The swap puts the old property into `next`, whose end of scope releases it; `property`
        // then holds the following one, or null, which ends the loop.
        std::swap(property.m_object, next.m_object);
    }
}

// An invalid `time` stands for "no usable value"; callers test that and need no separate flag.
// `isDate` marks a value without a clock time, which makes an event all-day.
struct Moment {
    QDateTime time;
    bool isDate = false;
};

// A time as the component gives it: a date is local midnight, UTC stays UTC, a time in a zone is
// converted through that zone, and a floating time is read as local time.
Moment momentOf(const ICalTime* value, const char* tzidParameter) {
    if (!value || i_cal_time_is_null_time(value) || !i_cal_time_is_valid_time(value))
        return {};
    gint year = 0, month = 0, day = 0;
    i_cal_time_get_date(value, &year, &month, &day);
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    // startOfDay() gives the first moment that exists on that day, even where a clock change skips
    // midnight.
    if (i_cal_time_is_date(value))
        return {date.startOfDay(), true};
    gint hour = 0, minute = 0, second = 0;
    i_cal_time_get_time(value, &hour, &minute, &second);
    // iCalendar allows second 60 for a leap second, but QTime rejects it, so 23:59:60 is read as
    // 23:59:59 instead of being lost.
    const QTime clock(hour, minute, qBound(0, second, 59));
    if (!clock.isValid())
        return {};
    if (i_cal_time_is_utc(value))
        return {QDateTime(date, clock, Qt::UTC), false};
    // A zone attached to the value wins over the TZID parameter. The result is the same instant
    // expressed in UTC, so the zone itself is not kept.
    ICalTimezone* zone = i_cal_time_get_timezone(value);
    if (zone) {
        const time_t seconds = i_cal_time_as_timet_with_zone(value, zone);
        g_object_unref(zone);
        return {QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC), false};
    }
    // Without an attached zone the parameter's name is looked up by Qt: 14:00 with "Europe/Berlin"
    // in July is 12:00 UTC. A name that fails the check or is unknown falls through to local time.
    if (tzidParameter && isZoneName(tzidParameter)) {
        const QTimeZone named{QByteArray(tzidParameter)};
        if (named.isValid())
            return {QDateTime(date, clock, named), false};
    }
    return {QDateTime(date, clock, Qt::LocalTime), false};
}

// The TZID parameter of the component's first property of `kind`, if any (g_free it).
gchar* tzidOf(ICalComponent* component, ICalPropertyKind kind) {
    Ref<ICalProperty> property(i_cal_component_get_first_property(component, kind));
    if (!property)
        return nullptr;
    return i_cal_property_get_parameter_as_string(property.get(), "TZID");
}

// `get` must be the getter that belongs to `kind`. The property is looked up first, so only one
// that is really in the component counts; without it the result is an invalid time.
Moment propertyMoment(ICalComponent* component, ICalPropertyKind kind, ICalTime* (*get)(ICalComponent*)) {
    Ref<ICalProperty> property(i_cal_component_get_first_property(component, kind));
    if (!property)
        return {};
    Ref<ICalTime> value(get(component));
    gchar* tzid = tzidOf(component, kind);
    Moment moment = momentOf(value.get(), tzid);
    g_free(tzid);
    return moment;
}

// Both branches return a reference that the caller must release: the component itself gets an
// extra one, so the caller can treat both cases alike. Null means there is no such component.
ICalComponent* firstOfKind(ICalComponent* component, ICalComponentKind kind) {
    if (i_cal_component_isa(component) == kind)
        return static_cast<ICalComponent*>(g_object_ref(component));
    return i_cal_component_get_first_component(component, kind);
}

} // namespace

// Surrounding blanks are ignored, and an empty string counts as no colour.
std::optional<QColor> colorFrom(const QString& value) {
    const QColor color = QColor::fromString(value.trimmed());
    if (!color.isValid())
        return std::nullopt;
    return color;
}

// Percent-encoding turns a space inside a part into "%20", so the two plain spaces can only be
// separators. The parts "my list", "a1" and "" give "my%20list a1 " with a trailing space, which
// keeps the empty third part.
QString reminderId(const QString& sourceUid, const QString& uid, const QString& recurrenceId) {
    return QString::fromLatin1(QUrl::toPercentEncoding(sourceUid) + ' ' + QUrl::toPercentEncoding(uid) + ' ' +
                               QUrl::toPercentEncoding(recurrenceId));
}

// Empty parts survive the split, so the identifier of a task without a recurrence still has three.
// Any other number of parts is refused.
std::optional<std::tuple<QString, QString, QString>> splitReminderId(const QString& id) {
    const QStringList parts = id.split(QLatin1Char(' '));
    if (parts.size() != 3)
        return std::nullopt;
    auto decode = [](const QString& part) { return QUrl::fromPercentEncoding(part.toLatin1()); };
    return std::tuple{decode(parts[0]), decode(parts[1]), decode(parts[2])};
}

std::optional<StoreEvent> eventFrom(_ICalComponent* component, const _ICalTime* instanceStart,
                                    const _ICalTime* instanceEnd, const QString& sourceUid,
                                    const QString& color) {
    if (!component)
        return std::nullopt;
    // This changes the caller's component: rejected TZID parameters are gone from it afterwards.
    dropUnsafeZones(component);
    Moment start = instanceStart
                       ? momentOf(instanceStart, nullptr)
                       : propertyMoment(component, I_CAL_DTSTART_PROPERTY, i_cal_component_get_dtstart);
    if (!start.time.isValid())
        return std::nullopt;
    Moment end = instanceEnd ? momentOf(instanceEnd, nullptr) : Moment{};
    // The component's own end is used only when no instance end was given. With a repeating event
    // it belongs to the first occurrence and would lie before the start of later ones. DTEND comes
    // first, then DURATION counted from the start.
    if (!end.time.isValid() && !instanceEnd) {
        end = propertyMoment(component, I_CAL_DTEND_PROPERTY, i_cal_component_get_dtend);
        if (!end.time.isValid()) {
            Ref<ICalProperty> duration(
                i_cal_component_get_first_property(component, I_CAL_DURATION_PROPERTY));
            if (duration) {
                Ref<ICalDuration> length(i_cal_component_get_duration(component));
                if (length)
                    end.time = start.time.addSecs(i_cal_duration_as_int(length.get()));
            }
        }
    }
    // An end that is missing or before the start is replaced: an all-day event on 10 May ends at
    // the start of 11 May, a timed one at 14:00 ends at 14:00. The end is therefore never before
    // the start.
    if (!end.time.isValid() || end.time < start.time)
        end.time = start.isDate ? start.time.date().addDays(1).startOfDay() : start.time;

    StoreEvent event;
    event.start = start.time;
    event.end = end.time;
    event.allDay = start.isDate;
    const QString uid = text(i_cal_component_get_uid(component));
    // Without a UID the event keeps its default id. Otherwise the start in epoch seconds tells
    // occurrences apart: two that are a week apart normally differ by 604800.
    if (!uid.isEmpty())
        // Every occurrence of a repeating event gets its own identifier.
        event.id = sourceUid + QLatin1Char('\n') + uid + QLatin1Char('\n') +
                   QString::number(start.time.toSecsSinceEpoch());
    const QString summary = text(i_cal_component_get_summary(component));
    if (!summary.isEmpty())
        event.title = summary;
    event.color = colorFrom(color);
    return event;
}

std::optional<StoreReminder> reminderFrom(_ICalComponent* component, const QString& sourceUid,
                                          const QString& color) {
    if (!component)
        return std::nullopt;
    dropUnsafeZones(component);
    const QString uid = text(i_cal_component_get_uid(component));
    if (uid.isEmpty())
        return std::nullopt; // nothing to complete it by later
    QString recurrence;
    // Only a single changed or separate occurrence has a RECURRENCE-ID. Its iCalendar text becomes
    // the third part of the identifier; for other tasks that part stays empty.
    if (Ref<ICalProperty> rid(i_cal_component_get_first_property(component, I_CAL_RECURRENCEID_PROPERTY));
        rid) {
        Ref<ICalTime> value(i_cal_component_get_recurrenceid(component));
        if (value) {
            gchar* ical = i_cal_time_as_ical_string(value.get());
            recurrence = text(ical);
            g_free(ical);
        }
    }
    StoreReminder reminder;
    reminder.id = reminderId(sourceUid, uid, recurrence);
    const QString summary = text(i_cal_component_get_summary(component));
    if (!summary.isEmpty())
        reminder.title = summary;
    // A task without a usable DUE is still returned, only without a due date, whereas an event
    // without a start is dropped.
    const Moment due = propertyMoment(component, I_CAL_DUE_PROPERTY, i_cal_component_get_due);
    if (due.time.isValid())
        reminder.due = due.time;
    reminder.color = colorFrom(color);
    return reminder;
}

std::optional<StoreEvent> eventFromText(const QByteArray& bytes, const QString& sourceUid,
                                        const QString& color) {
    // The text is read up to its first zero byte. `parsed` is declared before the component picked
    // from it and so is released after it, when the record has already been built.
    Ref<ICalComponent> parsed(i_cal_component_new_from_string(bytes.constData()));
    if (!parsed)
        return std::nullopt;
    Ref<ICalComponent> event(firstOfKind(parsed.get(), I_CAL_VEVENT_COMPONENT));
    return event ? eventFrom(event.get(), nullptr, nullptr, sourceUid, color) : std::nullopt;
}

std::optional<StoreReminder> reminderFromText(const QByteArray& bytes, const QString& sourceUid,
                                              const QString& color) {
    Ref<ICalComponent> parsed(i_cal_component_new_from_string(bytes.constData()));
    if (!parsed)
        return std::nullopt;
    Ref<ICalComponent> todo(firstOfKind(parsed.get(), I_CAL_VTODO_COMPONENT));
    return todo ? reminderFrom(todo.get(), sourceUid, color) : std::nullopt;
}

} // namespace ICalendarRecords
