// ObjektRaster.cpp -- filing, moving and removing objects in the world's position cells.
#include "Welt/ObjektRaster.h"

namespace Logik
{
void ObjektRaster::Einfuegen(int id, BasisObjekt* objekt, const TVektor& position)
{
    if (id < 0)
        return;
    if (orte.size() <= size_t(id))
        orte.resize(size_t(id) + 1);
    if (orte[size_t(id)].objekt)
        Nimm(id);
    Lege(id, objekt, Zelle(position.x), Zelle(position.y));
    // Kept at most half full: a sight line across a crowd visits many cells, and each one scans its bucket past the
    // entries of other cells, which at two to a bucket cost more than the cells' own objects.
    if (2 * anzahl > eimer.size())
        Wachse();
}

void ObjektRaster::Entferne(int id)
{
    if (id >= 0 && size_t(id) < orte.size() && orte[size_t(id)].objekt)
        Nimm(id);
}

void ObjektRaster::Versetze(int id, const BasisObjekt* objekt, const TVektor& position)
{
    if (id < 0 || size_t(id) >= orte.size() || orte[size_t(id)].objekt != objekt)
        return;
    const int32_t cx = Zelle(position.x), cy = Zelle(position.y);
    const Ort& ort = orte[size_t(id)];
    if (ort.cx == cx && ort.cy == cy)
        return;
    BasisObjekt* eigenes = ort.objekt;
    Nimm(id);
    Lege(id, eigenes, cx, cy);
}

void ObjektRaster::Lege(int id, BasisObjekt* objekt, int32_t cx, int32_t cy)
{
    // Filed in its bucket before its place is noted: a push that cannot allocate leaves both as they were.
    const size_t e = Eimer(cx, cy);
    eimer[e].push_back(Eintrag{objekt, id, cx, cy});
    orte[size_t(id)] = Ort{objekt, uint32_t(e), uint32_t(eimer[e].size() - 1), cx, cy};
    ++anzahl;
}

void ObjektRaster::Nimm(int id)
{
    Ort& ort = orte[size_t(id)];
    std::vector<Eintrag>& liste = eimer[ort.eimer];
    // The last entry of the bucket fills the gap.
    if (ort.platz + 1 != liste.size())
    {
        liste[ort.platz] = liste.back();
        orte[size_t(liste[ort.platz].id)].platz = ort.platz;
    }
    liste.pop_back();
    ort = Ort{};
    --anzahl;
}

void ObjektRaster::Wachse()
{
    // Filled in the new table; an allocation that fails on the way puts the old one back as it was.
    std::vector<std::vector<Eintrag>> alt(eimer.size() * 2);
    alt.swap(eimer);
    try
    {
        for (const std::vector<Eintrag>& liste : alt)
            for (const Eintrag& e : liste)
                eimer[Eimer(e.cx, e.cy)].push_back(e);
    }
    catch (...)
    {
        alt.swap(eimer);
        throw;
    }
    for (size_t b = 0; b < eimer.size(); ++b)
        for (size_t platz = 0; platz < eimer[b].size(); ++platz)
        {
            const Eintrag& e = eimer[b][platz];
            orte[size_t(e.id)] = Ort{e.objekt, uint32_t(b), uint32_t(platz), e.cx, e.cy};
        }
}
}
