// Quarn_Textur.cpp -- validation, upload, CPU copy and lazy re-creation of 2D textures.
#include "Grafik/Quarn_Textur.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"

// Builds a 2D texture from caller-supplied levels and keeps it restorable. The constructor first
// corrects format, level count and flags, then creates the device texture through Benutzen,
// uploads the levels and, unless the texture is volatile, stores a CPU copy of them. After an
// eviction or reset the next Benutzen creates the device texture again and refills it from that
// copy. Volatile textures have no copy, so their owner must supply the content again.
Quarn_Textur::Quarn_Textur(Quarn_ZeichenKontext& k, unsigned w, unsigned h, unsigned m, unsigned f,
                           const Quarn_TexturVorgabedaten& d)
    : Quarn_TexturBasis(k, f, m), breite(w ? w : d.stufe[0].breite), hoehe(h ? h : d.stufe[0].hoehe)
{
    if (pixelformat >= PXFMT_ANZAHL)
    {
        gKonsole.Print("?Quarn_Textur::Quarn_Textur( %d, %d, %d, 0x%x, ...): Ungültiges Texturformat", int(w), int(h),
                       int(m), f);
        QUARN_INTERNER_FEHLER("Ungültiges Texturformat", "Quarn_Textur::Quarn_Textur");
        // Sizes are computed from the format: an unknown one would read past the tables.
        pixelformat = PXFMT_A8R8G8B8;
    }
    const unsigned kette = VolleKette(breite, hoehe);
    if (mipStufen == 0)
        mipStufen = kette;
    else if (mipStufen > kette)
    {
        gKonsole.PrintDebug("?Quarn_Textur::Quarn_Textur( %d, %d, %d, %d): Zuviele MipMap-Stufen angegeben.", int(w),
                            int(h), int(m), int(f));
        mipStufen = kette;
    }
    // The level records and the copy array both have 16 entries, so no more levels may be indexed.
    mipStufen = std::min(mipStufen, 16u);
    if ((flags & FLAG_RENDERZIEL) && !(flags & FLAG_FLUECHTIG))
    {
        gKonsole.PrintDebug("?Quarn_Textur::Quarn_Textur( %d, %d, %d, 0x%x): Renderziel-Texturen sind immer flüchtig.",
                            int(w), int(h), int(m), f);
        flags |= FLAG_FLUECHTIG;
    }
    // Automatic mips are not offered for compressed formats, so the caller is taken to supply each
    // level. This must be settled before the levels are counted and checked below.
    if (IstDxt(pixelformat) && !ManuelleMips())
    {
        gKonsole.Print("?Quarn_Textur::Quarn_Textur( %d, %d, %d, 0x%x, ...): Keine automatischen MipMaps für "
                       "komprimierte Texturformate. Ich vermute manuelle MipMaps.",
                       int(w), int(h), int(m), f);
        flags |= FLAG_MANUELLE_MIPMAPS;
    }
    // Level 0 decides whether there is initial content; without it the later levels are ignored.
    const bool mitDaten = Quarn::IstGueltig(d.stufe[0]);
    const unsigned geliefert = mitDaten ? GehalteneStufen() : 0;
    bool datenGut = true;
    for (unsigned i = 0; i < geliefert; ++i)
    {
        const TBereich& b = d.stufe[i];
        // Each level must match its expected size and format exactly. A single bad level stops the
        // upload of all of them.
        if (!Quarn::IstGueltig(b) || b.breite != Quarn::StufenMass(breite, i) ||
            b.hoehe != Quarn::StufenMass(hoehe, i) || b.format != pixelformat)
        {
            gKonsole.Print("!Quarn_Textur::QuarnTextur( %d, %d, ...): Vorgabegrafik für Mip-Stufe %d ist ungültig",
                           int(breite), int(hoehe), int(i));
            QUARN_INTERNER_FEHLER("Ungültige Vorgabedaten", "Quarn_Textur::Quarn_Textur");
            datenGut = false;
        }
    }
    // An empty texture is useful only if it can be written later, so the dynamic flag is forced
    // on.
    if (!mitDaten && !(flags & (FLAG_DYNAMISCH | FLAG_RENDERZIEL)))
    {
        gKonsole.Print("!Quarn_Textur::QuarnTextur( %d, %d, ...): Textur ohne Initialinhalt muss dynamisch sein",
                       int(breite), int(hoehe));
        flags |= FLAG_DYNAMISCH;
    }
    const GeraetGrenzen& g = kontext.grenzen;
    // A size of zero or beyond the device's limits skips creation, upload and copy, leaving an
    // object without a device texture.
    const bool groesseGut = breite > 0 && hoehe > 0 && breite <= g.maxTexturBreite && hoehe <= g.maxTexturHoehe;
    if (!groesseGut)
    {
        gKonsole.Print("!Quarn_Textur::QuarnTextur( %d, %d, ...): Ungültige Texturgröße.", int(breite), int(hoehe));
        QUARN_INTERNER_FEHLER("Ungültige Texturgröße.", "Quarn_Textur::Quarn_Textur");
    }
    geraetFormat = Quarn::GetD3DPixelFormat(pixelformat);

    if (groesseGut)
    {
        // Benutzen creates the device texture only from this state. The copies are still null at
        // this point, so it uploads nothing and the loop below writes the caller's data.
        zustand = Freigegeben;
        Benutzen();
        // Regions of the wrong size or format are not uploaded: copying them would read past their rows.
        if (datenGut)
            for (unsigned i = 0; i < geliefert; ++i)
                InternSchreibeInhalt(i, d.stufe[i]);
        // The smaller levels are derived from the uploaded ones, so this must follow the upload; a
        // single-level texture has nothing to derive.
        if (!ManuelleMips() && geliefert && zustand == AufGeraet && mipStufen != 1)
        {
            Benutzen();
            kontext.Geraet().ErzeugeMipStufen(geraetTextur);
        }
    }

    // The CPU copy; with data mode 1 a block of exactly the packed layout becomes the copy itself.
    std::vector<uint8_t*> genommen;
    // Copies are made only after the upload because with data mode 1 the blocks may change owner
    // here.
    if (!(flags & FLAG_FLUECHTIG) && groesseGut)
        for (unsigned i = 0; i < GehalteneStufen(); ++i)
        {
            const uint32_t lw = Quarn::StufenMass(breite, i), lh = Quarn::StufenMass(hoehe, i);
            const bool passt = datenGut && i < geliefert && Quarn::IstGueltig(d.stufe[i]);
            kopie[i] = ErzeugeKopie(d.stufe[i], passt, d.datenModus, lw, lh, genommen);
        }
    if (d.datenModus == 1)
    {
        // Covers all 16 records, not just the levels used, since the texture took ownership of
        // every block. Those kept as copies are listed in genommen and must not be freed.
        std::vector<uint8_t*> bloecke;
        for (const TBereich& b : d.stufe)
            bloecke.push_back(b.pixel);
        GibUebrigeBloeckeFrei(bloecke, genommen);
    }
    // If creation failed, this state lets the next Benutzen try again.
    if (zustand != AufGeraet && groesseGut)
        zustand = Freigegeben;
}

Quarn_Textur::~Quarn_Textur()
{
    Freigeben();
    // The copies may be blocks taken from the caller, which were allocated with malloc, so they
    // are released with free; null entries are harmless.
    for (uint8_t* k : kopie)
        std::free(k);
}

TBereich Quarn_Textur::Kopie(unsigned i) const
{
    const uint32_t lw = Quarn::StufenMass(breite, i), lh = Quarn::StufenMass(hoehe, i);
    return Quarn::Ansicht(kopie[i], pixelformat, lw, lh);
}

// Does nothing beyond the base call unless the texture is released, so it is cheap to call before
// each use. On failure the state stays released and a later call retries.
void Quarn_Textur::Benutzen()
{
    Quarn_BasisObjekt::Benutzen();
    if (zustand != Freigegeben)
        return;
    GeraetTexturBeschreibung b;
    b.breite = breite;
    b.hoehe = hoehe;
    const GeraetErgebnis e = ErzeugeGeraeteTextur(b);
    if (e != GeraetErgebnis::Ok)
    {
        geraetTextur = 0;
        gKonsole.Print("!Quarn_Textur::Benutzen(): Erzeugung der Textur gescheitert. Rückgabewert: %ld", long(e));
        QUARN_INTERNER_FEHLER("Textur-Erzeugung gescheitert.", "Quarn_Textur::Benutzen");
        return;
    }
    // Must be set before the copies are written, because InternSchreibeInhalt ignores a texture
    // that is not on the device.
    zustand = AufGeraet;
    if (flags & FLAG_FLUECHTIG)
        return;
    bool geschrieben = false;
    for (unsigned i = 0; i < GehalteneStufen(); ++i)
        if (kopie[i])
        {
            InternSchreibeInhalt(i, Kopie(i));
            geschrieben = true;
        }
    // Runs once after all kept levels are written, so the generated mips come from the restored
    // content.
    if (geschrieben && b.autoMipMaps)
        kontext.Geraet().ErzeugeMipStufen(geraetTextur);
}

void Quarn_Textur::InternSchreibeInhalt(unsigned stufe, const TBereich& quelle)
{
    // Unusable calls are dropped silently: no device texture, a level beyond the chain or an
    // invalid source.
    if (zustand != AufGeraet || stufe >= mipStufen || !Quarn::IstGueltig(quelle))
        return;
    SchreibeStufe(0, stufe, Quarn::StufenMass(breite, stufe), Quarn::StufenMass(hoehe, stufe), quelle,
                  "Quarn_Textur::InternSchreibeInhalt");
}

uint64_t Quarn_Textur::GetGroesse() const
{
    uint64_t summe = 0;
    // Sums the whole chain, including levels without a copy. A 4x4 texture at four bytes a pixel
    // with three levels gives 64 + 16 + 4 = 84.
    for (unsigned i = 0; i < mipStufen; ++i)
        summe += Quarn_Bild::GetDatenGroesse(pixelformat, Quarn::StufenMass(breite, i), Quarn::StufenMass(hoehe, i));
    return summe;
}
