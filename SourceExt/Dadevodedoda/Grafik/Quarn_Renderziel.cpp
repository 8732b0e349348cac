// Quarn_Renderziel.cpp -- a render target fetches its textures' surfaces and fetches them again after a reset.
#include "Grafik/Quarn_Renderziel.h"

#include "Grafik/Quarn_InternHelfer.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_WuerfelTextur.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"

Quarn_Renderziel::Quarn_Renderziel(Quarn_ZeichenKontext& k, const Quarn_RenderzielBeschreibung& b)
    : Quarn_BasisObjekt(k, 0), beschreibung(b)
{
    ErzeugeDaten();
}

void Quarn_Renderziel::ErzeugeDaten()
{
    if (beschreibung.farbAnzahl == 0 && !beschreibung.tiefe)
        return;
    for (unsigned i = 0; i < 4; ++i)
    {
        farbFlaeche[i] = {};
        Quarn_BasisObjekt* t = i < beschreibung.farbAnzahl ? beschreibung.farbe[i] : nullptr;
        if (!t)
            continue;
        t->Benutzen();
        if (auto* w = dynamic_cast<Quarn_WuerfelTextur*>(t))
            farbFlaeche[i] = {w->geraetTextur, uint8_t(Quarn::GetD3DSeite(beschreibung.seite[i]))};
        else if (auto* tex = dynamic_cast<Quarn_Textur*>(t))
            farbFlaeche[i] = {tex->geraetTextur, 0};
        else
            QUARN_INTERNER_FEHLER("Renderziel-FarbBuffer ist keine Textur", "Quarn_Renderziel::ErzeugeDaten");
    }
    tiefenFlaeche = {};
    if (beschreibung.tiefe)
    {
        beschreibung.tiefe->Benutzen();
        tiefenFlaeche = {beschreibung.tiefe->GeraeteTextur(), 0};
    }
    zustand = AufGeraet;
}

void Quarn_Renderziel::Benutzen()
{
    Quarn_BasisObjekt::Benutzen();
    if (zustand == Freigegeben)
    {
        ErzeugeDaten();
        return;
    }
    // A colour texture evicted on its own gets a new device texture on its next use; a target still
    // naming the old one would draw into nothing.
    for (unsigned i = 0; i < beschreibung.farbAnzahl && i < 4; ++i)
        if (Quarn_BasisObjekt* t = beschreibung.farbe[i])
        {
            t->Benutzen();
            if (t->GeraeteTextur() != farbFlaeche[i].textur)
            {
                ErzeugeDaten();
                return;
            }
        }
}

void Quarn_Renderziel::Freigeben()
{
    if (zustand != AufGeraet)
        return;
    for (GeraetFlaeche& f : farbFlaeche)
        f = {};
    tiefenFlaeche = {};
    zustand = Freigegeben;
}
