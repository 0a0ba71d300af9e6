#include "platform/linux/X11SelectionReader.h"

#include "tests/support/Png.h"
#include "tests/support/PrivateXServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A program that takes the clipboard and then never answers a request for it, as a hung one does.
class SilentOwner {
public:
    explicit SilentOwner(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr)) {
        m_clipboard = internAtom(c(), "CLIPBOARD");
        takeOver();
    }
    // Takes the clipboard again with a new window: the clipboard changes owner.
    void takeOver() {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c())).data;
        const xcb_window_t window = xcb_generate_id(c());
        xcb_create_window(c(), XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(c(), window, m_clipboard, XCB_CURRENT_TIME);
        free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr)); // the server has it
    }
    // The requests that reached it since the last call; none of them is ever answered.
    int requestsSeen() {
        free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr));
        int seen = 0;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c())) {
            if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
                ++seen;
            free(event);
        }
        return seen;
    }
    bool ok() const { return xcb_connection_has_error(m_connection.get()) == 0; }

private:
    xcb_connection_t* c() const { return m_connection.get(); }
    Connection m_connection;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
};

class X11Selection : public ::testing::Test {
protected:
    void SetUp() override {
        if (server.display().isEmpty())
            GTEST_SKIP() << "no Xvfb";
        if (QStandardPaths::findExecutable("xclip").isEmpty())
            GTEST_SKIP() << "no xclip";
    }
    void TearDown() override {
        if (xclip.state() != QProcess::NotRunning) {
            xclip.kill();
            xclip.waitForFinished();
        }
    }
    // xclip serves the clipboard from the background until another program takes it.
    void offer(const QByteArray& type, const QByteArray& bytes) {
        TearDown();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromLatin1(server.display()));
        xclip.setProcessEnvironment(environment);
        const QString input = files.filePath("offered");
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        xclip.start("xclip", {"-selection", "clipboard", "-t", QString::fromLatin1(type), "-quiet", input});
        ASSERT_TRUE(xclip.waitForStarted());
        // xclip owns the clipboard once it has read its input; ask until the content is there.
        QElapsedTimer waited;
        waited.start();
        X11SelectionReader probe(server.display());
        while (waited.elapsed() < 5000) {
            const auto content = probe.read();
            if (content && content->types.contains(QString::fromLatin1(type)))
                return;
            QThread::msleep(20);
        }
        FAIL() << "xclip did not take the clipboard: " << xclip.readAllStandardError().toStdString()
               << " state " << int(xclip.state());
    }

    PrivateXServer server;
    QTemporaryDir files;
    QProcess xclip;
};

TEST_F(X11Selection, ReadsWhatAnotherProgramOffersWithinItsCaps) {
    ClipboardReadLimits limits;
    limits.maxTextBytes = 1000;
    limits.maxImageBytes = 2 * 1024 * 1024;
    limits.maxFileListBytes = 1000;
    X11SelectionReader reader(server.display(), limits);

    EXPECT_EQ(reader.read(), PasteboardContent{}) << "nobody owns the clipboard yet";

    offer("UTF8_STRING", "grüße");
    auto content = reader.read();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->text, QString("grüße"));
    EXPECT_TRUE(content->types.contains("text/plain"));

    // A text over the cap is cut at it.
    offer("UTF8_STRING", QByteArray(5000, 'x'));
    content = reader.read();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->text, QString(1000, 'x'));

    offer("text/uri-list", "file:///tmp/a%20b.pdf\r\nhttps://example.com/c.pdf\r\n");
    content = reader.read();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->fileUrls, QList<QUrl>{QUrl::fromLocalFile("/tmp/a b.pdf")});

    // A file list over its cap is no list at all: part of one would be the wrong files.
    offer("text/uri-list", QByteArray("file:///tmp/") + QByteArray(2000, 'f'));
    content = reader.read();
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->fileUrls.isEmpty());

    // Pictures: a small one in one piece, a large one in the increments xclip sends it in, and one
    // over the cap, which is not taken.
    QImage noise(700, 700, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7 + y * 13) & 255, (x * y) & 255, (x ^ y) & 255));
    for (const QImage& image : {noise.copy(0, 0, 30, 20), noise}) {
        const QByteArray png = pngOf(image);
        offer("image/png", png);
        content = reader.read();
        ASSERT_TRUE(content) << png.size();
        ASSERT_TRUE(content->image) << png.size();
        EXPECT_EQ(content->image->size(), image.size());
        EXPECT_EQ(content->data, (QList<std::pair<QString, QByteArray>>{{"image/png", png}}));
    }
    QImage large(1400, 1400, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, noise.pixel(x % 700, (y * 3) % 700) ^ quint32(x * y));
    const QByteArray largePng = pngOf(large);
    ASSERT_GT(largePng.size(), limits.maxImageBytes);
    offer("image/png", largePng);
    content = reader.read();
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->image);
    EXPECT_TRUE(content->data.isEmpty());
}

TEST_F(X11Selection, AnOwnerThatDoesNotAnswerIsLeftAloneUntilTheClipboardChangesOwner) {
    SilentOwner silent(server.display());
    ASSERT_TRUE(silent.ok());
    ClipboardReadLimits limits;
    limits.perRequest = std::chrono::milliseconds(100);
    X11SelectionReader reader(server.display(), limits);

    QElapsedTimer first;
    first.start();
    EXPECT_EQ(reader.read(), std::nullopt);
    const qint64 firstMs = first.elapsed();
    EXPECT_EQ(silent.requestsSeen(), 1) << "asked once, for the formats";
    // Generous: only a read that waits for the owner without a limit takes seconds.
    EXPECT_LT(firstMs, 2000);

    // Still the same owner: not asked again.
    EXPECT_EQ(reader.read(), std::nullopt);
    EXPECT_EQ(silent.requestsSeen(), 0);

    // A new owner (even the same program with a new window) is asked again.
    silent.takeOver();
    EXPECT_EQ(reader.read(), std::nullopt);
    EXPECT_EQ(silent.requestsSeen(), 1);

    // And once a program that answers owns the clipboard, reading works again.
    offer("UTF8_STRING", "after the silence");
    const auto content = reader.read();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->text, QString("after the silence"));
}

} // namespace
