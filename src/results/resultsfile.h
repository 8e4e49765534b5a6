// The results file "pylko.rnk": fifteen 16-byte records, no header. This is the only
// class that touches it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "results/resultrecord.h"

class ResultsFile {
public:
    static constexpr int kRecords = 15;
    static constexpr int kBytes = kRecords * ResultRecord::kSize;

    // pylko.rnk in the player's data directory for the program, which is made when missing.
    static QString DefaultPath();

    // Opens for reading and writing, creating an empty file when there is none. A file that
    // cannot be written is opened for reading only; one that cannot be read stays closed.
    void Open(const QString& path);

    // Reads record k (1 to 15). Bytes the file does not hold, or cannot give, read as zero.
    ResultRecord::Bytes Read(int record);

    // Writes all records at offset 0 in one write and flushes them to the disk. The file is
    // never shortened. True only when every byte reached the disk.
    bool WriteAll(const QByteArray& records);

    void Close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }

private:
    QFile file_;
};
