/*
 * Reads an Excel 97-2003 workbook with FreeXL inside a forked child process and rebuilds its
 * sheets in the parent. The child walks every sheet and non-empty cell and streams tagged records
 * through a pipe with ChildWriter. The parent collects the whole stream under one deadline in
 * readAll, kills a child that overruns it, reaps it and maps its exit status to a WorkbookError.
 * Only after a clean exit does parseSheets decode the stream with ChildReader and cellText, so a
 * crash or hang throws before any cell is parsed.
 */
#include "core/files/freexlreader.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QtEndian>

#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/files/workbookerror.h"
#include "core/text/textformat.h"

// FreeXL can crash or corrupt its heap on a damaged file (a free of a wild pointer, seen with flipped bytes), and
// nothing may bring the program down while a clerk imports. So FreeXL reads in a forked child that sends the cells
// back through a pipe; a child that dies or hangs means a damaged workbook.

namespace {

// The parent tells apart only ExitLocked and ExitRead; any other code, or a death by signal,
// counts as a damaged workbook.
enum ChildExit
{
    ExitRead = 0,
    ExitDamaged = 2,
    ExitLocked = 3,
    ExitPipe = 4
};

// How long a child may read before the file counts as damaged (a damaged file can send FreeXL round in circles).
constexpr int ReadTimeoutMs = 120000;

// Record tags of the pipe stream: S carries a sheet name, C a cell of the last sheet named, and E
// closes the stream.
enum Tag : char
{
    TagSheet = 'S',
    TagCell = 'C',
    TagEnd = 'E'
};

// Kinds of value that follow a cell's row and column: integers go as 4 little-endian bytes,
// doubles as their raw bytes, everything else as length-prefixed text read back as UTF-8.
enum ValueType : char
{
    ValueInt = 'i',
    ValueDouble = 'd',
    ValueText = 't',
    ValueDate = 'D',
    ValueTime = 'T'
};

// The child's side: plain C and POSIX calls only, no Qt and no exceptions.
class ChildWriter
{
public:
    explicit ChildWriter(int fd) : m_fd(fd) {}

    void byte(char value) { m_buffer.push_back(value); }
    void u32(quint32 value)
    {
        const quint32 little = qToLittleEndian(value);
        m_buffer.append(reinterpret_cast<const char *>(&little), sizeof little);
    }
    void bytes(const void *data, size_t size) { m_buffer.append(static_cast<const char *>(data), size); }
    // A null string goes as length 0 and arrives as empty text; no terminator is sent.
    void text(const char *value)
    {
        const size_t size = value ? std::strlen(value) : 0;
        u32(quint32(size));
        bytes(value, size);
    }
    // Batches records up to 64 KiB so small cell records do not each cost a write; below that it
    // answers true without writing.
    bool flushIfFull() { return m_buffer.size() < 65536 || flush(); }
    bool flush()
    {
        size_t done = 0;
        while (done < m_buffer.size()) {
            const ssize_t written = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += size_t(written);
        }
        m_buffer.clear();
        return true;
    }

private:
    int m_fd;
    std::string m_buffer;
};

// Runs in the child after fork, and its return value becomes the exit code; sheets go in workbook
// order, cells row by row, and the first FreeXL failure ends it.
int readInChild(const char *path, int fd)
{
    const void *handle = nullptr;
    if (freexl_open(path, &handle) != FREEXL_OK)
        return ExitDamaged;
    unsigned int password = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        return ExitLocked;
    unsigned int sheetCount = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount > 0xFFFF)
        return ExitDamaged;
    ChildWriter out(fd);
    for (unsigned int index = 0; index < sheetCount; ++index) {
        const char *name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            return ExitDamaged;
        out.byte(TagSheet);
        out.text(name);
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK)
                    return ExitDamaged;
                if (value.type == FREEXL_CELL_NULL)
                    continue;
                out.byte(TagCell);
                out.u32(row);
                out.u32(column);
                switch (value.type) {
                case FREEXL_CELL_INT:
                    out.byte(ValueInt);
                    // The signed value travels as its 32-bit pattern: -5 goes as 0xFFFFFFFB and
                    // cellText turns it back into -5.
                    out.u32(quint32(value.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    out.byte(ValueDouble);
                    // Raw bytes are enough because parent and child run on the same machine with
                    // the same byte order.
                    out.bytes(&value.value.double_value, sizeof(double));
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    out.byte(ValueDate);
                    out.text(value.value.text_value);
                    break;
                case FREEXL_CELL_TIME:
                    out.byte(ValueTime);
                    out.text(value.value.text_value);
                    break;
                default:
                    out.byte(ValueText);
                    out.text(value.value.text_value);
                    break;
                }
                if (!out.flushIfFull())
                    return ExitPipe;
            }
        }
    }
    // The end tag lets the parent tell a complete stream from one cut short after some cells were
    // sent.
    out.byte(TagEnd);
    return out.flush() ? ExitRead : ExitPipe;
}

// The parent's side: reads what the child sent; false when it is cut short or makes no sense.
class ChildReader
{
public:
    // Keeps a reference, so the array must outlive the reader, as it does in parseSheets.
    explicit ChildReader(const QByteArray &data) : m_data(data) {}

    bool atEnd() const { return m_at >= m_data.size(); }
    bool byte(char *value)
    {
        if (m_at + 1 > m_data.size())
            return false;
        *value = m_data.at(m_at++);
        return true;
    }
    bool u32(quint32 *value)
    {
        if (m_at + 4 > m_data.size())
            return false;
        *value = qFromLittleEndian<quint32>(m_data.constData() + m_at);
        m_at += 4;
        return true;
    }
    bool number(double *value)
    {
        if (m_at + qsizetype(sizeof(double)) > m_data.size())
            return false;
        std::memcpy(value, m_data.constData() + m_at, sizeof(double));
        m_at += sizeof(double);
        return true;
    }
    // A length running past the data fails before any bytes are taken, such as a length of 10 with
    // 6 bytes left.
    bool text(QString *value)
    {
        quint32 size = 0;
        if (!u32(&size) || m_at + qsizetype(size) > m_data.size())
            return false;
        *value = QString::fromUtf8(m_data.constData() + m_at, qsizetype(size));
        m_at += size;
        return true;
    }

private:
    const QByteArray &m_data;
    qsizetype m_at = 0;
};

// Reads the child's output until it closes the pipe; false when it takes too long.
bool readAll(int fd, QByteArray *data)
{
    // One deadline covers the whole read: each poll waits only the time left, and a poll that
    // times out returns false.
    QDeadlineTimer deadline(ReadTimeoutMs);
    char buffer[65536];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return true;
        data->append(buffer, read);
    }
}

// Decodes the value after a cell's type byte; ok turns false when the value is cut short or the
// type is unknown.
QString cellText(char type, ChildReader &in, bool *ok)
{
    QString text;
    switch (type) {
    case ValueInt: {
        quint32 value = 0;
        *ok = in.u32(&value);
        return QString::number(qint32(value));
    }
    case ValueDouble: {
        double value = 0;
        *ok = in.number(&value);
        return TextFormat::numberText(value);
    }
    case ValueDate:
        // FreeXL writes "YYYY-MM-DD HH:MM:SS"; midnight is shown as the date alone.
        *ok = in.text(&text);
        return TextFormat::dateText(TextFormat::toDateTime(text));
    case ValueTime:
        *ok = in.text(&text);
        // Drops the hour's leading zero: "09:05:00" becomes "9:05:00".
        return QTime::fromString(text, QStringLiteral("HH:mm:ss")).toString(QStringLiteral("H:mm:ss"));
    case ValueText:
        *ok = in.text(&text);
        return text;
    default:
        *ok = false;
        return text;
    }
}

// Every malformed piece throws a damaged error, and a cell the sheet refuses throws notStored with
// the sheet's reason.
QList<WorkbookSheet> parseSheets(const QString &path, const QByteArray &data)
{
    const auto damaged = [&] { return WorkbookError::damaged(path, QStringLiteral("数据不完整")); };
    ChildReader in(data);
    QList<WorkbookSheet> sheets;
    char tag = 0;
    while (in.byte(&tag) && tag != TagEnd) {
        if (tag == TagSheet) {
            QString name;
            if (!in.text(&name))
                throw damaged();
            sheets.append(WorkbookSheet(name));
            continue;
        }
        quint32 row = 0;
        quint32 column = 0;
        char type = 0;
        // A cell must follow a sheet record, so a C before any S, or any unknown tag, is damage.
        if (tag != TagCell || sheets.isEmpty() || !in.u32(&row) || !in.u32(&column) || !in.byte(&type))
            throw damaged();
        bool ok = false;
        const QString text = cellText(type, in, &ok);
        // The child sends whatever FreeXL reports, so coordinates are held to the sheet limits
        // here.
        if (!ok || row >= quint32(WorkbookSheet::MaxRows) || column >= quint32(WorkbookSheet::MaxColumns))
            throw damaged();
        const WorkbookSheet::Stored stored = sheets.last().setCell(int(row), int(column), text);
        if (stored != WorkbookSheet::Stored::Yes)
            throw WorkbookError::notStored(path, sheets.last(), stored);
    }
    // Empty data leaves tag at 0 and fails here, as do a missing end tag and bytes after it.
    if (tag != TagEnd || !in.atEnd())
        throw damaged();
    return sheets;
}

} // namespace

QList<WorkbookSheet> FreeXlReader::readSheets(const QString &path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    int fds[2];
    if (::pipe(fds) != 0)
        throw WorkbookError::cannotOpen(path, QString::fromLocal8Bit(std::strerror(errno)));
    // nativePath is encoded before the fork, so the child only reads a byte array that already
    // exists.
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw WorkbookError::cannotOpen(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    // _exit ends the child without running the destructors or exit handlers copied from the
    // parent.
    if (child == 0) {
        ::close(fds[0]);
        ::_exit(readInChild(nativePath.constData(), fds[1]));
    }
    ::close(fds[1]);
    // The parent's write end is closed just above; otherwise its own copy would keep the pipe open
    // and readAll would only return at the deadline.
    QByteArray data;
    const bool finished = readAll(fds[0], &data);
    ::close(fds[0]);
    // A child that overran is killed before the wait, so waitpid cannot block on a hung FreeXL.
    if (!finished)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    if (!finished)
        throw WorkbookError::damaged(path, QStringLiteral("读取超时"));
    // The exit status is judged only once the whole stream has been read; a child killed by a
    // signal fails WIFEXITED and counts as damaged.
    if (WIFEXITED(status) && WEXITSTATUS(status) == ExitLocked)
        throw WorkbookError::locked(path);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != ExitRead)
        throw WorkbookError::damaged(path, QStringLiteral("不是能读取的 Excel 97-2003 工作簿"));
    return parseSheets(path, data);
}
