// Quarn_ZeichenKontextStatistik.cpp -- the resource statistics of the draw context ("videoram").
#include <cstdint>

#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_TiefeZustand.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Grafik/Quarn_WuerfelTextur.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Konsole/Quarn_Konsole.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"

namespace
{
// Counts the objects in objekte and prints the totals as debug lines. GibStatistikAus walks the
// list once and sorts each object by its dynamic type. Buffers and textures go into a Gruppe,
// which spreads their sizes over several Summe tallies, while shaders, states, samplers and
// Quarn_Renderziel objects are just counted. The printing comes after the walk, because the
// overall size is added up from the four groups.
struct Summe
{
    int anzahl = 0;
    uint64_t bytes = 0;
    void Add(const Quarn_BasisObjekt* o)
    {
        ++anzahl;
        bytes += o->GetGroesse();
    }
    // Rounds down, and does so after summing: two objects of 1536 bytes give 3072 >> 10 = 3 kb,
    // where rounding each one first would give 2.
    int kb() const { return int(bytes >> 10); }
};

// All, in video memory, dynamic, render targets, offline.
struct Gruppe
{
    Summe alle, imVideoRAM, dynamisch, renderziele, offline;
    void Add(const Quarn_BasisObjekt* o)
    {
        alle.Add(o);
        // In video memory and offline exclude each other, so these two counts add up to alle. The
        // two flag tallies below overlap with them and with each other: a dynamic render target on
        // the device is counted in four of the five sums.
        if (o->zustand == Quarn_BasisObjekt::AufGeraet)
            imVideoRAM.Add(o);
        else
            offline.Add(o);
        if (o->flags & Quarn_BasisObjekt::FLAG_DYNAMISCH)
            dynamisch.Add(o);
        if (o->flags & Quarn_BasisObjekt::FLAG_RENDERZIEL)
            renderziele.Add(o);
    }
    // kopf is itself a printf format and must take exactly two ints, the count and the kilobytes,
    // in that order.
    void Drucke(const char* kopf, bool mitRenderzielen) const
    {
        gKonsole.PrintDebug("%s", "");
        gKonsole.PrintDebug(kopf, alle.anzahl, alle.kb());
        gKonsole.PrintDebug("  davon %d im VideoRAM (%d kb)", imVideoRAM.anzahl, imVideoRAM.kb());
        gKonsole.PrintDebug("  davon %d dynamisch (%d kb)", dynamisch.anzahl, dynamisch.kb());
        if (mitRenderzielen)
            gKonsole.PrintDebug("  davon %d Renderziele (%d kb)", renderziele.anzahl, renderziele.kb());
        gKonsole.PrintDebug("  davon %d offline (%d kb)", offline.anzahl, offline.kb());
    }
};
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void Quarn_ZeichenKontext::GibStatistikAus()
{
    int alle = 0, programme = 0, eingaben = 0, vs = 0, ps = 0, ziele = 0, sampler = 0, alpha = 0, tiefe = 0;
    uint64_t bytes = 0;
    Gruppe vb, ib, tex, wuerfel;
    for (const Quarn_BasisObjekt* o : objekte)
    {
        ++alle;
        // The first matching cast wins, so a class derived from another one in this chain has to
        // be tested before its base. An object matching none of them still counts in alle.
        if (dynamic_cast<const Quarn_VertexBuffer*>(o))
            vb.Add(o);
        else if (dynamic_cast<const Quarn_IndexBuffer*>(o))
            ib.Add(o);
        else if (dynamic_cast<const Quarn_Textur*>(o))
            tex.Add(o);
        else if (dynamic_cast<const Quarn_WuerfelTextur*>(o))
            wuerfel.Add(o);
        else if (dynamic_cast<const Quarn_Programm*>(o))
            ++programme;
        else if (dynamic_cast<const Quarn_VertexEingabe*>(o))
            ++eingaben;
        else if (dynamic_cast<const Quarn_VertexShader*>(o))
            ++vs;
        else if (dynamic_cast<const Quarn_PixelShader*>(o))
            ++ps;
        else if (dynamic_cast<const Quarn_Renderziel*>(o))
            ++ziele;
        else if (dynamic_cast<const Quarn_Sampler*>(o))
            ++sampler;
        else if (dynamic_cast<const Quarn_AlphaZustand*>(o))
            ++alpha;
        else if (dynamic_cast<const Quarn_TiefeZustand*>(o))
            ++tiefe;
    }
    // Just the four groups carry sizes; the other kinds raise the number of resources but add
    // nothing to the kilobytes.
    bytes = vb.alle.bytes + ib.alle.bytes + tex.alle.bytes + wuerfel.alle.bytes;
    gKonsole.PrintDebug("Insgesamt %d Resourcen mit einer Gesamtgröße von schätzungsweise %d kb.", alle,
                        int(bytes >> 10));
    gKonsole.PrintDebug("%d Shader-Programme von", programme);
    gKonsole.PrintDebug("%d VertexEingaben, %d VertexShader, %d PixelShader", eingaben, vs, ps);
    gKonsole.PrintDebug("%d Renderziele, %d Sampler-Konfigs, %d Alpha-Konfigs, %d Alpha-Zustände", ziele, sampler,
                        alpha, tiefe);
    vb.Drucke("%d VertexBuffer (%d kb)", false);
    ib.Drucke("%d IndexBuffer (%d kb)", false);
    tex.Drucke("%d Texturen (%d kb)", true);
    wuerfel.Drucke("%d CubeMaps (%d kb)", true);
}
#pragma GCC diagnostic pop
