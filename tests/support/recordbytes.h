// Results file records as raw bytes, for tests that write or check the file itself.
#pragma once

#include <cstdint>

#include <QByteArray>

#include "results/resultrecord.h"

// One 16-byte record; a name shorter than 10 bytes is filled with blanks.
inline QByteArray Record(const QByteArray& name, std::int16_t moves, std::int32_t seconds) {
    ResultRecord r;
    for (int i = 0; i < ResultRecord::kNameBytes; ++i) {
        r.name[i] = static_cast<std::uint8_t>(i < name.size() ? name[i] : ' ');
    }
    r.moves = moves;
    r.seconds = seconds;
    const ResultRecord::Bytes b = r.toBytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), ResultRecord::kSize);
}

// An empty slot as a Reset writes it, and as a new file's rows are written back.
inline const QByteArray kResetRecord = QByteArray::fromHex("20202020202020202020 E803 100E0000");
inline const QByteArray kNewFileRecord = QByteArray::fromHex("00000000000000000000 E803 100E0000");
