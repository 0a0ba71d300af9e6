#pragma once

#include <QByteArray>
#include <QLocale>
#include <optional>

// Puts an environment variable back as it was when the scope began, unset included, whatever the
// test set it to meanwhile and however it left (an ASSERT returns early).
class RestoreEnvironment final {
public:
    explicit RestoreEnvironment(const char* name)
        : m_name(name),
          m_saved(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {}
    RestoreEnvironment(const char* name, const QByteArray& value) : RestoreEnvironment(name) {
        qputenv(m_name, value);
    }
    ~RestoreEnvironment() {
        if (m_saved)
            qputenv(m_name, *m_saved);
        else
            qunsetenv(m_name);
    }
    RestoreEnvironment(const RestoreEnvironment&) = delete;
    RestoreEnvironment& operator=(const RestoreEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_saved;
};

// Sets the default locale for a scope and puts the previous one back.
class RestoreDefaultLocale final {
public:
    explicit RestoreDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~RestoreDefaultLocale() { QLocale::setDefault(m_saved); }
    RestoreDefaultLocale(const RestoreDefaultLocale&) = delete;
    RestoreDefaultLocale& operator=(const RestoreDefaultLocale&) = delete;

private:
    const QLocale m_saved;
};
