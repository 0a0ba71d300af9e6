// The floor under the notch's idle cost: a bare window of the panel's size that does what the
// pointer poll and the hub's clocks must do and nothing more. Thirty times a second it asks the X
// server for the pointer (one xcb_query_pointer, position and buttons in one answer); a 20 Hz and a
// 1 Hz timer fire and do nothing. scripts/idle-cost.sh runs it beside the program to compare.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return 1;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    // The panel's size and place: 880 by 390 at the top centre, drawn black.
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setStyleSheet(QStringLiteral("background: black"));
    const QRect screen = app.primaryScreen()->geometry();
    window.setGeometry(screen.x() + (screen.width() - 880) / 2, screen.y(), 880, 390);
    window.show();

    // Kept where the compiler cannot drop the read.
    static volatile unsigned seen = 0;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(33); // the notch poll's 1/30 s
    QObject::connect(&poll, &QTimer::timeout, [connection, root] {
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
        if (reply != nullptr)
            seen = seen + reply->root_x + reply->mask;
        std::free(reply);
    });
    poll.start();

    QTimer fast;
    fast.setTimerType(Qt::PreciseTimer);
    fast.setInterval(50);
    QObject::connect(&fast, &QTimer::timeout, [] {});
    fast.start();

    QTimer clock;
    clock.setInterval(1000);
    QObject::connect(&clock, &QTimer::timeout, [] {});
    clock.start();

    return app.exec();
}
