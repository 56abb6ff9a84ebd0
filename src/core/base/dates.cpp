/*
 * Parses, checks, packs and formats day-month-year dates and date-time texts, with a current time
 * that can be pinned for repeatable output. Dates travel as texts or as ints made by PackDate;
 * DateFromText parses with ParseDate and packs only what IsValidDate accepts. NormalizeDateTime
 * turns loose input into the fixed "DD.MM.YY" or "DD.MM.YY  HH:MM" layout, which CompareDateTime
 * reads by character position; ReformatDateTime builds that layout without checking values.
 * DayNumber counts days so that DaysBetween can subtract them.
 */
#include "base/dates.h"

#include "base/number_text.h"
#include "base/text_utils.h"

#include <cstdio>
#include <ctime>

namespace zam {

namespace {
    struct TNow {
        int day, month, year, hour, minute;
    };
    // A year of 0 means nothing is fixed and Now reads the local clock; once SetFixedNow sets a
    // nonzero year, every Now call returns these fields.
    TNow g_fixed { 0, 0, 0, 0, 0 };

    TNow Now()
    {
        if (g_fixed.year != 0)
            return g_fixed;
        std::time_t t = std::time(nullptr);
        std::tm tm {};
        localtime_r(&t, &tm);
        return { tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min };
    }

    std::string TwoDigits(int v)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d", v);
        return buf;
    }

    // A whole number written without decimals, or -1.
    int WholeNumber(std::string_view text)
    {
        TParsedNumber n = ParseNumber(text);
        if (n.status != 0)
            return -1;
        return n.integer;
    }

    bool ToInt(std::string_view text, int& out) { return ParsePlainInteger(text, out); }

    std::string WithLeadingZero(const std::string& s) { return s.size() == 1 ? "0" + s : s; }

    // The int in text from pos for len characters, or 0 when pos lies past the end;
    // CompareDateTime reads the fixed-layout fields with it.
    int Field(std::string_view text, std::size_t pos, std::size_t len)
    {
        int v = 0;
        if (pos >= text.size())
            return 0;
        ToInt(text.substr(pos, len), v);
        return v;
    }
}

// Year 0 hands Now back to the real clock, as Now tests only the year.
void SetFixedNow(int day, int month, int year, int hour, int minute)
{
    g_fixed = { day, month, year, hour, minute };
}

bool IsValidDate(int day, int month, int year)
{
    // Only years 1801 to 2099 pass; months with 31 days need no further test.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year <= 1800 || year >= 2100)
        return false;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return day <= 30;
    // Within 1801..2099, 1900 is the only year divisible by 4 without a 29 February.
    if (month == 2)
        return day <= ((year % 4 == 0 && year != 1900) ? 29 : 28);
    return true;
}

bool IsValidTime(int hour, int minute, int second)
{
    if (hour < 0 || hour > 24 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    // Hour 24 passes only as 24:00:00, the end of a day.
    return hour < 24 || (minute == 0 && second == 0);
}

// Day in the low byte, month in the next, year from bit 16 up, so valid packed dates compare in
// calendar order: 5.3.2021 gives 5 + 768 + 132448256 = 132449029.
int PackDate(int day, int month, int year) { return day + 256 * month + 65536 * year; }

TDate UnpackDate(int packed)
{
    // An invalid combination comes back with day 0.
    TDate d { packed & 0xFF, (packed >> 8) & 0xFF, packed >> 16 };
    if (!IsValidDate(d.day, d.month, d.year))
        d.day = 0;
    return d;
}

TDate ParseDate(std::string_view input)
{
    std::string t;
    for (char c : input)
        if (c != ' ')
            t += c;
    // -1, -1, -2 mark fields not read; malformed input returns them unchanged, and a date without
    // a year keeps -2.
    TDate d { -1, -1, -2 };
    std::size_t dot = t.find('.');
    if (dot != std::string::npos) {
        if (dot != 1 && dot != 2)
            return d;
        int day = -1;
        bool ok = ToInt(std::string_view(t).substr(0, dot), day);
        std::string rest = t.substr(dot + 1);
        // A one-digit month gets its zero so the second dot sits at index 2: "5.3.2021" leaves
        // "3.2021", made "03.2021", month 3, year 2021. A year is kept as written, so "21" stays
        // 21.
        if (rest.find('.') == 1)
            rest = "0" + rest;
        int month = -1;
        int year = -2;
        if (rest.find('.') != std::string::npos) {
            ok = ok && rest.find('.') == 2 && rest.size() >= 4 && rest.size() <= 7;
            ok = ok && ToInt(std::string_view(rest).substr(0, 2), month)
                && ToInt(std::string_view(rest).substr(3), year);
        } else if (rest.size() <= 2) {
            // Without a second dot only a month of up to two digits, or nothing, may follow.
            ok = ok && (rest.empty() || ToInt(rest, month));
        } else {
            ok = false;
        }
        if (ok)
            d = { day, month, year };
        return d;
    }
    if (t.size() < 3 || t.size() > 8)
        return d;
    // Digits only, read as DDMM and a year; an odd count lacks the day's leading zero: "50321"
    // becomes "050321", day 5, month 3, year 21.
    if (t.size() % 2 == 1)
        t = "0" + t;
    int day = -1;
    int month = -1;
    int year = -2;
    bool ok = ToInt(std::string_view(t).substr(0, 2), day) && ToInt(std::string_view(t).substr(2, 2), month);
    if (ok && t.size() > 4)
        ok = ToInt(std::string_view(t).substr(4), year);
    if (ok)
        d = { day, month, year };
    return d;
}

int DateFromText(std::string_view text)
{
    TDate d = ParseDate(text);
    // 0 stands for no date, as no valid date packs to 0.
    if (!IsValidDate(d.day, d.month, d.year))
        return 0;
    return PackDate(d.day, d.month, d.year);
}

std::string DateText(int day, int month, int year)
{
    return std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
}

std::string TodayText()
{
    TNow n = Now();
    return DateText(n.day, n.month, n.year);
}

int Today()
{
    TNow n = Now();
    return PackDate(n.day, n.month, n.year);
}

std::string NowText()
{
    TNow n = Now();
    // Zero-padded fields and a four-digit year: "05.03.2021 09:07".
    return TwoDigits(n.day) + "." + TwoDigits(n.month) + "." + std::to_string(n.year) + " "
        + TwoDigits(n.hour) + ":" + TwoDigits(n.minute);
}

// Returns "DD.MM.YY", or "DD.MM.YY  HH:MM" with two blanks, or an empty string when any part
// fails: "5.3.2021 9:07:30" becomes "05.03.21  09:07".
std::string NormalizeDateTime(std::string_view input)
{
    std::string t = Trim(input).substr(0, 40);
    std::size_t dot1 = t.find('.');
    if (dot1 != 1 && dot1 != 2)
        return {};
    std::string dayText = WithLeadingZero(t.substr(0, dot1));
    std::string rest = t.substr(dot1 + 1);
    std::size_t dot2 = rest.find('.');
    if (dot2 != 1 && dot2 != 2)
        return {};
    std::string monthText = WithLeadingZero(rest.substr(0, dot2));
    rest = rest.substr(dot2 + 1);
    std::size_t blank = rest.find(' ');
    std::string yearText = rest.substr(0, blank);
    int day = WholeNumber(dayText);
    int month = WholeNumber(monthText);
    int year = WholeNumber(yearText);
    // Only years below 100, or from 1980 to 2079, go on; two-digit years map into that span, 79 to
    // 2079 and 80 to 1980.
    if (yearText.empty() || year < 0 || (year > 100 && year < 1980) || year > 2079)
        return {};
    if (year < 100)
        year += year < 80 ? 2000 : 1900;
    if (!IsValidDate(day, month, year))
        return {};
    // The written year is cut to its last two digits or padded to two: "2021" gives "21", "5"
    // gives "05".
    std::string yy = yearText.size() == 1 ? "0" + yearText : yearText.substr(yearText.size() - 2);
    std::string date = dayText + "." + monthText + "." + yy;
    if (blank == std::string::npos)
        return date;

    std::string time = TrimLeft(rest.substr(blank + 1));
    std::size_t sep = time.find(':');
    if (sep == std::string::npos)
        sep = time.find('.');
    // Hour and minutes are split by ':' or, when there is no colon, by '.'; seconds are dropped
    // only after a colon, so "9.07.30" fails the two-character minutes test.
    if (sep != 1 && sep != 2)
        return {};
    bool colon = time[sep] == ':';
    std::string hourText = WithLeadingZero(time.substr(0, sep));
    std::string minutes = time.substr(sep + 1);
    if (colon) {
        std::size_t sec = minutes.find(':');
        if (sec != std::string::npos)
            minutes.erase(sec);
    }
    minutes = TrimLeft(minutes);
    if (minutes.size() > 2)
        return {};
    minutes = WithLeadingZero(minutes);
    int hour = WholeNumber(hourText);
    int minute = WholeNumber(minutes);
    if (hour < 0 || minute < 0 || !IsValidTime(hour, minute, 0))
        return {};
    return date + "  " + hourText + ":" + minutes;
}

std::string CombineDateTime(std::string_view date, std::string_view time)
{
    std::string d = Trim(date);
    std::size_t blank = d.find(' ');
    if (blank != std::string::npos)
        d.erase(blank);
    return NormalizeDateTime(d + " " + Trim(time));
}

// 1 when a is earlier, -1 when later, 0 when equal, reading NormalizeDateTime's layout: day at 0,
// month at 3, year at 6, hour at 10, minute at 13.
int CompareDateTime(std::string_view a, std::string_view b)
{
    if (a == b)
        return 0;
    std::string sa(a);
    std::string sb(b);
    // A date without a time counts as 00:00 of that day.
    if (sa.size() == 8)
        sa += "  00:00";
    if (sb.size() == 8)
        sb += "  00:00";
    auto cmp = [](int x, int y) { return x < y ? 1 : x > y ? -1 : 0; };
    if (sa.substr(0, 8) == sb.substr(0, 8)) {
        int r = cmp(Field(sa, 10, 2), Field(sb, 10, 2));
        return r != 0 ? r : cmp(Field(sa, 13, 2), Field(sb, 13, 2));
    }
    // Years below 80 sort after those from 80 on: 00 becomes 100, after 99, as in
    // NormalizeDateTime's 1980..2079 span.
    auto year = [](const std::string& s) {
        int y = Field(s, 6, 2);
        return y < 80 ? y + 100 : y;
    };
    int r = cmp(year(sa), year(sb));
    if (r == 0)
        r = cmp(Field(sa, 3, 2), Field(sb, 3, 2));
    if (r == 0)
        r = cmp(Field(sa, 0, 2), Field(sb, 0, 2));
    return r;
}

// Builds NormalizeDateTime's layout without checking any value: each field is the last two
// characters before its separator, a single character gets a leading zero; "1.2.2021 9:5" gives
// "01.02.21  09:05".
std::string ReformatDateTime(std::string_view input)
{
    std::string t = Trim(input).substr(0, 40);
    auto part = [](std::string& rest, char sep) {
        std::size_t p = rest.find(sep);
        std::string out;
        if (p == std::string::npos)
            return out;
        out = p == 1 ? "0" + rest.substr(0, 1) : p >= 2 ? rest.substr(p - 2, 2) : std::string();
        rest = rest.substr(p + 1);
        return out;
    };
    std::string rest = t;
    std::string day = part(rest, '.');
    rest = TrimLeft(rest);
    std::string month = part(rest, '.');
    std::size_t blank = rest.find(' ');
    std::string yearText = rest.substr(0, blank);
    std::string year = yearText.size() == 1 ? "0" + yearText
        : yearText.size() >= 2              ? yearText.substr(yearText.size() - 2)
                                            : std::string();
    std::string date = day + "." + month + "." + year;
    // Unless day, month and year come to six characters the date part is emptied, while a time
    // behind it is still appended.
    if (day.size() + month.size() + year.size() != 6)
        date.clear();
    if (blank == std::string::npos)
        return date;
    std::string time = TrimLeft(rest.substr(blank + 1));
    std::size_t sep = time.find(':');
    if (sep == std::string::npos)
        sep = time.find('.');
    if (sep == std::string::npos)
        return date;
    std::string hour = sep <= 1 ? "0" + time.substr(0, 1) : time.substr(sep - 2, 2);
    std::string after = time.substr(sep + 1);
    std::size_t end = after.find_first_of(":.");
    std::string m = after.substr(0, end);
    if (m.empty())
        return date;
    // Minutes end at the next ':' or '.', so seconds are dropped.
    std::string minutes = m.size() == 1 ? "0" + m : m.substr(m.size() - 2);
    return date + "  " + hour + ":" + minutes;
}

// 1.1.1801 is day 1 and 1.3.1801 day 60. q adds a leap day every fourth year, counting up to the
// year before for January and February; c corrects 31 days per month for shorter months from March
// on; s takes out 29.2.1900, which q counts: 28.2.1900 gives 36218, 1.3.1900 gives 36219.
int DayNumber(int day, int month, int year)
{
    int q = month <= 2 ? year - 1801 : year - 1800;
    int c = month <= 2 ? 0 : static_cast<int>(0.4 * month + 2.3);
    int s = ((month <= 2 && year > 1900) || (month > 2 && year >= 1900)) ? 1 : 0;
    return 365 * (year - 1800) + 31 * month + (day - 1) + q / 4 - c - s - 395;
}

// Positive when B is later; the packed fields are used without IsValidDate.
int DaysBetween(int packedA, int packedB)
{
    auto number = [](int packed) { return DayNumber(packed & 0xFF, (packed >> 8) & 0xFF, packed >> 16); };
    return number(packedB) - number(packedA);
}

}
