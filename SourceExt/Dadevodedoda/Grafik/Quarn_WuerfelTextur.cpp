// Quarn_WuerfelTextur.cpp -- validation, upload, CPU copy and lazy re-creation of cube textures.
#include "Grafik/Quarn_WuerfelTextur.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"

// Checks the settings and data of a cube texture, uploads its faces and keeps CPU copies to
// rebuild it after eviction or a reset. The constructor first corrects format, level count and
// flags, because the data check, the upload and the copies all depend on them. Benutzen creates
// the device texture and refills it from the copies, and InternSchreibeInhalt passes single levels
// on to the base class. Supplied blocks in data mode 1 end up either as copies or freed.
Quarn_WuerfelTextur::Quarn_WuerfelTextur(Quarn_ZeichenKontext& k, unsigned e, unsigned m, unsigned f,
                                         const Quarn_WuerfelTexturVorgabedaten& d)
    : Quarn_TexturBasis(k, f, m), kante(e ? e : d.seite[0][0].breite)
{
    if (pixelformat >= PXFMT_ANZAHL)
    {
        gKonsole.PrintDebug("?Quarn_WuerfelTextur::Quarn_WuerfelTextur( %d, %d, 0x%x): Ungültiges Texturformat, "
                            "benutze A8R8G8B8.",
                            int(kante), int(m), f);
        pixelformat = PXFMT_A8R8G8B8;
    }
    const unsigned kette = VolleKette(kante, kante);
    // An edge of 256 has 9 levels: a request of 0 or 12 becomes 9, a request of 4 stays.
    if (mipStufen == 0)
        mipStufen = kette;
    else if (mipStufen > kette)
    {
        gKonsole.PrintDebug("?Quarn_WuerfelTextur::Quarn_WuerfelTextur( %d, %d, %d): Zuviele MipMap-Stufen angegeben.",
                            int(kante), int(m), int(f));
        mipStufen = kette;
    }
    // The tables for regions and copies hold 16 levels per face.
    mipStufen = std::min(mipStufen, 16u);
    if ((flags & FLAG_RENDERZIEL) && !(flags & FLAG_FLUECHTIG))
    {
        gKonsole.PrintDebug("?Quarn_WuerfelTextur::Quarn_WuerfelTextur( %d, %d, %d): Renderziel-Texturen sind immer "
                            "flüchtig.",
                            int(kante), int(m), int(f));
        // This flag also means that no CPU copy is made below.
        flags |= FLAG_FLUECHTIG;
    }
    if (IstDxt(pixelformat) && !ManuelleMips())
    {
        gKonsole.Print("?Quarn_WuerfelTextur::Quarn_WuerfelTextur( %d, %d, 0x%x, ...): Keine automatischen MipMaps für "
                       "komprimierte Texturformate. Ich vermute manuelle MipMaps.",
                       int(kante), int(m), f);
        // From here on GehalteneStufen returns the full level count, so a caller with data must
        // supply every level of every face.
        flags |= FLAG_MANUELLE_MIPMAPS;
    }
    // Level 0 of face 0 alone decides whether data were supplied. If so, all faces must match: 6
    // regions with automatic levels, 54 with 9 manual ones.
    const bool mitDaten = Quarn::IstGueltig(d.seite[0][0]);
    const unsigned geliefert = mitDaten ? GehalteneStufen() : 0;
    bool datenGut = true;
    for (unsigned s = 0; s < 6 && mitDaten; ++s)
        for (unsigned j = 0; j < geliefert; ++j)
        {
            const TBereich& b = d.seite[s][j];
            // The format is checked too: a region of another format would be read with the wrong row size.
            if (!Quarn::IstGueltig(b) || b.breite != Quarn::StufenMass(kante, j) ||
                b.hoehe != Quarn::StufenMass(kante, j) || b.format != pixelformat)
            {
                gKonsole.Print("!Quarn_WuerfelTextur::Quarn_WuerfelTextur( %d, %d, 0x%x, ...): Vorgabegrafik für Seite "
                               "%d, Mip-Stufe %d ist ungültig",
                               int(kante), int(mipStufen), flags, int(s), int(j));
                QUARN_INTERNER_FEHLER("Ungültige Vorgabedaten", "Quarn_WuerfelTextur::Quarn_WuerfelTextur");
                // One bad region discards the whole set: nothing is uploaded and the copies stay
                // zeroed.
                datenGut = false;
            }
        }
    if (!mitDaten && !(flags & (FLAG_DYNAMISCH | FLAG_RENDERZIEL)))
    {
        gKonsole.Print("!Quarn_WuerfelTextur::Quarn_WuerfelTextur( %d, %d, 0x%x...): Textur ohne Initialinhalt muss "
                       "dynamisch sein",
                       int(kante), int(mipStufen), flags);
        flags |= FLAG_DYNAMISCH;
    }
    const bool groesseGut = kante > 0 && kante <= kontext.grenzen.maxTexturBreite;
    if (!groesseGut)
    {
        gKonsole.Print("!Quarn_WuerfelTextur::Quarn_WuerfelTextur( %d, %d, 0x%x, ...): Ungültige Texturgröße.",
                       int(kante), int(mipStufen), flags);
        QUARN_INTERNER_FEHLER("Ungültige Texturgröße.", "Quarn_WuerfelTextur::Quarn_WuerfelTextur");
    }
    // Must follow the format correction above, since Benutzen creates the texture with this value.
    geraetFormat = Quarn::GetD3DPixelFormat(pixelformat);

    if (groesseGut)
    {
        // Benutzen creates the texture only in this state. The copies do not exist yet, so the
        // supplied regions are uploaded right after it.
        zustand = Freigegeben;
        Benutzen();
        if (datenGut)
            for (unsigned s = 0; s < 6; ++s)
                for (unsigned j = 0; j < geliefert; ++j)
                    InternSchreibeInhalt(s, j, d.seite[s][j]);
        // The smaller levels are derived from level 0, so they are generated once all six faces
        // have been written.
        if (!ManuelleMips() && geliefert && zustand == AufGeraet && mipStufen != 1)
        {
            Benutzen();
            kontext.Geraet().ErzeugeMipStufen(geraetTextur);
        }
    }

    // Shared by all faces and levels, so that a block supplied twice is adopted once.
    std::vector<uint8_t*> genommen;
    if (!(flags & FLAG_FLUECHTIG) && groesseGut)
        for (unsigned s = 0; s < 6; ++s)
            for (unsigned j = 0; j < GehalteneStufen(); ++j)
            {
                const uint32_t lm = Quarn::StufenMass(kante, j);
                const bool passt = datenGut && j < geliefert && Quarn::IstGueltig(d.seite[s][j]);
                kopie[s][j] = ErzeugeKopie(d.seite[s][j], passt, d.datenModus, lm, lm, genommen);
            }
    if (d.datenModus == 1)
    {
        std::vector<uint8_t*> bloecke;
        // All 96 entries are gathered, also those beyond the levels used, because in mode 1 every
        // supplied block has passed to the texture. This happens even if size or data were
        // refused.
        for (const auto& seite : d.seite)
            for (const TBereich& b : seite)
                bloecke.push_back(b.pixel);
        GibUebrigeBloeckeFrei(bloecke, genommen);
    }
}

Quarn_WuerfelTextur::~Quarn_WuerfelTextur()
{
    Freigeben();
    // Unused entries are null, and free ignores those.
    for (auto& seite : kopie)
        for (uint8_t* k : seite)
            std::free(k);
}

void Quarn_WuerfelTextur::Benutzen()
{
    Quarn_BasisObjekt::Benutzen();
    if (zustand != Freigegeben)
        return;
    GeraetTexturBeschreibung b;
    b.breite = b.hoehe = kante;
    b.wuerfel = true;
    const GeraetErgebnis e = ErzeugeGeraeteTextur(b);
    if (e != GeraetErgebnis::Ok)
    {
        // The state stays Freigegeben, so the next use tries again.
        geraetTextur = 0;
        gKonsole.Print("!Quarn_WuerfelTextur::Benutzen(): Erzeugung der CubeMap gescheitert.");
        QUARN_INTERNER_FEHLER("CubeMap-Erzeugung gescheitert.", "Quarn_WuerfelTextur::Benutzen");
        return;
    }
    // Must be set before the uploads, because InternSchreibeInhalt returns without writing in any
    // other state.
    zustand = AufGeraet;
    // Without a CPU copy there is nothing to restore; the texture comes back with undefined
    // content.
    if (flags & FLAG_FLUECHTIG)
        return;
    bool geschrieben = false;
    for (unsigned s = 0; s < 6; ++s)
        for (unsigned j = 0; j < GehalteneStufen(); ++j)
            if (kopie[s][j])
            {
                const uint32_t lm = Quarn::StufenMass(kante, j);
                InternSchreibeInhalt(s, j, Quarn::Ansicht(kopie[s][j], pixelformat, lm, lm));
                geschrieben = true;
            }
    // With automatic levels only level 0 is held on the CPU, so the others are generated anew from
    // it.
    if (geschrieben && b.autoMipMaps)
        kontext.Geraet().ErzeugeMipStufen(geraetTextur);
}

void Quarn_WuerfelTextur::InternSchreibeInhalt(unsigned seite, unsigned stufe, const TBereich& quelle)
{
    // Writes to an evicted texture are dropped here, not queued; a caller that needs the write
    // calls Benutzen first.
    if (zustand != AufGeraet || stufe >= mipStufen || !Quarn::IstGueltig(quelle))
        return;
    const uint32_t lm = Quarn::StufenMass(kante, stufe);
    // Faces are numbered in the engine's order here and must be translated to the device's order.
    SchreibeStufe(unsigned(Quarn::GetD3DSeite(seite)), stufe, lm, lm, quelle,
                  "Quarn_WuerfelTextur::InternSchreibeInhalt");
}

uint64_t Quarn_WuerfelTextur::GetGroesse() const
{
    uint64_t summe = 0;
    // Counts all levels, also automatic ones that have no CPU copy. An edge of 4 with 3 levels in
    // a 4-byte format gives 64 + 16 + 4 = 84 bytes per face, 504 in all.
    for (unsigned i = 0; i < mipStufen; ++i)
        summe += Quarn_Bild::GetDatenGroesse(pixelformat, Quarn::StufenMass(kante, i), Quarn::StufenMass(kante, i));
    return summe * 6;
}
