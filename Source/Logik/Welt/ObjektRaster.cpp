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
    const size_t e = Eimer(cx, cy);
    // The entry first: a bucket that cannot grow leaves the object unlisted, not listed at a place it is not.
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
    // The new buckets are filled before anything changes: when memory runs out the raster stays as it was, only
    // fuller.
    std::vector<std::vector<Eintrag>> neu(eimer.size() * 2);
    neu.swap(eimer);
    try
    {
        for (const std::vector<Eintrag>& liste : neu)
            for (const Eintrag& e : liste)
                eimer[Eimer(e.cx, e.cy)].push_back(e);
    }
    catch (const std::bad_alloc&)
    {
        eimer.swap(neu);
        return;
    }
    for (size_t e = 0; e < eimer.size(); ++e)
        for (size_t platz = 0; platz < eimer[e].size(); ++platz)
        {
            Ort& ort = orte[size_t(eimer[e][platz].id)];
            ort.eimer = uint32_t(e);
            ort.platz = uint32_t(platz);
        }
}
}
