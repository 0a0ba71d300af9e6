#pragma once

#include "platform/ScreenshotLocation.h"

#include <QString>
#include <functional>
#include <optional>

namespace xdg {

// The value of `key` (such as "XDG_SCREENSHOTS_DIR") in the text of a user-dirs.dirs file: the last
// assignment wins, quotes are optional, "$HOME" and a leading "~" are replaced by `home`. A relative
// path, an empty value or a missing key gives nothing. Pure, for any text.
std::optional<QString> userDir(const QString& text, const QString& key, const QString& home);

// A path as an environment variable gives it, expanded the same way; relative paths give nothing.
std::optional<QString> expandPath(const QString& value, const QString& home);

// The first rule that applies: the screenshots folder named by the environment or by user-dirs.dirs,
// then "<Pictures>/Screenshots" if it is a folder, then "<Pictures>" itself, where only names
// beginning "Screenshot" count.
ScreenshotFolder chooseScreenshotFolder(const QString& environmentValue, const QString& userDirsText,
                                        const QString& home, const QString& pictures,
                                        const std::function<bool(const QString&)>& isFolder);

} // namespace xdg

// The rules above over the running user's environment and files.
class XdgScreenshotLocation final : public ScreenshotLocation {
public:
    ScreenshotFolder folder() const override;
};
