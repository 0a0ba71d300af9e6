#pragma once

#include <QByteArray>
#include <QString>

// The configuration for a private session dbus-daemon that listens in `dir` and activates only what
// `dir`/services holds. It lets everything through, eavesdropping included, so that a test is held
// back by nothing but what it sets out to check.
inline QByteArray sessionBusConfig(const QString& dir) {
    return QString("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                   "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                   "<servicedir>%1/services</servicedir>"
                   "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
        .arg(dir)
        .toUtf8();
}
