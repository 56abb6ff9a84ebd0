/*
 * Wraps a POSIX file descriptor for the program's files. TGFile::Open chooses the access from the
 * mode, rejects directories and non-regular files, tries once more on network folders and can take
 * an exclusive flock. Every failure shows a dialog, sets the error and end flags and closes the
 * descriptor. TTxtRFile hands out lines as views into a growing buffer that has a spare. TTxtOFile
 * gathers lines ending in CR LF and writes them in batches. The write, append and random-access
 * classes each set a mode and create the file, when needed, before the shared open.
 */
#include "base/text_file.h"

#include "base/fresh_stat.h"
#include "base/network_folder.h"
#include "base/os_path.h"
#include "base/path_names.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zam {

TGFile::TGFile(std::string fileName)
    : fileName_(std::move(fileName))
    , displayName_(fileName_)
{
}

TGFile::~TGFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {
    // Shared by every open that takes the exclusive lock; SetExclusiveOpenWait changes it.
    int g_exclusiveWaitMs = 2000;

    // Exclusive sharing: while another holds the file the open waits a
    // little for it (readers hold a file only while they read it), then
    // fails as it would for a file opened without sharing elsewhere.
    bool LockExclusively(int fd)
    {
        // The pause doubles from 1 ms to a cap of 20 ms (1, 2, 4, 8, 16, 20, 20, ...), so the
        // default 2000 ms allows roughly a hundred tries.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_exclusiveWaitMs);
        auto pause = std::chrono::milliseconds(1);
        while (true) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            // Any other flock error fails at once, without waiting.
            if (errno != EWOULDBLOCK && errno != EINTR)
                return false;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(20));
        }
    }
}

void SetExclusiveOpenWait(int milliseconds) { g_exclusiveWaitMs = milliseconds; }

bool TGFile::Open()
{
    // An already open file is kept as it is; its flags are not reset.
    if (IsOpen())
        return true;
    error_ = false;
    end_ = false;
    // The low four bits of the mode select the access: 0 opens read-only, 1 write-only and any
    // other value read-write.
    int access = mode_ % 16;
    // without waiting for a writer, as a pipe would make the open wait
    int flags = (access == 0 ? O_RDONLY : access == 1 ? O_WRONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
    std::string os = ToOsName(fileName_);
    int fd = fileName_.empty() ? -1 : ::open(os.c_str(), flags);
    // on a network folder a file another computer just replaced can be
    // missing for a moment, or its old handle gone stale: once more
    if (fd < 0 && access == 0 && (errno == ENOENT || errno == ESTALE) && FileAppears(fileName_))
        fd = ::open(os.c_str(), flags);
    result_ = fd < 0 ? errno : 0;
    if (fd >= 0) {
        TFileSystemOfFile where = FileSystemOfFile(fd);
        ownDisk_ = where.ownDisk;
        struct stat st { };
        // Files on this computer's disk use plain fstat; every other file takes its status from
        // FreshStat.
        bool usable = ownDisk_ ? ::fstat(fd, &st) == 0 : FreshStat(fd, st);
        if (usable && S_ISDIR(st.st_mode)) {
            usable = false;
            errno = EISDIR;
        } else if (usable && !S_ISREG(st.st_mode)) {
            // a pipe, socket or device is no file of the program (and may never end)
            usable = false;
            errno = ENXIO;
        }
        // The size recorded at open time, with a negative size read as 0; TTxtRFile sizes its
        // first buffer from it.
        if (usable)
            openedSize_ = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
        // the status flags are those of the open above: O_NONBLOCK off leaves
        // none (a disk of this computer never waits on a regular file anyway)
        if (usable && !ownDisk_)
            ::fcntl(fd, F_SETFL, 0);
        if (usable && access == 0)
            ReadPastClientCache(fd, where.system);
        // Modes at or above kShareNone also need the exclusive lock, and a file that cannot get it
        // is closed again.
        if (usable && mode_ >= kShareNone && !LockExclusively(fd))
            usable = false;
        if (!usable) {
            // When errno is 0 the failure counts as EISDIR, which selects the directory message
            // below.
            result_ = errno != 0 ? errno : EISDIR;
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        ReportError(result_ == EISDIR ? std::string(kDirectoryMessage) : "Datei kann nicht geöffnet werden!");
        return false;
    }
    // The descriptor is stored only after every check has passed.
    fd_ = fd;
    return true;
}

int TGFile::ReadBlock(char* buffer, int count)
{
    if (!IsOpen() || count <= 0)
        return 0;
    ssize_t n;
    // the end as this computer knows the file is asked of the server once
    // more: a lookup by another program can have put back a size cached
    // before another computer replaced the file (a disk of this computer
    // knows its end)
    for (int look = 0; look < 2; ++look) {
        do {
            n = ::read(fd_, buffer, static_cast<std::size_t>(count));
        } while (n < 0 && errno == EINTR);
        struct stat st { };
        // Only a zero-length read off this computer's disk is checked. If the fresh size lies
        // beyond the current offset (say the offset is 1000 and the size 1500), the loop reads
        // once more, so there are at most two reads.
        off_t at = n == 0 && !ownDisk_ ? ::lseek(fd_, 0, SEEK_CUR) : -1;
        if (at < 0 || !FreshStat(fd_, st) || st.st_size <= at)
            break;
    }
    // A failed read reports itself, closes the file and returns 0, as at the end; ErrorFlag tells
    // the two apart.
    if (n < 0) {
        result_ = errno;
        ReportError("Lesefehler!");
        return 0;
    }
    return static_cast<int>(n);
}

int TGFile::WriteBlock(const char* buffer, int count)
{
    if (!IsOpen() || count <= 0)
        return 0;
    // Partial writes continue from where they stopped. A write of zero bytes counts as EIO, and
    // any failure returns 0, not the count written so far.
    int done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, buffer + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            result_ = n < 0 ? errno : EIO;
            ReportError("Schreibfehler!");
            return 0;
        }
        done += static_cast<int>(n);
    }
    return done;
}

void TGFile::Close()
{
    if (!IsOpen())
        return;
    // fd_ is cleared before close, so a failed close is never repeated; ReportError is not used
    // because the descriptor is already gone.
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        result_ = errno;
        SetDialogPosition(4);
        ShowError(displayName_ + ": Fehler beim Schließen der Datei!");
        error_ = true;
        end_ = true;
    }
}

bool TGFile::SeekToEnd() { return IsOpen() && ::lseek(fd_, 0, SEEK_END) >= 0; }

// The current size, unlike OpenedSize; 0 when the file is closed or fstat fails.
std::size_t TGFile::FileSize() const
{
    struct stat st { };
    if (!IsOpen() || ::fstat(fd_, &st) != 0 || st.st_size < 0)
        return 0;
    return static_cast<std::size_t>(st.st_size);
}

// Closing the descriptor here makes every later call see a closed file, and the flags stop the
// reading and writing loops.
void TGFile::ReportError(const std::string& message)
{
    SetDialogPosition(4);
    ShowError(displayName_ + ": " + message);
    error_ = true;
    end_ = true;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool TTxtRFile::Open(int sharing)
{
    SetMode(0, sharing);
    if (!TGFile::Open())
        return false;
    // room for the whole of a small file and one byte more, so that the
    // read that finds its end needs no second buffer
    buffer_.Reserve(std::clamp(OpenedSize() + 1, kMinBufferSize, kBufferSize), 0);
    Fill();
    return true;
}

// Only grows. The first keep bytes are copied across; the rest of the new memory is left
// uninitialised.
void TTxtRFile::TBuffer::Reserve(std::size_t wanted, std::size_t keep)
{
    if (wanted <= size)
        return;
    auto larger = std::make_unique_for_overwrite<char[]>(wanted);
    if (keep > 0)
        std::memcpy(larger.get(), bytes.get(), keep);
    bytes = std::move(larger);
    size = wanted;
}

bool TTxtRFile::Fill()
{
    // A full buffer doubles, keeping every byte read so far.
    if (end_ == buffer_.size)
        buffer_.Reserve(buffer_.size * 2, end_);
    // A single read is capped at 1 GiB so its size fits an int.
    std::size_t room = std::min<std::size_t>(buffer_.size - end_, 1U << 30);
    int n = ReadBlock(buffer_.data() + end_, static_cast<int>(room));
    // A final \x1A byte of a read is dropped; a read that held only that byte ends the file.
    if (n > 0 && buffer_.data()[end_ + static_cast<std::size_t>(n) - 1] == '\x1A')
        --n;
    if (n <= 0) {
        SetEnd();
        return false;
    }
    end_ += static_cast<std::size_t>(n);
    return true;
}

// The line just handed out stays in place: either the next read lands after it, or a full buffer
// is swapped for the spare.
void TTxtRFile::Refill()
{
    if (end_ < buffer_.size) {
        begin_ = end_;
    } else {
        std::swap(buffer_, spare_);
        buffer_.Reserve(kBufferSize, 0);
        begin_ = 0;
        end_ = 0;
    }
    Fill();
}

// Lines are cut to kMaxLineLength, with only one dialog per file because of cut_.
std::string_view TTxtRFile::CutLine(const char* start, std::size_t length)
{
    if (length > kMaxLineLength) {
        if (!cut_) {
            cut_ = true;
            SetDialogPosition(4);
            ShowError(FileName() + ": Zeile länger als " + std::to_string(kMaxLineLength)
                + " Zeichen, der Rest der Zeile wird nicht gelesen!");
        }
        length = kMaxLineLength;
    }
    return { start, length };
}

// Keeps the first kMaxLineLength bytes in longLine_ and reads and throws away blocks until a
// newline turns up. The returned view points into longLine_, not into the buffer.
bool TTxtRFile::DiscardRestOfLine(std::string_view& line)
{
    longLine_.assign(CutLine(buffer_.data() + begin_, end_ - begin_));
    while (true) {
        begin_ = 0;
        end_ = 0;
        if (!Fill()) {
            line = longLine_;
            // An end of file inside the long line returns the kept part, unless an error occurred.
            return !ErrorFlag();
        }
        const void* lf = std::memchr(buffer_.data(), '\n', end_);
        if (lf != nullptr) {
            begin_ = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data()) + 1;
            if (!longLine_.empty() && longLine_.back() == '\r')
                longLine_.pop_back();
            line = longLine_;
            if (begin_ >= end_)
                Refill();
            return true;
        }
    }
}

bool TTxtRFile::NextLine(std::string_view& line)
{
    line = {};
    if (ErrorFlag() || EndFlag())
        return false;
    if (!IsOpen()) {
        ReportError("Datei ist nicht geöffnet!");
        return false;
    }
    // Each search starts where the previous one stopped, so every byte is searched for a newline
    // only once.
    std::size_t scanned = begin_;
    while (true) {
        const char* base = buffer_.data();
        const void* lf = std::memchr(base + scanned, '\n', end_ - scanned);
        if (lf != nullptr) {
            auto stop = static_cast<std::size_t>(static_cast<const char*>(lf) - base);
            line = CutLine(base + begin_, stop - begin_);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            begin_ = stop + 1;
            if (begin_ >= end_)
                Refill();
            return true;
        }
        // The partial line already exceeds the limit, so the rest of it is discarded instead of
        // growing the buffer.
        if (end_ - begin_ > kMaxLineLength)
            return DiscardRestOfLine(line);
        // the partial line moves to the front, so the buffer grows only for long lines
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        scanned = end_;
        // Text after the last newline becomes the last line, and the next call returns false.
        // Example: "a\nb" gives "a", then "b", then false.
        if (!Fill()) {
            line = CutLine(buffer_.data() + begin_, end_ - begin_);
            return !ErrorFlag();
        }
    }
}

// The empty string stands both for an empty line and for the end of the file.
std::string TTxtRFile::ReadLine()
{
    std::string_view line;
    NextLine(line);
    return std::string(line);
}

TTxtOFile::~TTxtOFile() { Finish(); }

void TTxtOFile::Flush()
{
    // Pending text is thrown away once an error has occurred.
    if (!pending_.empty() && !ErrorFlag())
        WriteBlock(pending_.data(), static_cast<int>(pending_.size()));
    pending_.clear();
}

void TTxtOFile::Finish()
{
    if (IsOpen()) {
        Flush();
        Close();
    }
}

void TTxtOFile::WriteLine(const std::string& text)
{
    if (ErrorFlag() || EndFlag())
        return;
    if (!IsOpen()) {
        ReportError("Datei ist nicht geöffnet!");
        return;
    }
    pending_ += text;
    pending_ += "\r\n";
    // Lines are written in batches of at least 16384 bytes, and Flush or Finish writes the
    // remainder.
    if (pending_.size() >= 16384)
        Flush();
}

bool TTxtWFile::Open(int sharing)
{
    SetMode(1, sharing);
    // Empties or creates the file before opening it write-only.
    CreateEmptyFile(FileName());
    return TGFile::Open();
}

bool TTxtAFile::Open(int sharing)
{
    SetMode(1, sharing);
    // An existing file is kept and every write goes after its end; a failed seek closes the file.
    if (!FileExists(FileName()))
        CreateEmptyFile(FileName());
    if (!TGFile::Open())
        return false;
    if (!SeekToEnd()) {
        ReportError("Fehler beim Positionieren!");
        return false;
    }
    return true;
}

// Opens read-write and creates the file if it is missing; Rewrite empties the file and opens it
// write-only instead.
bool TRndFile::Open(int sharing)
{
    SetMode(2, sharing);
    if (!FileExists(FileName()))
        CreateEmptyFile(FileName());
    return TGFile::Open();
}

bool TRndFile::Rewrite(int sharing)
{
    SetMode(1, sharing);
    CreateEmptyFile(FileName());
    return TGFile::Open();
}

// Both block calls go through this check: after an error they return 0 silently, and a file that
// is not open reports it.
bool TRndFile::BlockReady()
{
    if (ErrorFlag())
        return false;
    if (!IsOpen()) {
        ReportError("Datei ist nicht geöffnet!");
        return false;
    }
    return true;
}

int TRndFile::ReadBlock(char* buffer, int count)
{
    if (!BlockReady())
        return 0;
    // lastCount_ keeps the byte count of the last block read or written.
    lastCount_ = TGFile::ReadBlock(buffer, count);
    return lastCount_;
}

int TRndFile::WriteBlock(const char* buffer, int count)
{
    if (!BlockReady())
        return 0;
    lastCount_ = TGFile::WriteBlock(buffer, count);
    return lastCount_;
}

}
