// Quarn_Renderziel.h -- up to four colour textures (or cube faces) drawn into at once.
#pragma once

#include "Grafik/Quarn_BasisObjekt.h"

struct Quarn_RenderzielBeschreibung
{
    unsigned farbAnzahl = 0;            // 0..4
    Quarn_BasisObjekt* farbe[4] = {};   // Quarn_Textur or Quarn_WuerfelTextur, not owned
    unsigned seite[4] = {};             // engine cube face, for cube textures
    Quarn_BasisObjekt* tiefe = nullptr; // unused by the engine: targets draw without depth
    unsigned breite = 0, hoehe = 0;     // 0 = the screen's size
};

class Quarn_Renderziel : public Quarn_BasisObjekt
{
public:
    Quarn_Renderziel(Quarn_ZeichenKontext& kontext, const Quarn_RenderzielBeschreibung& beschreibung);
    ~Quarn_Renderziel() override { Freigeben(); }

    // Also brings back textures evicted or re-created behind the target's back.
    void Benutzen() override;
    bool BelegtVideoRAM() const override { return true; }
    void Freigeben() override;
    void NachReset() override { ErzeugeDaten(); }
    void Rauswerfen() override { Freigeben(); }

    // The colour textures must outlive the target.
    const Quarn_RenderzielBeschreibung beschreibung;
    GeraetFlaeche farbFlaeche[4];
    GeraetFlaeche tiefenFlaeche;

private:
    void ErzeugeDaten();
};
