#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zam {

// Sharing values of the open mode: others may open the file too, or nobody.
inline constexpr int kShareAll = 0;
inline constexpr int kShareNone = 16;

// The message for a directory given where a file is expected.
inline constexpr std::string_view kDirectoryMessage = "Dies ist ein Verzeichnis, keine Datei!";

// How long an exclusive open waits for another holder of the file to let it
// go before it fails (ms); a reader holds a file only for a moment.
void SetExclusiveOpenWait(int milliseconds);

// File access that never fails towards its caller: every failure is shown at
// once in an error box naming the file, the file is closed and the object does
// nothing more. Callers see failures only through flags and empty results.
class TGFile {
public:
    explicit TGFile(std::string fileName);
    virtual ~TGFile();
    TGFile(const TGFile&) = delete;
    TGFile& operator=(const TGFile&) = delete;

    bool Open();
    int ReadBlock(char* buffer, int count);
    int WriteBlock(const char* buffer, int count);
    void Close();
    void ReportError(const std::string& message);

    const std::string& FileName() const { return fileName_; }
    // The name shown in messages (a temporary file reports as its target).
    void SetDisplayName(std::string name) { displayName_ = std::move(name); }
    bool IsOpen() const { return fd_ >= 0; }
    bool ErrorFlag() const { return error_; }
    bool EndFlag() const { return end_; }
    int ResultCode() const { return result_; }

protected:
    void SetMode(int access, int sharing) { mode_ = access + sharing; }
    void SetEnd() { end_ = true; }
    bool SeekToEnd();
    // The size of the open file in bytes, 0 when unknown.
    std::size_t FileSize() const;
    // Its size when it was opened.
    std::size_t OpenedSize() const { return openedSize_; }

private:
    std::string fileName_;
    std::string displayName_;
    int mode_ = 0;
    int fd_ = -1;
    int result_ = 0;
    bool error_ = false;
    bool end_ = false;
    // on a disk of this computer the file's status is current: no status
    // needs to be asked for afresh
    bool ownDisk_ = false;
    std::size_t openedSize_ = 0;
};

class TTxtRFile : public TGFile {
public:
    using TGFile::TGFile;
    bool Open(int sharing);
    // The next line without its CR LF, as a view into the reader's buffer that
    // stays valid until the next call; false once the end or an error is
    // reached (a line cut short by a read error is not given).
    bool NextLine(std::string_view& line);
    // The next line as a string; empty once the end or an error is reached.
    std::string ReadLine();
    // Lines of the program's files are short; one of many megabytes is
    // damaged (or no text at all) and is cut here, once with a message.
    static constexpr std::size_t kMaxLineLength = 16 << 20;
    bool LineCut() const { return cut_; }

private:
    // Reads more after what is held; false at the end of the file or on error.
    bool Fill();
    // Reads on once everything held is taken, behind the line handed out
    // last or, when the buffer is full, into the other buffer, so that line
    // stays where it is.
    void Refill();
    std::string_view CutLine(const char* start, std::size_t length);
    bool DiscardRestOfLine(std::string_view& line);
    bool cut_ = false;
    // Room for bytes read, left uninitialised: most files are far smaller
    // than the buffer.
    struct TBuffer {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        char* data() { return bytes.get(); }
        const char* data() const { return bytes.get(); }
        void Reserve(std::size_t wanted, std::size_t keep);
    };
    static constexpr std::size_t kMinBufferSize = 4 << 10;
    static constexpr std::size_t kBufferSize = 64 << 10;
    TBuffer buffer_;
    TBuffer spare_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string longLine_;
};

class TTxtOFile : public TGFile {
public:
    using TGFile::TGFile;
    ~TTxtOFile() override;
    TTxtOFile(const TTxtOFile&) = delete;
    TTxtOFile& operator=(const TTxtOFile&) = delete;
    void WriteLine(const std::string& text);
    // Writes what is buffered, then closes.
    void Finish();

private:
    void Flush();
    std::string pending_;
};

class TTxtWFile : public TTxtOFile {
public:
    using TTxtOFile::TTxtOFile;
    bool Open(int sharing);
};

class TTxtAFile : public TTxtOFile {
public:
    using TTxtOFile::TTxtOFile;
    bool Open(int sharing);
};

class TRndFile : public TGFile {
public:
    using TGFile::TGFile;
    bool Open(int sharing);
    bool Rewrite(int sharing);
    int ReadBlock(char* buffer, int count);
    int WriteBlock(const char* buffer, int count);
    int LastCount() const { return lastCount_; }

private:
    // False after an error, and with the message when the file is not open.
    bool BlockReady();
    int lastCount_ = 0;
};

}
