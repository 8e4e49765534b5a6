// SPDX-License-Identifier: MIT
// Results file records as raw bytes, and the file's bytes, for tests that write or check the
// file itself.
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QFile>

#include "results/resultrecord.h"

namespace pylko {

namespace testsupport {

// One 16-byte record; a name shorter than 10 bytes is filled with blanks.
inline QByteArray record(const QByteArray& name, std::int16_t moves, std::int32_t seconds) {
    ResultRecord r;
    for (int i = 0; i < ResultRecord::kNameBytes; ++i) {
        r.name[i] = static_cast<std::uint8_t>(i < name.size() ? name[i] : ' ');
    }
    r.moves = moves;
    r.seconds = seconds;
    const ResultRecord::Bytes b = r.toBytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), ResultRecord::kSize);
}

// Bytes from hex, as "82 B1 ... 0C 00 5F 00 00 00".
inline QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

// An empty slot as a Reset writes it, and as a new file's rows are written back.
inline const QByteArray kResetRecord = hex("20202020202020202020 E803 100E0000");
inline const QByteArray kNewFileRecord = hex("00000000000000000000 E803 100E0000");

// The file's bytes; nothing when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace testsupport

}  // namespace pylko
