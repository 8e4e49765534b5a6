#include "results/resultsfile.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ResultsFile::DefaultPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("pylko.rnk"));
}

void ResultsFile::Open(const QString& path) {
    file_.close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
}

ResultRecord::Bytes ResultsFile::Read(int record) {
    ResultRecord::Bytes bytes{};
    if (!file_.isReadable() || !file_.seek(qint64{ResultRecord::kSize} * (record - 1))) {
        return bytes;
    }
    const qint64 got = file_.read(reinterpret_cast<char*>(bytes.data()), ResultRecord::kSize);
    if (got < 0) {
        bytes.fill(0);
    }
    return bytes;
}

bool ResultsFile::WriteAll(const QByteArray& records) {
    if (!file_.isWritable() || !file_.seek(0)) {
        return false;
    }
    if (file_.write(records) != records.size() || !file_.flush()) {
        return false;
    }
    return ::fsync(file_.handle()) == 0;
}
