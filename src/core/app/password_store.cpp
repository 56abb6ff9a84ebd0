#include "app/password_store.h"

#include "app/password_hash.h"
#include "base/section_file.h"
#include "base/text_utils.h"

#include <algorithm>
#include <random>

namespace zam {

namespace {
    constexpr std::size_t kTokenLength = 10;

    // The key of a "key^value" line, the value after it.
    std::string_view KeyOf(std::string_view line) { return line.substr(0, line.find('^')); }
    std::string_view ValueOf(std::string_view line)
    {
        std::size_t at = line.find('^');
        return at == std::string_view::npos ? std::string_view() : line.substr(at + 1);
    }

    std::vector<std::string> Lines(const TSectionFile& list, const char* section)
    {
        TSectionRef ref = list.FindSection(section);
        return ref.index > 0 ? list.Lines(ref.index) : std::vector<std::string> {};
    }

    void Assign(TSectionFile& list, const char* section, const std::vector<std::string>& lines)
    {
        TSectionRef ref = list.FindSection(section);
        if (lines.empty()) {
            if (ref.index > 0)
                list.DeleteSection(ref.index);
            return;
        }
        int i = ref.index > 0 ? ref.index : list.AddSection(section).index;
        if (i > 0)
            list.AssignSection(i, lines);
    }

    // a person's name without the separator (a caret stands for a blank)
    std::string NameKey(std::string_view name)
    {
        std::string key = UpperCase(Trim(name));
        std::replace(key.begin(), key.end(), '^', ' ');
        return key;
    }
}

bool IsPasswordToken(std::string_view column)
{
    return column.size() == kTokenLength
        && std::all_of(column.begin(), column.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string PasswordHashOf(const std::vector<std::string>& passwordLines, std::string_view token)
{
    for (const std::string& line : passwordLines) {
        if (KeyOf(line) == token)
            return std::string(ValueOf(line));
    }
    return {};
}

std::optional<std::string> StorePasswordHash(TSectionFile& baseData, std::string_view password)
{
    std::optional<std::string> hash = HashPassword(password);
    if (!hash)
        return std::nullopt;
    std::vector<std::string> lines = Lines(baseData, kPasswordSection);
    std::random_device random;
    std::string token;
    do {
        token.clear();
        for (std::size_t i = 0; i < kTokenLength; ++i)
            token += static_cast<char>('a' + random() % 26);
    } while (!PasswordHashOf(lines, token).empty());
    lines.push_back(token + '^' + *hash);
    Assign(baseData, kPasswordSection, lines);
    return token;
}

void DropUnusedPasswordHashes(TSectionFile& baseData, const std::vector<std::string>& personLines)
{
    std::vector<std::string> lines = Lines(baseData, kPasswordSection);
    std::erase_if(lines, [&](const std::string& line) {
        return std::none_of(personLines.begin(), personLines.end(), [&](const std::string& person) {
            return person.size() >= 11 && Trim(person.substr(1, kTokenLength)) == KeyOf(line);
        });
    });
    Assign(baseData, kPasswordSection, lines);
}

int FailureCount(const std::vector<std::string>& failureLines, std::string_view name)
{
    std::string key = NameKey(name);
    for (const std::string& line : failureLines) {
        if (KeyOf(line) == key)
            return std::atoi(std::string(ValueOf(line)).c_str());
    }
    return 0;
}

void SetFailureCount(TSectionFile& baseData, std::string_view name, int count)
{
    std::string key = NameKey(name);
    std::vector<std::string> lines = Lines(baseData, kFailureSection);
    std::erase_if(lines, [&](const std::string& line) { return KeyOf(line) == key; });
    if (count > 0)
        lines.push_back(key + '^' + std::to_string(count));
    Assign(baseData, kFailureSection, lines);
}

}
