// Quarn_AlphaZustand.cpp -- translation of a blend description into device values.
#include "Grafik/Quarn_AlphaZustand.h"

#include "Kern/Quarn_Ausnahme.h"

// Turns the integer codes of a blend description into device values once, in the constructor,
// which keeps them as members. The two lookup helpers use a code as a table index, so the order of
// each table is the numbering of the codes: factor 4 is InvQuellAlpha. Codes outside a table are
// reported before the lookup.
GeraetMischFaktor Quarn_AlphaZustand::Faktor(int wert)
{
    using F = GeraetMischFaktor;
    static constexpr F tabelle[] = {F::Null,          F::Eins,      F::QuellAlpha, F::QuellFarbe,   F::InvQuellAlpha,
                                    F::InvQuellFarbe, F::ZielAlpha, F::ZielFarbe,  F::InvZielAlpha, F::InvZielFarbe};
    if (wert < 0 || wert >= 10)
    {
        QUARN_INTERNER_FEHLER("Ungültiger Mischfaktor", "Quarn_AlphaZustand::Quarn_AlphaZustand");
        return F::Eins;
    }
    return tabelle[wert];
}

GeraetMischOp Quarn_AlphaZustand::Operation(int wert)
{
    using O = GeraetMischOp;
    static constexpr O tabelle[] = {O::Addiere, O::Subtrahiere, O::UmgekehrtSubtrahiere, O::Minimum, O::Maximum};
    if (wert < 0 || wert >= 5)
    {
        QUARN_INTERNER_FEHLER("Ungültige Mischoperation", "Quarn_AlphaZustand::Quarn_AlphaZustand");
        return O::Addiere;
    }
    return tabelle[wert];
}

Quarn_AlphaZustand::Quarn_AlphaZustand(Quarn_ZeichenKontext& k, const Quarn_AlphaZustandBeschreibung& b)
    : Quarn_BasisObjekt(k, 0), beschreibung(b)
{
    // Only the first entry of the description is translated.
    const Quarn_AlphaEintrag& e = b.eintrag[0];
    mischen = e.an;
    op = Operation(e.op);
    quelle = Faktor(e.quelle);
    ziel = Faktor(e.ziel);
    // The codes are compared, not the device values. When they agree, the separate alpha members
    // are not assigned here.
    if (e.alphaOp == e.op && e.alphaQuelle == e.quelle && e.alphaZiel == e.ziel)
        alphaSeparat = false;
    else
    {
        alphaSeparat = true;
        alphaOp = Operation(e.alphaOp);
        alphaQuelle = Faktor(e.alphaQuelle);
        alphaZiel = Faktor(e.alphaZiel);
    }
    // Keeps the lowest four bits: 0x1F becomes 15.
    maske = e.maske & 15;
    zustand = AufGeraet;
}
