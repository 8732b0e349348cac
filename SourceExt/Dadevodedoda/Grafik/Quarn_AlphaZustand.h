// Quarn_AlphaZustand.h -- an immutable blend state (blending and colour write mask), translated once.
#pragma once

#include "Grafik/Quarn_BasisObjekt.h"

// Blend settings of one render-target slot. Operations: 0 add, 1 subtract, 2 reverse subtract, 3 minimum,
// 4 maximum. Factors: 0 zero, 1 one, 2 source alpha, 3 source colour, 4 inverse source alpha, 5 inverse
// source colour, 6 destination alpha, 7 destination colour, 8 inverse destination alpha, 9 inverse
// destination colour. Write mask: 1 red, 2 green, 4 blue, 8 alpha.
struct Quarn_AlphaEintrag
{
    bool an = false;
    int op = 0;
    int quelle = 1;
    int ziel = 0;
    int alphaOp = 0;
    int alphaQuelle = 1;
    int alphaZiel = 0;
    unsigned maske = 15;
};

struct Quarn_AlphaZustandBeschreibung
{
    // Every entry off, add, one, zero, add, one, zero, all channels written.
    Quarn_AlphaZustandBeschreibung() = default;

    // Back to the defaults, then entry 0 blends: source x one (op) destination x zielFaktor, for colour
    // and alpha alike. (0, 4) is premultiplied-alpha blending, (0, 1) additive.
    void SetzeMischung(int operation, int zielFaktor);

    int flag = 0;
    // The device applies entry 0; the others are kept.
    Quarn_AlphaEintrag eintrag[8];
};

class Quarn_AlphaZustand : public Quarn_BasisObjekt
{
public:
    Quarn_AlphaZustand(Quarn_ZeichenKontext& kontext, const Quarn_AlphaZustandBeschreibung& beschreibung);

    bool BelegtVideoRAM() const override { return false; }
    void Freigeben() override {}
    void NachReset() override {}
    void Rauswerfen() override {}

    static GeraetMischFaktor Faktor(int wert);
    static GeraetMischOp Operation(int wert);

    const Quarn_AlphaZustandBeschreibung beschreibung;
    bool mischen = false;
    GeraetMischOp op = GeraetMischOp::Addiere;
    GeraetMischFaktor quelle = GeraetMischFaktor::Eins;
    GeraetMischFaktor ziel = GeraetMischFaktor::Null;
    bool alphaSeparat = false;
    GeraetMischOp alphaOp = GeraetMischOp::Addiere;
    GeraetMischFaktor alphaQuelle = GeraetMischFaktor::Eins;
    GeraetMischFaktor alphaZiel = GeraetMischFaktor::Null;
    uint32_t maske = 15;
};
