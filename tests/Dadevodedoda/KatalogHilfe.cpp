// KatalogHilfe.cpp -- msgfmt fixtures for the catalogue and localisation tests.
#include "KatalogHilfe.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
// Returns the text in double quotes with a backslash before each quote or backslash, so a"b
// becomes "a\"b".
std::string Zitat(const std::string& text)
{
    std::string aus = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            aus += '\\';
        aus += c;
    }
    return aus + "\"";
}
} // namespace

bool ErzeugeKatalog(const std::filesystem::path& ziel, const std::vector<PoEintrag>& eintraege,
                    const std::string& zusatz, const std::string& zeichensatz, const std::string& plural)
{
    // The suffix is appended, not swapped: a target x.mo gives x.mo.po beside it.
    const std::filesystem::path po = ziel.string() + ".po";
    {
        // The inner block closes the stream, which flushes the file before msgfmt opens it.
        std::ofstream f(po, std::ios::binary);
        // The entry with the empty msgid is the PO header; charset and plural rule are read from
        // it.
        f << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=" << zeichensatz << "\\n\"\n"
          << "\"Plural-Forms: " << plural << "\\n\"\n\n";
        for (const auto& e : eintraege)
            f << "msgid " << Zitat(e.id) << "\nmsgstr " << Zitat(e.text) << "\n\n";
    }
    const std::string befehl = "msgfmt " + zusatz + " -o '" + ziel.string() + "' '" + po.string() + "' 2>/dev/null";
    return std::system(befehl.c_str()) == 0;
}
