/*
 * Shared ground for the clipboard tests: helpers that build pasteboard content as other programs
 * would offer it, and a fixture holding a ClipboardModel over fake settings storage, pasteboard,
 * history store and clock. A test puts content on the pasteboard, polls the model and reads its
 * items.
 */
#pragma once

#include "Zorbel/NotchSettings.h"
#include "Zorbel/tools/clipboard/ClipboardModel.h"
#include "platform/doubles/FakeClipboardHistoryStore.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "platform/doubles/FakePasteboard.h"
#include "tests/support/Png.h"

#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace clipboard_test {

inline PasteboardContent text(const QString& value, QStringList extraTypes = {}) {
    PasteboardContent content;
    // The extra types go after the usual two and are only named: no data is attached for them.
    content.types = QStringList{QStringLiteral("text/plain"), QStringLiteral("UTF8_STRING")} + extraTypes;
    content.text = value;
    return content;
}

inline PasteboardContent files(const QStringList& paths) {
    PasteboardContent content;
    content.types = {QStringLiteral("text/uri-list"), QStringLiteral("x-special/gnome-copied-files")};
    // Converting from a local path takes care of spaces and other characters that a URL has to
    // escape.
    for (const QString& path : paths)
        content.fileUrls.append(QUrl::fromLocalFile(path));
    return content;
}

inline QByteArray png(const QImage& image) {
    return pngOf(image);
}

inline QImage solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture as another program offers it: decoded by Qt, and as the PNG bytes it sent.
inline PasteboardContent picture(const QImage& image) {
    PasteboardContent content;
    content.types = {QStringLiteral("image/png")};
    content.image = image;
    content.data = {{QStringLiteral("image/png"), png(image)}};
    return content;
}

// A model over doubles; the test copies by putting content on the fake pasteboard and polling.
class ClipboardFixture : public ::testing::Test {
protected:
    std::unique_ptr<ClipboardModel> makeModel() {
        // Each call gives a new model over the same doubles, so a test can replace the model while
        // the store and settings stay.
        return std::make_unique<ClipboardModel>(settings, pasteboard, store, clock);
    }
    void copyAndPoll(const PasteboardContent& content) {
        pasteboard.put(content);
        // Polling directly means that the test does not depend on a timer.
        model->poll();
    }
    QStringList texts() const {
        QStringList result;
        for (const auto& item : model->items())
            result.append(item.text);
        return result;
    }
    static double reference(const FakeClock& clock) {
        return referenceSeconds(clock.now().toMSecsSinceEpoch());
    }

    // Members are built in this order and destroyed in reverse. The model comes last because
    // makeModel() uses the ones above it, and so it is also the first to go.
    FakeDefaultsStore defaults;
    NotchSettings settings{defaults};
    FakePasteboard pasteboard;
    FakeClipboardHistoryStore store;
    FakeClock clock;
    std::unique_ptr<ClipboardModel> model = makeModel();
};

} // namespace clipboard_test
