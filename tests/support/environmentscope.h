// SPDX-License-Identifier: MIT
// A scoped change of environment variables: whatever a test sets or unsets through it is put
// back as it was, set or unset, when the scope ends, so that no test leaves its environment
// to the tests that run after it in the same process.
#pragma once

#include <map>
#include <optional>

#include <QByteArray>
#include <QtGlobal>

namespace pylko {

namespace testsupport {

class EnvironmentScope {
public:
    EnvironmentScope() = default;
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                qputenv(name.constData(), *value);
            } else {
                qunsetenv(name.constData());
            }
        }
    }

    void set(const char* name, const QByteArray& value) {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name) {
        remember(name);
        qunsetenv(name);
    }

private:
    // Only the value from before the first change counts.
    void remember(const char* name) {
        if (saved_.count(name) == 0) {
            saved_.emplace(name, qEnvironmentVariableIsSet(name)
                                     ? std::optional<QByteArray>(qgetenv(name))
                                     : std::nullopt);
        }
    }

    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

}  // namespace testsupport

}  // namespace pylko
