// Build tool: the desktop's file types of ZAM's data files, made from the
// procedure table, so that a new kind is opened from the desktop without a
// list to extend.
//   zam-file-types MIME_XML [TEMPLATE OUTPUT]...
// writes the shared-mime-info package and fills @ZAM_MIME_TYPES@ (the
// desktop entry's MimeType list) and @ZAM_METAINFO_MEDIATYPES@ (the
// metainfo's provided types) in each template.
#include "platform/cp1252.h"
#include "procedures/procedure_registry.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {
using zam::TProcedureFacts;

std::string ReadText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

bool WriteText(const std::string& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

std::string MimeXml()
{
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!-- The data files of ZAM, one type per kind, opened by zam (zam.desktop).\n"
         "     The list of extensions is also the list of demo files installed. -->\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const TProcedureFacts* f : zam::ProcedureTableFacts()) {
        if (*f->mime.type == '\0')
            continue;
        x << "  <mime-type type=\"" << f->mime.type << "\">\n"
          << "    <comment>" << f->mime.comment << "</comment>\n"
          << "    <comment xml:lang=\"de\">" << zam::Cp1252ToUtf8(f->mime.commentDe) << "</comment>\n"
          << "    <icon name=\"zam\"/>\n"
          << "    <glob pattern=\"*" << f->extension << "\"/>\n"
          << "  </mime-type>\n";
    }
    x << "</mime-info>\n";
    return x.str();
}

std::string Filled(std::string text)
{
    std::string types;
    std::string mediaTypes;
    for (const TProcedureFacts* f : zam::ProcedureTableFacts()) {
        if (*f->mime.type == '\0')
            continue;
        types += std::string(f->mime.type) + ";";
        mediaTypes += std::string(mediaTypes.empty() ? "" : "\n") + "    <mediatype>" + f->mime.type
            + "</mediatype>";
    }
    for (auto [key, value] : { std::pair<std::string, std::string> { "@ZAM_MIME_TYPES@", types },
             { "@ZAM_METAINFO_MEDIATYPES@", mediaTypes } }) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}
}

int main(int argc, char** argv)
{
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "Aufruf: %s MIME-XML [VORLAGE AUSGABE]...\n", argv[0]);
        return 2;
    }
    if (!WriteText(argv[1], MimeXml())) {
        std::fprintf(stderr, "%s: %s nicht geschrieben\n", argv[0], argv[1]);
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string text = ReadText(argv[i]);
        if (text.empty()) {
            std::fprintf(stderr, "%s: %s nicht lesbar\n", argv[0], argv[i]);
            return 1;
        }
        if (!WriteText(argv[i + 1], Filled(text))) {
            std::fprintf(stderr, "%s: %s nicht geschrieben\n", argv[0], argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
