// SPDX-License-Identifier: MIT
// Feeds arbitrary results files and typed names to the results store, codec and table, as
// the results window uses them: enters a game or resets the table, writes it back, and checks
// what reached the file: the new entry encoded, every other record the file held byte for byte
// (shifted down a row below the entry), the bytes after the table untouched, and a second load
// giving the same table. The input also steers what happens around the write, through the
// store's system calls: a short write on a full disk, a failing flush or rename, the file
// replaced between the open and the lock, another program's lock, signals cutting calls short,
// and another copy of pylko entering a game between a Reset's read and its write. Whatever
// happens, the file holds the whole old table or the whole new one, and the outcome says which.
// It also checks the name filter on the typed name and the data path made from its bytes.
#include <sys/file.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "results/codepage932.h"
#include "results/resultscodec.h"
#include "results/resultsfile.h"
#include "support/stagedsystem.h"

using namespace pylko;

namespace {

void check(bool ok, int line) {
    if (!ok) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}
#define CHECK(condition) check((condition), __LINE__)

QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

const QString& filePath() {
    static const QString path = tempDir().filePath(QStringLiteral("pylko.rnk"));
    return path;
}

QByteArray readFile() {
    QFile file(filePath());
    CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    CHECK(file.write(bytes) == bytes.size());
}

// Record i of `bytes`, or nothing when the file does not hold it whole.
std::optional<QByteArray> heldRecord(const QByteArray& bytes, int i) {
    const qsizetype offset = qsizetype{ResultRecord::kSize} * i;
    if (bytes.size() < offset + ResultRecord::kSize) {
        return std::nullopt;
    }
    return bytes.mid(offset, ResultRecord::kSize);
}

QByteArray recordBytes(const ResultRow& row) {
    ResultsTable::Rows rows;
    rows[0] = row;
    return resultscodec::encode(ResultsTable(rows)).left(ResultRecord::kSize);
}

const QByteArray kResetRecord = QByteArray::fromHex("20202020202020202020 E803 100E0000");

// What the input makes happen around the write.
enum class Fault {
    NoFault,
    ShortWriteThenFullDisk,  // the old table stays
    NewFileNotFlushed,       // the old table stays
    RenameFails,             // the old table stays
    FolderNotFlushed,        // the new table is in place, and said to be
    ReplacedBeforeTheLock,   // a copy of the same bytes takes the file's place: the write follows
    Interrupted,             // every call's first try is cut short by a signal
    LockedElsewhere,         // another program holds the lock: busy, and who holds it
    Count
};

// The system calls as the system makes them, but for the input's fault, and for flushes,
// which bring nothing to a fuzz run but its slowest calls.
struct FuzzSystem : StagedSystem {
    explicit FuzzSystem(Fault fault) {
        const QByteArray file = QFile::encodeName(filePath());
        auto interrupted = std::make_shared<int>(0);
        before = [=](Call call, const QByteArray& path) -> std::optional<long> {
            switch (fault) {
                case Fault::ShortWriteThenFullDisk:
                    break;  // the write itself, below
                case Fault::NewFileNotFlushed:
                    if (call == Call::Fsync && path.endsWith(".new")) {
                        errno = EIO;
                        return -1;
                    }
                    break;
                case Fault::RenameFails:
                    if (call == Call::Rename) {
                        errno = EXDEV;
                        return -1;
                    }
                    break;
                case Fault::FolderNotFlushed:
                    if (call == Call::Fsync && !path.endsWith(".new")) {
                        errno = EIO;
                        return -1;
                    }
                    break;
                case Fault::ReplacedBeforeTheLock:
                    if (call == Call::Flock && path.endsWith("/pylko.rnk") &&
                        (*interrupted)++ == 0) {
                        const QString other = tempDir().filePath(QStringLiteral("other"));
                        writeFile(other, readFile());
                        CHECK(::rename(QFile::encodeName(other).constData(), file.constData()) ==
                              0);
                    }
                    break;
                case Fault::Interrupted:
                    if ((call == Call::Flock || call == Call::Pread || call == Call::Pwrite) &&
                        (*interrupted)++ % 2 == 0) {
                        errno = EINTR;
                        return -1;
                    }
                    break;
                default:
                    break;
            }
            if (call == Call::Fsync) {
                return 0;
            }
            return std::nullopt;
        };
        if (fault == Fault::ShortWriteThenFullDisk) {
            auto writes = std::make_shared<int>(0);
            write = [this, writes](int fd, const void* b, std::size_t n, off_t at) -> ssize_t {
                if ((*writes)++ == 0) {
                    return direct(fd, b, n / 2, at);
                }
                errno = ENOSPC;
                return -1;
            };
        }
    }
};

// Sets an environment variable in a buffer of its own that each run writes over: setenv
// keeps every value it was given, which libFuzzer would take for a leak in each run.
void setVariable(const char* name, const QByteArray& value) {
    static std::map<std::string, std::array<char, 4096>> buffers;
    std::array<char, 4096>& buffer = buffers[name];
    std::snprintf(buffer.data(), buffer.size(), "%s=%s", name, value.constData());
    CHECK(::putenv(buffer.data()) == 0);
}

// The data path from the input's bytes as XDG_DATA_HOME, under a temporary home: made as the
// XDG rules say, and only there.
void checkDefaultPath(const QByteArray& bytes) {
    QTemporaryDir home;
    CHECK(home.isValid());
    const QByteArray homePath = QFile::encodeName(home.path());
    QByteArray value = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    const bool absolute = value.startsWith('/');
    if (absolute) {
        // Held inside the temporary home: no component can climb out of it.
        value = homePath + value.replace('.', '_');
    }
    setVariable("HOME", homePath);
    setVariable("XDG_DATA_HOME", value);
    QByteArray data = absolute ? value : homePath + "/.local/share";
    while (data.size() > 1 && data.endsWith('/')) {
        data.chop(1);
    }
    const QByteArray expected = data + "/pylko/pylko.rnk";
    const QByteArray path = ResultsFile::defaultPath();
    CHECK(path == expected);
    struct stat st {};
    if (::stat((data + "/pylko").constData(), &st) == 0) {
        CHECK(S_ISDIR(st.st_mode));
    } else {
        CHECK(errno == ENAMETOOLONG || errno == ENOTDIR || errno == ENOENT);
    }
}

// The name filter keeps what the file can hold, each character as it reads back: filtering
// again changes nothing, and what it keeps comes back from the file as it is.
void checkStoredForm(const QString& typed) {
    const QString stored = codepage932::storedForm(typed);
    CHECK(codepage932::storedForm(stored) == stored);
    const QString head = stored.left(5);  // five characters fit the 10 bytes
    CHECK(codepage932::decodeName(codepage932::encodeName(head)).left(head.size()) == head);
}

}  // namespace

// Input: one byte giving the typed name's length in bytes (mod 32), the name as UTF-8, then
// the results file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 432) {
        return 0;
    }
    const std::size_t nameBytes = std::min<std::size_t>(data[0] % 32, size - 1);
    const QByteArray nameUtf8(reinterpret_cast<const char*>(data + 1),
                              static_cast<qsizetype>(nameBytes));
    const QString typed = QString::fromUtf8(nameUtf8);
    const QByteArray before(reinterpret_cast<const char*>(data + 1 + nameBytes),
                            static_cast<qsizetype>(size - 1 - nameBytes));
    writeFile(filePath(), before);
    // The finished game and what happens around the write come from the input's own bytes, so
    // the fuzzer steers them too.
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 16777619u;
    }
    const std::uint32_t h2 = (h ^ 0x9E3779B9u) * 16777619u;
    FinishedGame game;
    game.boardSize = static_cast<std::int16_t>(2 + h % 3);
    // A finished game has made at least one move; its time may be 0, which enters nothing.
    game.moveCount = static_cast<std::int16_t>(1 + (h >> 8) % 32767);
    game.elapsedSeconds = static_cast<std::int16_t>((h >> 16) & 0x7FFF);
    const bool reset = (h >> 31) != 0;
    // Another copy's game, entered between a Reset's read and its write.
    const bool otherCopy = reset && (h2 & 1) != 0;
    FinishedGame othersGame;
    othersGame.boardSize = static_cast<std::int16_t>(2 + (h2 >> 1) % 3);
    othersGame.moveCount = static_cast<std::int16_t>(1 + (h2 >> 4) % 1200);
    othersGame.elapsedSeconds = static_cast<std::int16_t>(1 + (h2 >> 16) % 4000);
    const Fault fault = otherCopy ? Fault::NoFault
                                  : static_cast<Fault>(((h2 >> 1) % (2 * int(Fault::Count))) %
                                                       int(Fault::Count) * ((h2 >> 8) % 2));

    checkStoredForm(typed);
    if ((h2 >> 28) == 0) {
        checkDefaultPath(nameUtf8);
    }

    FuzzSystem system(fault);
    ResultsFile store(QFile::encodeName(filePath()));
    store.setSystem(&system);
    QByteArray bytes;
    CHECK(store.load(bytes).kind == FileOutcome::Kind::Done);
    const ResultsTable read = resultscodec::decode(bytes);
    ResultsTable first = read;
    const std::optional<int> ranked = first.rank(game);
    const std::optional<int> entered = first.insert(game, QStringLiteral("ここです！"));
    CHECK(entered == ranked);
    if (reset) {
        first.reset();
    } else if (entered) {
        first.setName(*entered, typed);
    }
    const bool changed = reset || entered;

    std::optional<QByteArray> othersRecord;
    if (otherCopy) {
        FuzzSystem othersSystem(Fault::NoFault);
        ResultsFile other(store.path());
        other.setSystem(&othersSystem);
        CHECK(other
                  .update([&](const QByteArray& now) -> std::optional<QByteArray> {
                      ResultsTable table = resultscodec::decode(now);
                      const std::optional<int> row = table.insert(othersGame, u"other"_qs);
                      if (!row) {
                          return std::nullopt;
                      }
                      othersRecord = recordBytes(table.row(*row));
                      return resultscodec::encode(table);
                  })
                  .kind == FileOutcome::Kind::Done);
    }
    const QByteArray atTheWrite = readFile();
    std::unique_ptr<int, void (*)(int*)> foreignLock(nullptr, [](int* fd) {
        ::close(*fd);
        delete fd;
    });
    if (fault == Fault::LockedElsewhere) {
        foreignLock.reset(new int(::open(QFile::encodeName(filePath()).constData(), O_RDWR)));
        CHECK(*foreignLock >= 0 && ::flock(*foreignLock, LOCK_EX | LOCK_NB) == 0);
    }

    const FileOutcome saved =
        !changed ? FileOutcome{FileOutcome::Kind::Done}
                 : store.update([&](const QByteArray& now) -> std::optional<QByteArray> {
                       ResultsTable table = resultscodec::decode(now);
                       if (reset) {
                           // What the window read is cleared; what another copy stored since stays.
                           table.clearRecordsOf(read);
                           return resultscodec::encode(table);
                       }
                       if (!table.insert(game, typed)) {
                           return std::nullopt;
                       }
                       return resultscodec::encode(table);
                   });
    foreignLock.reset();
    const QByteArray after = readFile();
    const QByteArray tail =
        before.size() > ResultsFile::kBytes ? before.mid(ResultsFile::kBytes) : QByteArray();

    if (changed) {
        switch (fault) {
            case Fault::ShortWriteThenFullDisk:
            case Fault::NewFileNotFlushed:
            case Fault::RenameFails:
                CHECK(saved.kind == FileOutcome::Kind::Failed && !saved.written);
                CHECK(after == atTheWrite);
                return 0;
            case Fault::LockedElsewhere:
                CHECK(saved.kind == FileOutcome::Kind::Busy);
                CHECK(saved.holder == FileOutcome::Holder::OtherProgram);
                CHECK(after == atTheWrite);
                return 0;
            case Fault::FolderNotFlushed:
                CHECK(saved.kind == FileOutcome::Kind::Failed && saved.written);
                break;
            default:
                CHECK(saved.kind == FileOutcome::Kind::Done && saved.written);
                break;
        }
    } else {
        CHECK(saved.kind == FileOutcome::Kind::Done);
    }
    CHECK(!QFile::exists(filePath() + QStringLiteral(".new")));

    if (!changed) {
        CHECK(after == before);
    } else if (otherCopy) {
        // The other copy's game stays at the top of its band, unless its record has the bytes of
        // one the Reset's window read, which the Reset then takes for its own; all else is empty.
        CHECK(after.mid(ResultsFile::kBytes) == tail);
        const bool kept = othersRecord && !resultscodec::encode(read).contains(*othersRecord);
        const int othersRow = ResultsTable::bandStart(othersGame.boardSize);
        for (int i = 0; i < ResultsTable::kRows; ++i) {
            const QByteArray now = *heldRecord(after, i);
            if (kept && i == othersRow) {
                CHECK(now == *othersRecord);
            } else if (othersRecord && !kept && i == othersRow) {
                continue;
            } else {
                CHECK(now == kResetRecord);
            }
        }
        return 0;
    } else {
        CHECK(after.size() == ResultsFile::kBytes + tail.size());
        CHECK(after.mid(ResultsFile::kBytes) == tail);
        const int start = ResultsTable::bandStart(game.boardSize);
        for (int i = 0; i < ResultsTable::kRows; ++i) {
            const QByteArray now = *heldRecord(after, i);
            if (reset) {
                CHECK(now == kResetRecord);
                continue;
            }
            const int row = *entered;
            if (i == row) {
                ResultRecord record;
                record.name = codepage932::encodeName(typed);
                record.moves = game.moveCount;
                record.seconds = game.elapsedSeconds;
                const ResultRecord::Bytes b = record.toBytes();
                CHECK(now == QByteArray(reinterpret_cast<const char*>(b.data()), b.size()));
                continue;
            }
            // Below the entry in its band, each row holds the record one row up.
            const int from = (i > row && i < start + 5) ? i - 1 : i;
            if (const std::optional<QByteArray> held = heldRecord(before, from)) {
                CHECK(now == *held);
            }
        }
    }

    CHECK(store.load(bytes).kind == FileOutcome::Kind::Done);
    const ResultsTable second = resultscodec::decode(bytes);
    for (int i = 0; i < ResultsTable::kRows; ++i) {
        CHECK(second.moves(i) == first.moves(i));
        CHECK(second.seconds(i) == first.seconds(i));
        CHECK(codepage932::encodeName(second.name(i)) == codepage932::encodeName(first.name(i)));
        CHECK(second.name(i).size() >= 1 && second.name(i).size() <= 10);
    }
    return 0;
}
