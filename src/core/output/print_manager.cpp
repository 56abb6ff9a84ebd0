/*
 * Collects printed pages in a ring of five print jobs and writes them to the printer device
 * several to a sheet, or appends each page as a text or CSV copy to a chosen file. PrintPage
 * routes a page: copies go through ChooseCopyFile and CopyLines, while printer pages become a text
 * job or a grid job that Buffer stores. Buffer starts a print once the ring is full or the queued
 * heights reach a page. PrintBuffer then opens one document for that flush and lays the jobs out
 * with PageMetrics, drawing each job's header, titles, body and signature. metrics_ is set only by
 * PrintBuffer, so Buffer's fill test uses the page of the most recent flush.
 */
#include "output/print_manager.h"

#include "app/base_data.h"
#include "app/settings.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/table_text.h"
#include "base/text_file.h"
#include "base/text_utils.h"
#include "output/audit_mark.h"
#include "output/csv_text.h"
#include "output/page_export.h"
#include "output/page_text.h"
#include "output/table_text_draw.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <ctime>

namespace zam {

namespace {
    // Writes v in base 36 using exactly `digits` characters, padded with leading zeros, and drops
    // any higher digits. For example, 1234 with 3 digits is 34 * 36 + 10, which gives "0YA".
    std::string Base36(int v, int digits)
    {
        const char* d = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::string out(static_cast<std::size_t>(digits), '0');
        for (int i = digits - 1; i >= 0; --i) {
            out[static_cast<std::size_t>(i)] = d[v % 36];
            v /= 36;
        }
        return out;
    }

    // The rule used between the blocks of a plain-text copy.
    const std::string kRule77(77, '-');

    // A table text in character columns; rules are at most 77 wide.
    std::string Columns(const std::string& text, int width)
    {
        // Any run of 78 or more dashes is cut back to 77 dashes, and the rest of the line is kept.
        std::string line = TableTextToPlain(CellTextWithoutFlags(text), width);
        std::size_t p = line.find(std::string(78, '-'));
        while (p != std::string::npos) {
            std::size_t end = line.find_first_not_of('-', p);
            line.erase(p + 77, (end == std::string::npos ? line.size() : end) - (p + 77));
            p = line.find(std::string(78, '-'));
        }
        return line;
    }

    // One CSV field per field of the table text, as the total export
    // splits it, so that numbers stand alone and take the decimal separator.
    std::string CsvOfLine(const std::string& text, char s)
    {
        std::vector<std::string> out;
        for (const auto& field : TableTextFields(text))
            out.push_back(CsvField(field, s, true));
        return JoinFields(out, s);
    }
}

std::string RunCode(int hours, int minutes, int seconds)
{
    // The largest value is at 23:59:59: 23 * 1800 + 59 * 60 + 59 = 44999, which is below 36^3 =
    // 46656, so three digits hold any time of day.
    return Base36(hours * 1800 + minutes * 60 + seconds, 3);
}

std::string CannotPrintText(const std::string& cause, bool pagesKept)
{
    // Uses \r\n line breaks. When pagesKept is set, the text adds the hint that the buffered pages
    // remain and can still be printed.
    std::string text = "Drucken nicht möglich!\r\n\r\n" + cause;
    if (pagesKept)
        text += "\r\n\r\nDie Seiten bleiben im Druckerpuffer; nach \"Option > Druckereinrichtung\" "
                "druckt \"Blattvorschub\" sie aus.";
    return text;
}

TPageMetrics PageMetrics(int pageWidth, int pageHeight, int referenceWidth, int lineHeight, bool landscape)
{
    TPageMetrics m;
    m.lineHeight = lineHeight;
    m.referenceWidth = referenceWidth;
    // The pitch is the line height plus 8 pixels or plus a quarter, whichever is larger. It is
    // then raised by one if needed so the gap is even, which keeps halfLine, the middle of the gap
    // below a line, whole. For example, lineHeight 45 gives max(53, 56) = 56; the gap of 11 is
    // odd, so the pitch becomes 57 and halfLine is (57 + 45) / 2 = 51.
    m.pitch = std::max(lineHeight + 8, lineHeight * 5 / 4);
    if ((m.pitch - lineHeight) % 2 == 1)
        ++m.pitch;
    m.halfLine = (m.pitch + lineHeight) / 2;
    // The left margin is a sixteenth of the page width. The right margin stops a quarter of the
    // reference text width short of the edge.
    m.left = pageWidth / 16;
    m.right = pageWidth - referenceWidth / 4;
    // Landscape pages start two lines down instead of one. Every page leaves two lines free at the
    // bottom.
    m.top = landscape ? 2 * m.pitch : m.pitch;
    m.bottom = pageHeight - 2 * m.pitch;
    // A page always gets at least three lines, even when it is too short for them.
    m.linesPerPage = std::max((m.bottom - m.top + 1) / std::max(m.pitch, 1), 3);
    return m;
}

TPrnManager::TPrnManager()
{
    // The run code put into document names comes from the local time at construction.
    std::time_t t = std::time(nullptr);
    std::tm tm {};
    localtime_r(&t, &tm);
    runCode_ = RunCode(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

void TPrnManager::SetCopyFile(const std::string& base)
{
    copyBase_ = base;
    copyDirectory_ = DirectoryPart(base);
}

void TPrnManager::ReleaseJobs()
{
    // Drops every buffered job without printing it. oldest_ is left as it is, which is harmless
    // because slots are found as offsets from it.
    for (auto& j : ring_)
        j.reset();
    count_ = 0;
}

bool TPrnManager::PrintPage(const TTablePage& page, bool toPrinter)
{
    // Copies never enter the ring.
    if (!toPrinter)
        return AppendCopy(page);
    if (page.IsGrid())
        return PrintGridPage(page);
    return PrintTextPage(page.head, page.info, page.lines);
}

bool TPrnManager::PrintTextPage(
    const TTabHead& head, const std::vector<std::string>& info, const std::vector<std::string>& body)
{
    auto job = std::make_unique<TPrintJob>();
    job->head = head;
    // Kind 1 is a text job and kind 2 a grid job; JobHeight and PrintJob branch on this value.
    job->kind = 1;
    job->lines = info;
    // A "|" line separates the info lines from the body, but only when there are info lines.
    if (!info.empty())
        job->lines.emplace_back("|");
    job->lines.insert(job->lines.end(), body.begin(), body.end());
    // The height in lines is the lines plus up to three titles plus one for the notice. The page
    // header is not counted, and JobHeight adds the signature.
    job->height = static_cast<int>(job->lines.size()) + std::clamp(head.TitleCount, 0, 3)
        + (head.Notice.empty() ? 0 : 1);
    return Buffer(std::move(job));
}

bool TPrnManager::PrintGridPage(const TTablePage& page)
{
    auto job = std::make_unique<TPrintJob>();
    job->head = page.head;
    job->kind = 2;
    const TTableLayout& l = page.layout;
    // lastRow starts at fixedRows so the heading rows are always kept. Body rows count up to the
    // last one with non-blank text, and columns count up to the last one filled in any row, with
    // at least one column.
    int lastRow = l.fixedRows;
    int lastCol = 0;
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.cols; ++c) {
            bool filled = !Trim(CellTextWithoutFlags(page.CellAt(r, c))).empty();
            if (filled && r >= l.fixedRows)
                lastRow = std::max(lastRow, r + 1);
            if (filled)
                lastCol = std::max(lastCol, c + 1);
        }
    job->rows = lastRow;
    job->cols = std::max(lastCol, 1);
    // The fixed counts cannot exceed the trimmed grid.
    job->fixedRows = std::min(l.fixedRows, job->rows);
    job->fixedCols = std::min(l.fixedCols, job->cols);
    for (int c = 0; c < job->cols; ++c)
        job->widths.push_back(l.colWidths[static_cast<std::size_t>(c)] + 1);
    for (int r = 0; r < job->rows; ++r)
        for (int c = 0; c < job->cols; ++c)
            job->cells.push_back(page.CellAt(r, c));
    job->lines = page.info;
    if (!page.info.empty())
        job->lines.emplace_back("|");
    job->infoCount = static_cast<int>(job->lines.size());
    // The info lines are left out here; JobHeight adds them once per strip through infoCount.
    job->height = std::clamp(page.head.TitleCount, 0, 3) + job->rows + (page.head.Notice.empty() ? 0 : 1);
    return Buffer(std::move(job));
}

bool TPrnManager::Buffer(std::unique_ptr<TPrintJob> job)
{
    const TSignRecord& sign = BaseData().signRecord;
    // The signature is added only when the head asks for it and the record has lines. An empty
    // first line sets it apart, and right-aligned lines get the kRight markup prefix.
    if (job->head.SignLines == 1 && sign.lineCount > 0) {
        job->signature.emplace_back("");
        for (const auto& l : sign.lines)
            job->signature.push_back(sign.rightAligned ? std::string(1, markup::kRight) + l : l);
        job->signLines = static_cast<int>(job->signature.size());
    }
    // a full buffer that cannot be printed keeps its pages; the new one
    // is refused rather than written over the oldest
    if (count_ == 5 && !PrintBuffer(true)) {
        ShowError("Druckerpuffer ist voll! Die Seite wurde nicht übernommen.");
        return false;
    }
    // The new job goes into the slot after the newest one, wrapping at five. For example, oldest_
    // 3 with count_ 4 gives slot 2.
    ring_[static_cast<std::size_t>((oldest_ + count_) % 5)] = std::move(job);
    ++count_;
    ShowStatus("Seite im Druckerpuffer (" + std::to_string(count_) + " von 5)");
    // Sums the plain heights of all buffered jobs, not their JobHeight, which would add signatures
    // and strips.
    int sum = 0;
    for (int i = 0; i < count_; ++i)
        sum += ring_[static_cast<std::size_t>((oldest_ + i) % 5)]->height;
    // the page is in the buffer whether or not a print can start now
    if (count_ == 5 || sum >= metrics_.linesPerPage) {
        if (!PrintBuffer(false))
            return true;
    }
    // When buffering is not automatic, whatever is still buffered is printed at once, forced,
    // instead of waiting for a full sheet.
    if (!Settings().BufferAutomatic() && count_ > 0)
        PrintBuffer(true);
    return true;
}

int TPrnManager::JobHeight(const TPrintJob& job) const
{
    if (job.kind == 1)
        return job.height + job.signLines;
    int s = StripCount(job);
    // A grid job repeats its titles, notice, rows and info lines in every strip, with two spacing
    // lines between strips. For example, 2 strips with height 10, infoCount 3 and signLines 4 give
    // 2 * 13 + 2 + 4 = 32.
    return s * (job.height + job.infoCount) + 2 * (s - 1) + job.signLines;
}

bool TPrnManager::FormFeed()
{
    // An empty buffer beeps and tells the user so, but still counts as success.
    if (BufferEmpty()) {
        Beep();
        ShowInfo("Druckerpuffer ist leer!");
        return true;
    }
    return PrintBuffer(true);
}

// True when there is nothing to print or the forced print succeeded.
bool TPrnManager::FlushIfAny() { return BufferEmpty() || PrintBuffer(true); }

void TPrnManager::NewSheet(int& line)
{
    // Setting line to 0 makes the next start() in PrintJob print a page header.
    device_->NewPage();
    line = 0;
}

bool TPrnManager::PrintBuffer(bool forced)
{
    if (count_ == 0)
        return true;
    if (device_ == nullptr) {
        ShowError(CannotPrintText("Kein Drucker vorhanden.", true));
        return false;
    }
    busy = true;
    if (!documentOpen_) {
        // The document is named from the base title, the run code and a counter. The counter
        // advances even when BeginDocument fails.
        if (!device_->BeginDocument(baseTitle_ + "_" + runCode_ + std::to_string(documentCounter_++))) {
            busy = false;
            ShowError(CannotPrintText(device_->FailureText(), true));
            return false;
        }
        documentOpen_ = true;
    }
    TCanvas& c = device_->Canvas();
    c.SetFont(Settings().PrinterFont(), 0);
    // The metrics are recomputed on each flush from the printer font. The reference width is that
    // of an eight-character text, which is why Strips takes an eighth of it as one character. The
    // line height is measured on "Ep".
    metrics_ = PageMetrics(device_->PageWidth(), device_->PageHeight(), c.TextWidth("WMAE KII"),
        c.TextHeight("Ep"), device_->Landscape());
    int line = 0;
    // Removes the oldest job from the ring and advances the ring past it.
    auto take = [&] {
        std::unique_ptr<TPrintJob> job = std::move(ring_[static_cast<std::size_t>(oldest_)]);
        oldest_ = (oldest_ + 1) % 5;
        --count_;
        return job;
    };
    // Taken before the first job is removed, so a buffer that was full prints everything, just as
    // a forced print does.
    bool full = count_ == 5;
    PrintJob(*take(), line);
    while (count_ > 0) {
        // Two empty lines separate consecutive jobs.
        line += 2;
        const TPrintJob& next = *ring_[static_cast<std::size_t>(oldest_)];
        if (line + JobHeight(next) > metrics_.linesPerPage) {
            if (!full && !forced)
                break;
            NewSheet(line);
        }
        PrintJob(*take(), line);
    }
    // Each flush is its own document, and any jobs left over start a new document on the next
    // flush.
    device_->EndDocument();
    documentOpen_ = false;
    busy = false;
    return true;
}

void TPrnManager::PageHeader(int& line)
{
    TCanvas& c = device_->Canvas();
    // Both counters advance once per page header.
    ++pageCounter_;
    ++pagesPrinted_;
    int y = metrics_.top + line * metrics_.pitch;
    c.SetFont(Settings().PrinterFont(), 0);
    c.Text(metrics_.left, y, "--- " + NowText() + "------------------------");
    std::string right = " - " + std::to_string(pageCounter_) + " - ";
    c.Text(metrics_.right - c.TextWidth(right), y, right);
    line = 2;
}

void TPrnManager::TitleBlock(const TPrintJob& job, int& line)
{
    TCanvas& c = device_->Canvas();
    TFontDesc bold = Settings().PrinterFont();
    bold.style |= 1;
    c.SetFont(bold, 0);
    // Up to three title lines are printed in bold, with the left title at the left margin and the
    // right title aligned to the right margin.
    int titles = std::clamp(job.head.TitleCount, 0, 3);
    for (int i = 0; i < titles; ++i) {
        int y = metrics_.top + line * metrics_.pitch;
        c.Text(metrics_.left, y, job.head.LeftTitle[static_cast<std::size_t>(i)]);
        const std::string& r = job.head.RightTitle[static_cast<std::size_t>(i)];
        c.Text(metrics_.right - c.TextWidth(r), y, r);
        ++line;
    }
    auto rule = [&] {
        // The rule runs through the middle of the gap below the line just written, so it is called
        // after the line counter has advanced.
        int y = metrics_.top + (line - 1) * metrics_.pitch + metrics_.halfLine;
        c.SetPen(0, 2, TPenStyle::Solid);
        c.Line({ metrics_.left, y }, { metrics_.right, y });
    };
    if (titles > 0)
        rule();
    if (!job.head.Notice.empty()) {
        int y = metrics_.top + line * metrics_.pitch;
        if (job.head.NoticeAlert)
            c.SetFont(Settings().PrinterFont(), kAlertRed);
        c.Text(metrics_.right - c.TextWidth(job.head.Notice), y, job.head.Notice);
        ++line;
        rule();
    }
    c.SetFont(Settings().PrinterFont(), 0);
}

std::vector<std::vector<int>> TPrnManager::Strips(const TPrintJob& job, std::vector<int>& px) const
{
    // A character is an eighth of the reference width. Fixed columns get one extra pixel.
    int charW = std::max(metrics_.referenceWidth / 8, 1);
    px.clear();
    for (int c = 0; c < job.cols; ++c)
        px.push_back(job.widths[static_cast<std::size_t>(c)] * charW + (c < job.fixedCols ? 1 : 0));
    int fixedWidth = 0;
    for (int c = 0; c < job.fixedCols; ++c)
        fixedWidth += px[static_cast<std::size_t>(c)];
    std::vector<std::vector<int>> strips;
    // With FitWidth '1', all columns go into one strip and are scaled down when they exceed the
    // space. That space lets the last column reach one character past the right margin. For
    // example, total 2000 and space 1500 turn a 400-pixel column into 400 * 1500 / 2006 + 1 = 300.
    if (job.head.FitWidth == '1') {
        int total = 0;
        for (int w : px)
            total += w;
        int space = metrics_.right + metrics_.referenceWidth / 8 - metrics_.left - 5;
        if (total > space)
            for (int& w : px)
                w = w * space / (total + 6) + 1;
        std::vector<int> all;
        for (int c = 0; c < job.cols; ++c)
            all.push_back(c);
        strips.push_back(all);
        return strips;
    }
    // Otherwise the non-fixed columns are packed into strips, and each strip repeats the fixed
    // columns. A strip always takes at least one column, even one that overflows, and only the
    // grid's last column may reach one character past the margin. With no non-fixed columns, a
    // single strip holds only the fixed columns.
    int c = job.fixedCols;
    while (c < job.cols || strips.empty()) {
        std::vector<int> strip;
        for (int f = 0; f < job.fixedCols; ++f)
            strip.push_back(f);
        int x = metrics_.left + fixedWidth;
        bool any = false;
        while (c < job.cols) {
            int end = x + px[static_cast<std::size_t>(c)];
            int limit = c == job.cols - 1 ? metrics_.right + metrics_.referenceWidth / 8 : metrics_.right;
            if (any && end > limit)
                break;
            strip.push_back(c);
            x = end;
            any = true;
            ++c;
        }
        strips.push_back(strip);
        if (!any)
            break;
    }
    return strips;
}

int TPrnManager::StripCount(const TPrintJob& job) const
{
    std::vector<int> px;
    // A text job always counts as one strip.
    return job.kind == 2 ? static_cast<int>(Strips(job, px).size()) : 1;
}

void TPrnManager::PrintJob(const TPrintJob& job, int& line)
{
    TCanvas& c = device_->Canvas();
    const TPageMetrics& m = metrics_;
    // The page header prints only at the top of a sheet, while the title block prints every time
    // start() is called.
    auto start = [&] {
        if (line == 0)
            PageHeader(line);
        TitleBlock(job, line);
    };
    auto textLine = [&](const std::string& text) {
        int y = m.top + line * m.pitch;
        DrawTableText(c, { m.left, y, m.right, y + m.pitch }, m.referenceWidth, text, m.lineHeight, 0);
        ++line;
    };
    if (job.kind == 1) {
        // The signature is appended to the lines so it breaks across sheets together with them.
        std::vector<std::string> all = job.lines;
        all.insert(all.end(), job.signature.begin(), job.signature.end());
        start();
        for (std::size_t i = 0; i < all.size(); ++i) {
            // A new sheet starts only when at least two lines remain, so a single last line prints
            // past linesPerPage rather than alone on a new sheet.
            if (line >= m.linesPerPage && all.size() - i >= 2) {
                NewSheet(line);
                start();
            }
            textLine(all[i]);
        }
        return;
    }
    std::vector<int> px;
    auto strips = Strips(job, px);
    for (std::size_t s = 0; s < strips.size(); ++s) {
        const std::vector<int>& cols = strips[s];
        // Every strip, and every sheet a strip continues on, repeats the titles, the info lines
        // and the heading rows.
        auto headAndHeadings = [&] {
            start();
            for (int i = 0; i < job.infoCount; ++i)
                textLine(job.lines[static_cast<std::size_t>(i)]);
        };
        auto row = [&](int r, bool firstBodyOfPage) {
            int y = m.top + line * m.pitch;
            int x = m.left;
            for (int col : cols) {
                int w = px[static_cast<std::size_t>(col)];
                // Cells are stored row by row, with job.cols cells per row.
                const std::string& cell
                    = job.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(job.cols)
                        + static_cast<std::size_t>(col)];
                TCellFlags f = CellFlags(cell);
                bool headingRow = r < job.fixedRows;
                bool headingCol = col < job.fixedCols;
                // A '1' flag in the head removes the cell's own lines. The flags are separate for
                // heading and body rows and for heading and body columns.
                if ((headingRow ? job.head.NoFixedHorzLines : job.head.NoHorzLines) == '1')
                    f.top = f.bottom = false;
                if ((headingCol ? job.head.NoFixedVertLines : job.head.NoVertLines) == '1')
                    f.left = f.right = false;
                // The first body row on a sheet gets a top line under the headings, unless
                // horizontal lines in the heading rows are switched off.
                if (firstBodyOfPage && job.fixedRows > 0 && job.head.NoFixedHorzLines != '1')
                    f.top = true;
                // The cell text is inset by 2 pixels at the top and bottom.
                DrawTableText(c, { x, y + 2, x + w, y + m.pitch - 2 }, m.referenceWidth,
                    CellTextWithoutFlags(cell), m.lineHeight, 0);
                c.SetPen(0, 2, TPenStyle::Solid);
                if (f.left)
                    c.Line({ x, y }, { x, y + m.pitch });
                if (f.right)
                    c.Line({ x + w, y }, { x + w, y + m.pitch });
                if (f.top)
                    c.Line({ x, y }, { x + w, y });
                if (f.bottom)
                    c.Line({ x, y + m.pitch }, { x + w, y + m.pitch });
                x += w;
            }
            ++line;
        };
        headAndHeadings();
        for (int r = 0; r < job.fixedRows; ++r)
            row(r, false);
        bool firstBody = true;
        for (int r = job.fixedRows; r < job.rows; ++r) {
            if (line >= m.linesPerPage && job.rows - r >= 2) {
                NewSheet(line);
                headAndHeadings();
                for (int h = 0; h < job.fixedRows; ++h)
                    row(h, false);
                firstBody = true;
            }
            row(r, firstBody);
            firstBody = false;
        }
        // Two lines separate strips. The next strip starts a new sheet only when the current one
        // is already at its end.
        line += 2;
        if (s + 1 < strips.size() && line >= m.linesPerPage)
            NewSheet(line);
    }
    // The signature is printed once, after all strips.
    for (const auto& sig : job.signature)
        textLine(sig);
}

std::vector<std::string> TPrnManager::CopyLines(const TTablePage& page, bool csv, char s) const
{
    std::vector<std::string> out;
    std::string now = NowText();
    // The time stamp's first blank becomes the separator, so the date and the time land in
    // separate fields after three empty ones. Each left title takes the first field and its right
    // title the fourth.
    if (csv) {
        std::string stamp = now;
        std::size_t blank = stamp.find(' ');
        if (blank != std::string::npos)
            stamp[blank] = s;
        out.push_back(std::string(3, s) + stamp);
        for (std::size_t i = 0; i < page.leftTitles.size(); ++i)
            out.push_back(
                CsvField(page.leftTitles[i], s, true) + s + s + s + CsvField(page.rightTitles[i], s, true));
        out.emplace_back();
        if (!page.notice.empty()) {
            out.push_back(CsvField(page.notice, s, true));
            out.emplace_back();
        }
        for (const auto& l : page.info)
            out.push_back(CsvOfLine(l, s));
        out.emplace_back();
        if (page.IsGrid()) {
            for (int r = 0; r < page.layout.rows; ++r) {
                std::vector<std::string> cells;
                for (int c = 0; c < page.layout.cols; ++c)
                    cells.push_back(CsvField(StripMarkup(CellTextWithoutFlags(page.CellAt(r, c))), s, true));
                out.push_back(JoinFields(cells, s));
            }
        } else {
            for (const auto& l : page.lines)
                out.push_back(CsvOfLine(l, s));
        }
        out.emplace_back();
        out.emplace_back();
        return out;
    }
    std::string head = "-- " + now + " -";
    // The header is right-aligned to 77 columns. For example, a 25-character head gets 52 dashes
    // in front of it.
    out.push_back(std::string(77 - std::min<std::size_t>(head.size(), 77), '-') + head);
    for (std::size_t i = 0; i < page.leftTitles.size(); ++i) {
        const std::string& r = page.rightTitles[i];
        out.push_back(
            PadRight(page.leftTitles[i], 77 - static_cast<int>(std::min<std::size_t>(r.size(), 76))) + r);
    }
    out.push_back(kRule77);
    if (!page.notice.empty()) {
        out.push_back(Align(page.notice, 77, 1));
        out.push_back(kRule77);
    }
    for (const auto& l : page.info)
        out.push_back(Columns(l, 180));
    if (!page.info.empty())
        out.push_back(kRule77);
    if (page.IsGrid()) {
        // A grid page's copy ends with GridCopyText's lines, without the two empty lines that end
        // a text page.
        std::vector<std::string> strips = GridCopyText(page);
        out.insert(out.end(), strips.begin(), strips.end());
        return out;
    }
    for (const auto& l : page.lines)
        out.push_back(Columns(l, 180));
    out.emplace_back();
    out.emplace_back();
    return out;
}

std::vector<std::string> TPrnManager::NumberedCopyNames(const std::string& extension) const
{
    std::vector<std::string> names;
    // Offers the thirty names base00 to base29 with the extension. Existing files are marked "
    // (*)", and ChooseCopyFile strips that mark again.
    for (int i = 0; i < 30; ++i) {
        char num[8];
        std::snprintf(num, sizeof num, "%02d", i);
        std::string name = FileNamePart(copyBase_) + num + extension;
        names.push_back(FileExists(JoinPath(copyDirectory_, name)) ? name + "  (*)" : name);
    }
    return names;
}

bool TPrnManager::ChooseCopyFile(bool csv)
{
    const TTextBlock& t = Settings().GetTextBlock();
    bool ask = t[textblock::kAskCopyFile] != 0;
    bool freeName = t[textblock::kFreeCopyName] != 0;
    int format = csv ? 1 : 0;
    // The previous file is reused without asking when neither option is set, the file still exists
    // and the format matches the one last chosen.
    if (!ask && !freeName && FileExists(copyFile_) && format == lastFormat_)
        return true;
    std::string ext = csv ? ".csv" : ".txt";
    if (freeName) {
        // an existing file is only replaced after asking
        auto file = ChooseFile("Datei für Bildschirmkopie auswählen", copyDirectory_,
            ReplaceExt(copyFile_.empty() ? copyBase_ : copyFile_, std::string_view(ext.substr(1))),
            { TFileMode::Ask }, "*" + ext + "|*" + ext);
        if (!file)
            return false;
        // The chosen file is deleted first, so the appended copy starts a fresh file.
        DeleteFile(*file);
        copyFile_ = *file;
    } else {
        while (true) {
            auto names = NumberedCopyNames(ext);
            SetDialogPosition(0);
            int i = ChooseFromList({ .caption = "Protokolldatei auswählen",
                .label = "Verzeichnis: " + copyDirectory_,
                .items = names,
                .helpContext = 4 });
            if (i < 0)
                return false;
            std::string name = names[static_cast<std::size_t>(i)];
            std::size_t marker = name.find("  (*)");
            if (marker != std::string::npos)
                name.erase(marker);
            std::string path = JoinPath(copyDirectory_, name);
            if (FileExists(path)) {
                // Declining the overwrite returns to the list.
                if (MessageBox(
                        kMsgConfirm, kBtnYesNo, name + " : \rDatei existiert schon!\r\n\r\nÜberschreiben?")
                    != kResYes)
                    continue;
                DeleteFile(path);
            }
            copyFile_ = path;
            break;
        }
    }
    // Updated only after a file has been chosen successfully.
    lastFormat_ = format;
    return true;
}

bool TPrnManager::AppendCopy(const TTablePage& page)
{
    const TTextBlock& t = Settings().GetTextBlock();
    bool csv = t[textblock::kCsvCopies] != 0;
    // The CSV separator is a single byte from the text block.
    char s = static_cast<char>(t[textblock::kCsvSeparator]);
    if (!ChooseCopyFile(csv))
        return false;
    TTxtAFile f(copyFile_);
    // Opened with kShareNone. A failure returns false without a message here.
    if (!f.Open(kShareNone))
        return false;
    for (const auto& l : CopyLines(page, csv, s))
        f.WriteLine(l);
    f.Finish();
    // The error flag is checked only after Finish, and only a copy without errors reports the file
    // in the status line.
    if (f.ErrorFlag())
        return false;
    ShowStatus("Kopie gespeichert: " + copyFile_);
    return true;
}

TPrnManager& PrintManager()
{
    // A function-local static, built on the first call, so the run code comes from the time of
    // first use.
    static TPrnManager manager;
    return manager;
}

}
