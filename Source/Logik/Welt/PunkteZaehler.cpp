// PunkteZaehler.cpp -- score combos and their timing, the combo achievements, and the segment 'PUZA'.
#include "Welt/PunkteZaehler.h"

#include <algorithm>
#include <cmath>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Profil/Errungenschaft.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
// Keeps a player's score, where each addition is weighted by a combo multiplier that kills raise
// and time takes away. AddPunkte books points and, for a kill, lengthens the combo and moves its
// end; SetZeit supplies the clock that AddPunkte stamps with and closes a combo that has run out.
// Lade and Speichere carry the same state through a segment and must agree on the order of its
// fields.
std::function<TEigenschaften*(Welt&)> gFilmVariablen;

namespace
{
constexpr uint32_t PUZA = SegmentKennung("PUZA"), TARR = SegmentKennung("TARR");

// Scores wrap like the unsigned numbers they are saved as instead of overflowing.
int32_t Plus(int32_t a, int64_t b) { return int32_t(uint32_t(a) + uint32_t(uint64_t(b))); }
}

void PunkteZaehler::AddPunkte(int32_t p, bool abschuss)
{
    // The stamp is the time of the last SetZeit, so that has to run before the additions of a
    // frame.
    letzteAenderung = jetzt;
    if (anzahlLetzte == MaxLetzte)
    {
        // The list is full, so the oldest entry drops out at the front and the new one still goes
        // to the end.
        std::copy(letztePunkte.begin() + 1, letztePunkte.end(), letztePunkte.begin());
        --anzahlLetzte;
    }
    letztePunkte[anzahlLetzte++] = p;
    // Taken before the kill raises the multiplier: the second kill of a combo still counts once,
    // the third twice.
    const int64_t m = multiplikator;
    punkte = Plus(punkte, int64_t(p) * m);
    if (abschuss)
    {
        kombiAnzahl = Plus(kombiAnzahl, 1);
        abschuesse = Plus(abschuesse, 1);
        serie += 1.0f;
        // 1 for the first kill of a combo, then 2, 2, 3, 3, 4 ... A count from a broken save never goes below 1.
        const int64_t n3 = std::max<int64_t>(3 * int64_t(kombiAnzahl) - 2, 1);
        // Kill 4 gives 3 * 4 - 2 = 10, whose root is cut to 3; the multiplier first reaches 10 at
        // kill 34 and 20 at kill 134.
        multiplikator = int32_t(std::sqrt(double(n3)));
        // The time left shrinks as the multiplier grows: 15 / 6 = 2.5 times gZeitFrequenz at 1,
        // but only 1 time at 10.
        kombiEnde = jetzt + TZeit(int64_t(15.0 / double(multiplikator + 5) * double(gZeitFrequenz)));
        if (serie == 50.0f)
            GibErrungenschaft("skill01");
        if (multiplikator == 10)
            GibErrungenschaft("skill14_1");
        if (multiplikator == 20)
            GibErrungenschaft("skill14_2");
        if (aktuelleWelt && gFilmVariablen)
            if (TEigenschaften* variablen = gFilmVariablen(*aktuelleWelt))
            {
                const unsigned bisher = variablen->Get<unsigned int>("lvl.maxkombo", 0u);
                variablen->Set<unsigned int>("lvl.maxkombo", std::max(bisher, unsigned(multiplikator)));
            }
    }
    // Tested after the kill was counted, so the points that open a combo belong to it, while
    // points outside a combo do not.
    if (kombiAnzahl != 0)
        kombiWert = Plus(kombiWert, int64_t(p) * m);
}

void PunkteZaehler::SetZeit(TZeit neu)
{
    jetzt = neu;
    // The combo is over at kombiEnde itself, not only after it. Its points are already in punkte,
    // so nothing is paid out here.
    if (kombiWert != 0 && !(jetzt < kombiEnde))
    {
        multiplikator = 1;
        kombiAnzahl = 0;
        kombiWert = 0;
        anzahlLetzte = 0;
    }
}

void PunkteZaehler::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(PUZA, Version);
    // Read into a copy, so an exception midway leaves this counter as it was. Fields an older
    // version lacks keep their present values.
    PunkteZaehler neu = *this;
    leser >> neu.punkte >> neu.abschuesse >> neu.letzteAenderung >> neu.kombiEnde >> neu.kombiWert >> neu.kombiAnzahl >>
        neu.multiplikator;
    speicher.LiesMarkierung(TARR);
    const uint64_t anzahl = speicher.LiesUInt64();
    // Four bytes per entry; a count above 32 bits is checked as it stands, because multiplying it
    // could wrap to a small number.
    speicher.PruefeRest(anzahl > 0xFFFFFFFFull ? anzahl : anzahl * 4);
    neu.anzahlLetzte = 0;
    for (uint64_t i = 0; i < anzahl; ++i)
    {
        const int32_t wert = int32_t(speicher.LiesUInt());
        // Entries beyond the third are read but dropped, so that the fields behind the list are
        // still found.
        if (i < MaxLetzte)
            neu.letztePunkte[neu.anzahlLetzte++] = wert;
    }
    leser >> neu.jetzt;
    if (version >= 257)
        leser >> neu.serie;
    if (version >= 258)
        leser >> neu.letzterSchaden;
    leser.Ende();
    *this = neu;
}

void PunkteZaehler::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, PUZA, Version);
    schreiber << punkte << abschuesse << letzteAenderung << kombiEnde << kombiWert << kombiAnzahl << multiplikator;
    speicher.SchreibeUInt(TARR);
    // The count is written from the clamped value, so it matches the entries that follow.
    const uint32_t n = std::min(anzahlLetzte, MaxLetzte);
    speicher.SchreibeUInt64(n);
    for (uint32_t i = 0; i < n; ++i)
        speicher.SchreibeUInt(uint32_t(letztePunkte[i]));
    schreiber << jetzt << serie << letzterSchaden;
    schreiber.Ende();
}
}
