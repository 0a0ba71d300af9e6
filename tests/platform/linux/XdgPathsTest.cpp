/*
 * Checks that the config and data folder lookups take an absolute path from their environment
 * variable and otherwise fall back to a folder below home. Each row changes one variable through a
 * scoped guard, which puts it back before the next row runs.
 */
#include "platform/linux/XdgPaths.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the scope and puts back what was there.
class ScopedVariable {
public:
    // A null value unsets the variable. The old state is saved in the initialisers, before the
    // body changes it; m_was tells a variable that was empty from one that was not set.
    ScopedVariable(const char* name, const char* value)
        : m_name(name), m_saved(qgetenv(name)), m_was(qEnvironmentVariableIsSet(name)) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable() {
        if (m_was)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    QByteArray m_saved;
    bool m_was;
};

TEST(XdgPaths, AbsoluteValuesCountRelativeOrMissingOnesFallBackToTheHomeFolder) {
    struct Case {
        const char* variable;
        QString (*lookup)();
        const char* value;
        QString expected;
    };
    const QString home = QDir::homePath();
    const Case cases[] = {
        {"XDG_CONFIG_HOME", xdg::configHome, "/config/home", "/config/home"},
        {"XDG_CONFIG_HOME", xdg::configHome, "relative/ignored", home + "/.config"},
        {"XDG_CONFIG_HOME", xdg::configHome, nullptr, home + "/.config"},
        {"XDG_DATA_HOME", xdg::dataHome, "/data/home", "/data/home"},
        {"XDG_DATA_HOME", xdg::dataHome, "relative/ignored", home + "/.local/share"},
        {"XDG_DATA_HOME", xdg::dataHome, nullptr, home + "/.local/share"},
    };
    for (const Case& c : cases) {
        const ScopedVariable variable(c.variable, c.value);
        EXPECT_EQ(c.lookup().toStdString(), c.expected.toStdString())
            << c.variable << "=" << (c.value ? c.value : "(unset)");
    }
}

} // namespace
