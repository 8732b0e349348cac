// GuiBildQuelle.cpp -- loading a picture into a small atlas of its own and handing it on.
#include "GuiBildQuelle.h"

#include <algorithm>
#include <utility>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Konsole/Quarn_Konsole.h"

namespace Gui
{
namespace
{
// The GUI's own atlases draw a few sprites at a time.
constexpr unsigned ZeichnerKapazitaet = 20;
}

// The members start out empty through their initialisers, so a failed load can return early. Only
// a loaded atlas gets index 0 and is marked as owned.
BildQuelle::BildQuelle(const std::filesystem::path& datei)
{
    atlas = LadeAtlas(datei);
    if (!atlas)
        return;
    index = 0;
    eigen = true;
}

// A null atlas forces the index to -1, whatever was passed.
BildQuelle::BildQuelle(Quarn_TexturAtlas* fremdAtlas, int grafikIndex)
    : atlas(fremdAtlas), index(fremdAtlas ? grafikIndex : -1), eigen(false)
{
}

// The fresh object owns nothing yet, so the GibFrei inside the assignment deletes nothing.
BildQuelle::BildQuelle(BildQuelle&& quelle) noexcept { *this = std::move(quelle); }

BildQuelle& BildQuelle::operator=(BildQuelle&& quelle) noexcept
{
    // Without this check GibFrei would delete the atlas and clear the very fields that are copied
    // next.
    if (this == &quelle)
        return *this;
    GibFrei();
    atlas = quelle.atlas;
    index = quelle.index;
    eigen = quelle.eigen;
    // Ownership moves; a borrowed atlas is simply shared.
    if (quelle.eigen)
    {
        quelle.atlas = nullptr;
        quelle.index = -1;
        quelle.eigen = false;
    }
    return *this;
}

BildQuelle::~BildQuelle() { GibFrei(); }

void BildQuelle::GibFrei()
{
    // Only an owned atlas is deleted. Clearing the fields afterwards makes a second call harmless.
    if (eigen)
        delete atlas;
    atlas = nullptr;
    index = -1;
    eigen = false;
}

unsigned BildQuelle::GetBreite() const { return IstLeer() ? 0 : atlas->GetGrafikBreite(uint32_t(index)); }

unsigned BildQuelle::GetHoehe() const { return IstLeer() ? 0 : atlas->GetGrafikHoehe(uint32_t(index)); }

Quarn_TexturAtlas* BildQuelle::ErzeugeAtlas(const TBereich& bild)
{
    // The atlas side is the longer edge: a region of 64 by 32 gives a side of 64. Both callers
    // rule out empty regions first, and the caller owns the result.
    const uint32_t seite = std::max(bild.breite, bild.hoehe);
    auto* neu = new Quarn_ZeichenAtlas(seite, 0, ZeichnerKapazitaet, ZeichnerKapazitaet);
    neu->AddGrafik(0, bild, 0, 0, bild.breite, bild.hoehe);
    return neu;
}

Quarn_TexturAtlas* BildQuelle::LadeAtlas(const std::filesystem::path& datei)
{
    Quarn_Bild bild;
    if (datei.empty() || !bild.LadeBildAusDatei(datei) || bild.breite == 0 || bild.hoehe == 0)
        return nullptr;
    TBereich bereich;
    bild.LockBereich(bereich);
    Quarn_TexturAtlas* neu = ErzeugeAtlas(bereich);
    const Quarn_GfxAtlas::Eintrag* eintrag = neu->GetEintrag(0);
    if (!eintrag)
        return neu;
    // The callback outlives this call, so it captures the path and the atlas entry by value.
    neu->SetNeuaufbau([datei, e = *eintrag](Quarn_Bild& ziel) {
        Quarn_Bild wieder;
        // The picture goes back into the place reserved at loading, so its size must still match
        // the entry exactly.
        if (!wieder.LadeBildAusDatei(datei) || wieder.breite != e.breite || wieder.hoehe != e.hoehe)
        {
            gKonsole.Print("!Gui::BildQuelle::LadeAtlas( \"%s\"): Bild nicht wieder lesbar oder seit dem Laden "
                           "geändert, es bleibt leer.",
                           datei.string().c_str());
            return false;
        }
        TBereich von, nach;
        wieder.LockBereich(von);
        ziel.LockSubBereich(nach, e.x, e.y, e.breite, e.hoehe);
        von.Kopiere(nach);
        return true;
    });
    return neu;
}
}
