/*
 * Describes what a save changed, leaving the trail out. The title and every section of both files
 * are compared line by line on their stored text, and each section's first changed line joins the
 * object. TCollect keeps the old and new text of the first kShownLines changed lines and counts
 * the rest for a closing tail. A new file gets only the object.
 */
#include "app/audit_diff.h"

#include "app/audit_chain.h"
#include "base/section_file.h"

#include <algorithm>
#include <vector>

namespace zam {

namespace {
    constexpr int kShownLines = 5;

    // A missing file or section gives a shared empty vector, so lines present on one side only
    // compare against empty text.
    const std::vector<std::string>& LinesOf(const TSectionFile* list, const std::string& name)
    {
        static const std::vector<std::string> none;
        if (list == nullptr)
            return none;
        TSectionRef ref = list->FindSection(name);
        return ref.index > 0 ? list->Lines(ref.index) : none;
    }

    void Join(std::string& to, const std::string& text)
    {
        if (!to.empty())
            to += " | ";
        to += text;
    }

    struct TCollect {
        TAuditChange change;
        int shown = 0;
        int more = 0;

        void Line(const std::string& where, const std::string& before, const std::string& after)
        {
            if (shown >= kShownLines) {
                ++more;
                return;
            }
            ++shown;
            Join(change.oldValue, where + ": " + before);
            Join(change.newValue, where + ": " + after);
        }
    };
}

TAuditChange DescribeAuditChange(const TSectionFile* before, const TSectionFile& after)
{
    std::vector<std::string> names;
    auto collectNames = [&names](const TSectionFile* list) {
        if (list == nullptr)
            return;
        for (int i = 1; i <= list->SectionCount(); ++i) {
            std::string name = list->SectionName(i);
            if (name != kAuditSection && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    };
    // The new file's sections lead, in its order; sections that only the old file had follow.
    collectNames(&after);
    collectNames(before);
    TCollect c;
    std::string objects;
    if (before != nullptr && before->Title() != after.Title()) {
        Join(objects, "Titel");
        c.Line("Titel", before->Title(), after.Title());
    }
    for (const std::string& name : names) {
        const std::vector<std::string>& a = LinesOf(before, name);
        const std::vector<std::string>& b = LinesOf(&after, name);
        std::size_t n = std::max(a.size(), b.size());
        bool first = true;
        for (std::size_t j = 0; j < n; ++j) {
            std::string x = j < a.size() ? StoredLineText(a[j], false) : std::string();
            std::string y = j < b.size() ? StoredLineText(b[j], false) : std::string();
            if (x == y)
                continue;
            std::string where = name + " Zeile " + std::to_string(j + 1);
            if (first)
                Join(objects, where);
            first = false;
            if (before != nullptr)
                c.Line(where, x, y);
        }
    }
    c.change.changed = !objects.empty();
    c.change.object = objects;
    // With 8 changed lines, 5 are shown and both values end in " | (3 weitere Zeilen)".
    if (c.more > 0) {
        std::string tail = " | (" + std::to_string(c.more) + " weitere Zeilen)";
        c.change.oldValue += tail;
        c.change.newValue += tail;
    }
    return c.change;
}

}
