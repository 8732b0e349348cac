// WaffenAusbauDialog.h -- the story's shop: money spent on four upgrade levels of each of the seven firearms.
#pragma once

#include <array>
#include <string>

#include "Bild/Quarn_Bild.h"
#include "GuiBild.h"
#include "Menus/BasisMenu.h"

namespace Logik
{
class SpielerObjekt;
}

namespace Spiel
{
// Shown over the running level when the level asks for it. Each weapon's button shows an icon made from its
// picture with one mark per level reached; the middle shows the selected weapon large with its marks, the cost
// of the next level and the money. Money and levels are profile values, changed at once by each upgrade.
class WaffenAusbauDialog : public BasisMenu
{
public:
    static constexpr unsigned AnzahlWaffen = 7;
    static constexpr unsigned MaxStufe = 4;
    static constexpr int SymbolBreite = 100, SymbolHoehe = 56;
    static constexpr unsigned Kosten[MaxStufe] = {300, 500, 750, 1000};

    explicit WaffenAusbauDialog(Logik::SpielerObjekt* spielerObjekt);

    void WaehleWaffe(unsigned index);
    void Ausbauen();
    // The next level of a weapon, paid from the money: false (and nothing changed) when the weapon is at its top
    // level or the money does not reach.
    static bool Kaufe(unsigned waffe);
    void Schliesse() { Schliessen(); }

    // The large picture's file of a weapon at a level (5: the golden pistol).
    static std::string GrossBildDatei(unsigned waffe, unsigned k);

    Logik::SpielerObjekt* spielerObjekt;
    int gewaehlt = -1;
    std::array<std::string, AnzahlWaffen*(MaxStufe + 1)> stufenTexte;
    std::array<Gui::Button*, AnzahlWaffen> waffenKnoepfe{};
    std::array<Quarn_Bild, AnzahlWaffen> waffenBilder;
    // The icons as composed, kept for their buttons' atlases to be made again.
    std::array<Quarn_Bild, AnzahlWaffen> symbole;
    // The large picture as shown last.
    Quarn_Bild grossBildDaten;
    Quarn_Bild markeGross, markeKlein;
    Gui::Text *aktuellText = nullptr, *naechstText = nullptr, *geldText = nullptr, *kostenText = nullptr;
    Gui::Bild* grossBild = nullptr;
    Gui::Button* ausbauKnopf = nullptr;

private:
    void LadeBilder();
    void ErzeugeSymbol(unsigned index);
    void ZeigeTexte();
};
}
