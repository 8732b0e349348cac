// BildEffektVerwaltung.cpp -- loading effects by path, the shared quad and states, the target pool, applying.
#include "Zeichnen/BildEffektVerwaltung.h"

#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"

namespace Logik
{
// Loads picture effects on first request and hands out their list index, which stays valid because
// entries are never removed before destruction. One set of quad, samplers and blend states serves
// every effect. Applying an effect takes its temporary targets from a pool, fills in the caller's
// pictures and lets the effect draw its stages. A stamp, raised for each such round, keeps two
// textures of one effect from sharing a target while letting later effects reuse them.
BildEffektVerwaltung* gBildEffektVerwaltung = nullptr;

namespace
{
// x, y, z | u, v: v is 1 at the top of the picture.
constexpr float QuadEcken[20] = {-1, 1, 0.5f, 0, 1, 1, 1, 0.5f, 1, 1, -1, -1, 0.5f, 0, 0, 1, -1, 0.5f, 1, 0};
// Corners are top left, top right, bottom left, bottom right. The triangles 0-1-2 and 1-3-2 share
// the diagonal and turn the same way.
constexpr uint16_t QuadIndizes[6] = {0, 1, 2, 1, 3, 2};

Quarn_Sampler* LinearerSampler(Quarn_ZeichenKontext& k, uint32_t adresse)
{
    Quarn_SamplerBeschreibung b;
    b.filter = 1 | 1 << 2; // linear minification and magnification, point mips
    b.adresse = adresse;
    b.maxAnisotropie = 16;
    return k.ErzeugeSampler(b);
}

Quarn_AlphaZustand* AlphaZustand(Quarn_ZeichenKontext& k, int operation, int ziel, bool mischen)
{
    Quarn_AlphaZustandBeschreibung b;
    // Without mixing the description keeps its defaults, and the two numbers passed in are
    // ignored.
    if (mischen)
        b.SetzeMischung(operation, ziel);
    return k.ErzeugeAlphaZustand(b);
}
}

BildEffektVerwaltung::BildEffektVerwaltung()
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    // Without a context all shared pointers stay null, and the functions that draw or fetch
    // targets return early.
    if (!k)
        return;
    mittel.eingabe = k->ErzeugeVertexEingabe();
    mittel.eingabe->AddKanal(0, VDT_FLOAT3, 0, false);
    // Offset 12 is the size of the three position floats; together with the two here a corner
    // takes 20 bytes, as in QuadEcken.
    mittel.eingabe->AddKanal(0, VDT_FLOAT2, 12, false);
    mittel.eingabe->Beenden();
    mittel.quad = k->ErzeugeVertexBuffer(sizeof QuadEcken, 0, QuadEcken, sizeof QuadEcken, 0);
    mittel.indizes = k->ErzeugeIndexBuffer(QuadIndizes, sizeof QuadIndizes, 0);
    mittel.wiederholen = LinearerSampler(*k, 0);
    mittel.klemmen = LinearerSampler(*k, 1 | 1 << 2 | 1 << 4);
    mittel.ersetzen = AlphaZustand(*k, 0, 0, false);
    mittel.additiv = AlphaZustand(*k, 0, 1, true);
    mittel.vormultipliziert = AlphaZustand(*k, 0, 4, true);
}

BildEffektVerwaltung::~BildEffektVerwaltung()
{
    // Effects go first, since their programs were built with the shared vertex input. The shared
    // objects follow in reverse order of creation.
    eintraege.clear();
    LeerePool();
    if (Quarn_ZeichenKontext* k = GetZeichenKontext())
        for (Quarn_BasisObjekt* o :
             {static_cast<Quarn_BasisObjekt*>(mittel.vormultipliziert), static_cast<Quarn_BasisObjekt*>(mittel.additiv),
              static_cast<Quarn_BasisObjekt*>(mittel.ersetzen), static_cast<Quarn_BasisObjekt*>(mittel.klemmen),
              static_cast<Quarn_BasisObjekt*>(mittel.wiederholen), static_cast<Quarn_BasisObjekt*>(mittel.indizes),
              static_cast<Quarn_BasisObjekt*>(mittel.quad), static_cast<Quarn_BasisObjekt*>(mittel.eingabe)})
            k->VernichteObjekt(o);
}

void BildEffektVerwaltung::Lade(Eintrag& e)
{
    // The effect keeps its own copy of the pointers, so the shared objects must exist before the
    // first effect is loaded.
    e.effekt = std::make_unique<BildEffekt>(mittel);
    try
    {
        e.effekt->Laden(e.pfad);
        e.kaputt = false;
    }
    catch (const Quarn_Ausnahme& a)
    {
        gKonsole.Print("!Logik::BildEffektVerwaltung: Bildeffekt \"%s\" nicht geladen: %s", e.pfad.string().c_str(),
                       a.meldung.c_str());
        // Clears what was read before the failure. The entry stays in the list, marked as broken,
        // so the indices of the others do not move and a reload can try it again.
        e.effekt->GibFrei();
        e.kaputt = true;
    }
}

int32_t BildEffektVerwaltung::GetEffektIndex(const std::filesystem::path& pfad)
{
    // A broken effect answers -1 from here without being read or logged again. Paths are compared
    // as given, so two spellings of one file make two entries.
    for (size_t i = 0; i < eintraege.size(); ++i)
        if (eintraege[i].pfad == pfad)
            return eintraege[i].kaputt ? -1 : int32_t(i);
    Eintrag& e = eintraege.emplace_back();
    e.pfad = pfad;
    Lade(e);
    return e.kaputt ? -1 : int32_t(eintraege.size() - 1);
}

bool BildEffektVerwaltung::Zeichenbar(int32_t index) const
{
    return index >= 0 && size_t(index) < eintraege.size() && !eintraege[size_t(index)].kaputt;
}

bool BildEffektVerwaltung::DecktAusgabe(int32_t index) const
{
    return Zeichenbar(index) && eintraege[size_t(index)].effekt->DecktAusgabe();
}

void BildEffektVerwaltung::LadeAlleNeu()
{
    gKonsole.Print("Reloading picture effects");
    // Entries are reloaded in place, so indices held by callers keep their meaning. An effect may
    // change between usable and broken here, which Zeichenbar reports.
    for (Eintrag& e : eintraege)
    {
        e.effekt.reset();
        Lade(e);
    }
}

void BildEffektVerwaltung::LeerePool()
{
    // The pointers in texturen and ziele are not reset here; HoleZiele refills both lists after
    // emptying the pool.
    if (Quarn_ZeichenKontext* k = GetZeichenKontext())
        for (PoolEintrag& p : pool)
        {
            k->VernichteObjekt(p.ziel);
            k->VernichteObjekt(p.textur);
        }
    pool.clear();
}

uint64_t BildEffektVerwaltung::ZieleGroesse() const
{
    uint64_t summe = 0;
    for (const PoolEintrag& p : pool)
        if (p.textur)
            summe += p.textur->GetGroesse();
    return summe;
}

BildEffektVerwaltung::PoolEintrag& BildEffektVerwaltung::HoleZiel(int32_t format, int32_t breite, int32_t hoehe)
{
    for (PoolEintrag& p : pool)
        if (p.stempel != stempel && p.format == format && p.breite == breite && p.hoehe == hoehe)
        {
            p.stempel = stempel;
            return p;
        }
    PoolEintrag& p = pool.emplace_back();
    p.format = format;
    p.breite = breite;
    p.hoehe = hoehe;
    p.stempel = stempel;
    const ZielTextur neu = ErzeugeZielTextur(breite, hoehe, format);
    p.textur = neu.textur;
    p.ziel = neu.ziel;
    return p;
}

void BildEffektVerwaltung::HoleZiele(const BildEffekt& effekt, int32_t w, int32_t h)
{
    // Targets made for another screen mode would hardly match again, so the whole pool is dropped.
    // Otherwise entries stay for reuse.
    if (gScreen.modus.breite != poolBreite || gScreen.modus.hoehe != poolHoehe)
    {
        LeerePool();
        poolBreite = gScreen.modus.breite;
        poolHoehe = gScreen.modus.hoehe;
    }
    // Frees every pool entry for this round at once. What an earlier effect left in its temporary
    // textures may be overwritten from here on.
    ++stempel;
    texturen.assign(effekt.quellen.size(), nullptr);
    ziele.assign(effekt.quellen.size(), nullptr);
    for (size_t i = 0; i < effekt.quellen.size(); ++i)
    {
        const BildEffekt::Quelle& q = effekt.quellen[i];
        if (!q.temporaer)
            continue;
        // A texture needs at least one pixel, however small the output.
        PoolEintrag& p = HoleZiel(q.format, std::max(1, w / q.xTeiler), std::max(1, h / q.yTeiler));
        // The lists run parallel to the sources; places of external pictures stay null until
        // WendeAn fills in their textures.
        texturen[i] = p.textur;
        ziele[i] = p.ziel;
    }
}

void BildEffektVerwaltung::BereiteZiele(int32_t index, int32_t breite, int32_t hoehe)
{
    if (index < 0 || size_t(index) >= eintraege.size() || eintraege[size_t(index)].kaputt || !GetZeichenKontext() ||
        breite <= 0 || hoehe <= 0)
        return;
    // Creates the targets ahead of time. WendeAn finds them in the pool if it is called with the
    // same size and the screen mode has not changed.
    HoleZiele(*eintraege[size_t(index)].effekt, breite, hoehe);
}

void BildEffektVerwaltung::WendeAn(int32_t index, const std::vector<Quarn_TexturBasis*>& externe,
                                   const Sichtfenster& ausgabe, const BildEffektParameter& parameter)
{
    if (index < 0 || size_t(index) >= eintraege.size() || eintraege[size_t(index)].kaputt || !GetZeichenKontext())
        return;
    BildEffekt& effekt = *eintraege[size_t(index)].effekt;
    int32_t w = ausgabe.breite, h = ausgabe.hoehe;
    // Only the sizes of the temporary textures need the real target size. The rectangle itself is
    // passed on with its zeros, which ZeichneStufen takes as the whole target.
    if (w == 0 || h == 0)
        ZielGroesse(ausgabe.ziel, w, h);
    HoleZiele(effekt, w, h);
    size_t naechste = 0;
    for (size_t i = 0; i < effekt.quellen.size(); ++i)
        if (!effekt.quellen[i].temporaer)
        {
            // The caller's pictures go to the external sources in order, skipping temporary ones.
            // With sources A and B and a single picture, A gets it and B gets null; surplus
            // pictures are ignored.
            texturen[i] = naechste < externe.size() ? externe[naechste] : nullptr;
            ++naechste;
        }
    effekt.ZeichneStufen(texturen, ziele, ausgabe, parameter);
    // What follows until the caller's next mark is measured apart from the effect's stages.
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (k->zeitMessung != Quarn_ZeichenKontext::Zeitmessung::AUS)
        k->Abschnitt("nach " + eintraege[size_t(index)].pfad.filename().string());
}
}
