/*
 * Sends media player requests over D-Bus without blocking and turns the replies into plain Qt
 * values. The request methods build a message and pass it to send, which hands back a reply or an
 * error message for their callbacks to sort into a result. Nested values go through unpack and
 * unpackArgument, which call each other and pass along a depth that bounds the recursion.
 * Callbacks run later from the event loop, and destroying the context first drops them.
 */
#include "platform/linux/DBusMediaPlayerBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>
#include <QTimer>

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
// Wrappers use up levels as well as containers do. A plain value reached at depth 6 is kept; at
// depth 7 it becomes an invalid QVariant.
constexpr int deepestNesting = 6;

// Declared ahead because unpackArgument needs it and it needs unpackArgument.
QVariant unpack(const QVariant& value, int depth);

QVariant unpackArgument(const QDBusArgument& argument, int depth) {
    if (depth > deepestNesting)
        return {};
    switch (argument.currentType()) {
    case QDBusArgument::MapType: {
        QVariantMap map;
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            // asVariant takes the next element and moves the argument on, so the key has to be
            // read before its value.
            const QVariant key = unpack(argument.asVariant(), depth + 1);
            const QVariant entry = unpack(argument.asVariant(), depth + 1);
            argument.endMapEntry();
            // Keys of other types are stored as text, so an integer key 5 becomes "5"; if a key
            // repeats, the later entry wins.
            map.insert(key.toString(), entry);
        }
        argument.endMap();
        return map;
    }
    case QDBusArgument::ArrayType: {
        QVariantList list;
        argument.beginArray();
        // The element is taken before unpack checks the depth, so one that is nested too deeply
        // still gets consumed and the loop reaches its end.
        while (!argument.atEnd())
            list << unpack(argument.asVariant(), depth + 1);
        argument.endArray();
        return list;
    }
    case QDBusArgument::StructureType: {
        // A structure becomes a list in field order, so its fields are found by position and it
        // looks the same as an array.
        QVariantList fields;
        argument.beginStructure();
        while (!argument.atEnd())
            fields << unpack(argument.asVariant(), depth + 1);
        argument.endStructure();
        return fields;
    }
    case QDBusArgument::VariantType:
    case QDBusArgument::BasicType:
        return unpack(argument.asVariant(), depth + 1);
    case QDBusArgument::MapEntryType:
    case QDBusArgument::UnknownType:
        break;
    }
    return {};
}

QVariant unpack(const QVariant& value, int depth) {
    if (depth > deepestNesting)
        return {};
    // A variant may hold another variant or a container, so its content goes through unpack again.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return unpack(value.value<QDBusVariant>().variant(), depth + 1);
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        // The common case, a string-keyed dictionary such as the track's metadata.
        if (argument.currentSignature() == QLatin1String("a{sv}")) {
            // The cast opens only the outer variant of each entry; a container inside may still be
            // a QDBusArgument, hence the second pass. Only values are replaced, so the iterator
            // stays valid.
            QVariantMap map = qdbus_cast<QVariantMap>(argument);
            for (auto it = map.begin(); it != map.end(); ++it)
                it.value() = unpack(it.value(), depth + 1);
            return map;
        }
        return unpackArgument(argument, depth);
    }
    return value;
}

} // namespace

DBusMediaPlayerBus::DBusMediaPlayerBus(QDBusConnection connection, int timeoutMs)
    : m_connection(std::move(connection)), m_timeoutMs(timeoutMs) {}

QVariant DBusMediaPlayerBus::plainValue(const QVariant& value) {
    return unpack(value, 0);
}

void DBusMediaPlayerBus::send(const QDBusMessage& message, QObject* context,
                              std::function<void(const QDBusMessage&)> done) {
    if (!m_connection.isConnected()) {
        // No bus at all: the same failure as an unanswered call, but without the wait.
        const QDBusMessage failure =
            message.createErrorReply(QDBusError::Disconnected, QStringLiteral("no bus"));
        // The zero delay keeps done from running inside send, so callers see the same order of
        // events with or without a bus.
        QTimer::singleShot(0, context, [failure, done = std::move(done)] { done(failure); });
        return;
    }
    QDBusMessage outgoing = message;
    // A player that is not running must stay that way: never let the bus start one for us.
    outgoing.setAutoStartService(false);
    // The watcher is a child of the context, so deleting the context also deletes the watcher and
    // done is not called.
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(outgoing, m_timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         // The watcher is still emitting its signal here, so it must not be
                         // deleted directly; its reply can still be read below.
                         finished->deleteLater();
                         // A timeout also arrives as a reply, of the error type, so done needs no
                         // separate path for it.
                         done(finished->reply());
                     });
}

void DBusMediaPlayerBus::listNames(QObject* context, std::function<void(std::optional<QStringList>)> done) {
    const QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    send(message, context, [done = std::move(done)](const QDBusMessage& reply) {
        // An empty optional means that the question failed, which callers can tell apart from a
        // list without names.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return done(std::nullopt);
        const QVariant names = reply.arguments().constFirst();
        // The type is checked because toStringList would also accept a single string and make a
        // one-entry list of it.
        if (names.metaType() != QMetaType::fromType<QStringList>())
            return done(std::nullopt);
        done(names.toStringList());
    });
}

void DBusMediaPlayerBus::properties(const QString& name, QObject* context,
                                    std::function<void(Properties)> done) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        name, objectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    // GetAll takes the interface whose properties are wanted as its argument.
    message << playerInterface;
    send(message, context, [done = std::move(done)](const QDBusMessage& reply) {
        Properties result;
        if (reply.type() == QDBusMessage::ErrorMessage) {
            // Only a refusal by access rules counts as denied; a timeout, a player that is gone or
            // a missing bus all end as failed.
            result.status = reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.AccessDenied")
                                ? Properties::Status::denied
                                : Properties::Status::failed;
            return done(result);
        }
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return done(result);
        const QVariant all = unpack(reply.arguments().constFirst(), 0);
        // toMap gives an empty map for a value it cannot convert, which would pass for a player
        // without properties, so the type is checked before the status becomes ok.
        if (all.metaType() != QMetaType::fromType<QVariantMap>())
            return done(result);
        result.status = Properties::Status::ok;
        result.values = all.toMap();
        done(result);
    });
}

void DBusMediaPlayerBus::call(const QString& name, const QString& method, QObject* context,
                              std::function<void(bool)> done) {
    const QDBusMessage message = QDBusMessage::createMethodCall(name, objectPath, playerInterface, method);
    send(message, context, [done = std::move(done)](const QDBusMessage& reply) {
        // True means the player answered the method without an error; the reply's content is not
        // looked at. An error reply, a timeout or no bus gives false.
        done(reply.type() == QDBusMessage::ReplyMessage);
    });
}
