// Quarn_FontSammlung.cpp -- shared fonts by file and size, with a default font for failures.
#include "Schrift/Quarn_FontSammlung.h"

#include <new>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontGenerator.h"

// Shares generated fonts under the key of file path and pixel size, so a second request with the
// same key returns the font already in the map. A failed request falls back to the default font,
// and without one to an empty font that is made once and reused. The map and both fallbacks are
// touched without a lock, so calls must not overlap between threads.
Quarn_FontSammlung gFontSammlung;

Quarn_FontSammlung::Quarn_FontSammlung() = default;
Quarn_FontSammlung::~Quarn_FontSammlung() = default;

bool Quarn_FontSammlung::LadeStandardSchriftart(const std::string& pfad)
{
    if (pfad.empty())
        return standard != nullptr;
    // The previous default is given up before loading, so a failed load leaves no default.
    standard = std::make_shared<Quarn_Font3D>();
    if (!standard->Laden(pfad))
        standard.reset();
    return standard != nullptr;
}

std::shared_ptr<Quarn_Font3D> Quarn_FontSammlung::GetSchriftart(const std::string& pfad, unsigned p)
{
    const auto schluessel = std::make_pair(pfad, p);
    if (const auto it = schriftarten.find(schluessel); it != schriftarten.end())
        return it->second;
    try
    {
        alignas(Quarn_Font3D) unsigned char speicher[sizeof(Quarn_Font3D)];
        // Raw stack memory destroys nothing by itself, so this guard runs the destructor, also
        // when the move or the map insertion throws. If generating throws, the guard does not
        // exist yet and unbuilt memory is left alone.
        struct Temporaer
        {
            Quarn_Font3D* font;
            ~Temporaer() { font->~Quarn_Font3D(); }
        } temp{Quarn_FontGenerator::ErzeugeSchriftart(pfad, speicher, p)};
        auto font = std::make_shared<Quarn_Font3D>(std::move(*temp.font));
        schriftarten.emplace(schluessel, font);
        return font;
    }
    catch (const Quarn_Ausnahme& a)
    {
        gKonsole.Print("!Quarn_FontSammlung::GetSchriftart( \"%s\", %d): Erzeugen der Schriftart gescheitert wegen %s",
                       pfad.c_str(), int(p), a.meldung.c_str());
    }
    if (standard)
        return standard;
    if (!leer)
        leer = std::make_shared<Quarn_Font3D>();
    return leer;
}

void Quarn_FontSammlung::Leeren()
{
    schriftarten.clear();
    standard.reset();
    leer.reset();
}
