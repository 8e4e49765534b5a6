// SPDX-License-Identifier: MIT
// What the results session asks of the place that keeps the table: read it, and change it
// as it is at the moment of the change. The file is one such place; a test scripts another.
#pragma once

#include <functional>
#include <optional>

#include <QByteArray>

namespace pylko {

struct FileOutcome;

class ResultsStore {
public:
    // Given the table's bytes as the store holds them at the write, the bytes to write
    // instead, or nothing to leave them as they are.
    using Change = std::function<std::optional<QByteArray>(const QByteArray& now)>;

    virtual ~ResultsStore() = default;

    virtual FileOutcome load(QByteArray& bytes) const = 0;
    virtual FileOutcome update(const Change& change) const = 0;
    // Where the table is kept, for the player's messages.
    virtual const QByteArray& path() const = 0;
};

}  // namespace pylko
