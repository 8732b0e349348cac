// WaffenAusbauDialog.cpp -- the weapon upgrade dialog: its columns, the composed icons and large pictures, the
// texts and the upgrade itself.
#include "Menus/WaffenAusbauDialog.h"

#include "Bild/TBereich.h"
#include "GuiLayout.h"
#include "Logik.h"
#include "Modi/SpielDienste.h"
#include "Objekte/SpielerObjekt.h"
#include "Skript/SkriptHelfer.h"
#include "TextFormat.h"
#include "Waffen/BasisWaffe.h"

namespace Spiel
{
namespace
{
// Shows the weapons with their upgrade levels and sells the next level. The page has three
// columns: icon buttons, the large picture with cost and money, and the level texts with the
// upgrade button. WaehleWaffe is the hub: the constructor, the icon clicks and a finished upgrade
// call it to set gewaehlt and refresh texts and picture. Levels and money are read from the script
// helper each time, so the dialog keeps no copy that could go stale. Ausbauen buys through Kaufe,
// then redraws the large picture and the icon.
constexpr float Breite = 991.0f, Hoehe = 503.0f;
// The large picture's suffix by weapon and level; column 5 is the golden pistol.
constexpr const char* Endungen[WaffenAusbauDialog::AnzahlWaffen][6] = {{"", "a", "a", "c", "c", "gold"},
                                                                       {"", "", "b", "b", "b", "b"},
                                                                       {"", "", "b", "d", "d", "d"},
                                                                       {"", "", "", "c", "c", "c"},
                                                                       {"", "", "b", "c", "c", "c"},
                                                                       {"", "", "b", "c", "c", "c"},
                                                                       {"", "", "b", "b", "b", "b"}};
// Every golden-gun part found.
constexpr uint32_t AlleGoldTeile = 8;

// Also builds the horizontal page that holds the three columns; richtung decides which way the
// children run.
Gui::Seite* Spalte(int richtung, float ausrichtungX, const TVektor& dehnung)
{
    auto* s = new Gui::Seite();
    s->SetLayout(new Gui::Layout{richtung, ausrichtungX, 0.5f});
    s->dehnung = dehnung;
    s->thema.Set<float>("elmAbstand.x", 10.0f);
    return s;
}

// A width of 0 sets no size at all; any other width comes with a height of 30.
Gui::Text* Beschriftung(const std::string& text, int flags, float breite = 0.0f)
{
    auto* t = new Gui::Text(text, flags);
    if (breite > 0.0f)
        t->SetGroesse(TVektor(breite, 30.0f, 0.0f), false);
    t->thema.Set<float>("richt_horiz", 0.0f);
    return t;
}

// The stored level is passed on uncapped, so callers clamp it to MaxStufe or compare it before
// they use it as an index.
unsigned Stufe(unsigned waffe) { return Logik::SkriptHelfer::GetWaffenstufe(waffe); }

// Marks of a level row from the right: the m-th at x = rechts - m mw, all at y. Pictures load as 32-bit ARGB,
// which blending needs.
void SetzeMarken(Quarn_Bild& bild, const Quarn_Bild& marke, unsigned n, int rechts, int y)
{
    // Without pixels or in another format the picture simply stays without marks.
    if (!marke.pixel || !bild.pixel || marke.format != PXFMT_A8R8G8B8 || bild.format != PXFMT_A8R8G8B8)
        return;
    TBereich ziel, quelle;
    bild.LockBereich(ziel);
    marke.LockBereich(quelle);
    // Counting from 1 puts the first mark wholly to the left of rechts: with rechts 100 and a mark
    // 12 wide, three marks start at 88, 76 and 64.
    for (unsigned m = 1; m <= n; ++m)
        ziel.MischeEin(rechts - int(m * marke.breite), y, quelle);
}

int Goldteile()
{
    int n = 0;
    // Each pass clears the lowest set bit, so the loop runs once per part: 11 becomes 10, then 8,
    // then 0, which makes 3.
    for (uint32_t b = Logik::SkriptHelfer::GetPistoleGolden(); b; b &= b - 1)
        ++n;
    return n;
}
}

// Several levels can share one picture, and k above 5 uses column 5. Weapon 2 at k = 3 gives
// "waff_gross2d.png", weapon 0 at k = 5 "waff_gross0gold.png"; an unknown weapon gives an empty
// name.
std::string WaffenAusbauDialog::GrossBildDatei(unsigned waffe, unsigned k)
{
    if (waffe >= AnzahlWaffen)
        return {};
    return "waff_gross" + std::to_string(waffe) + Endungen[waffe][std::min(k, 5u)] + ".png";
}

WaffenAusbauDialog::WaffenAusbauDialog(Logik::SpielerObjekt* spielerObjekt) : spielerObjekt(spielerObjekt)
{
    SetzeFesteGroesse(Breite, Hoehe);
    // The texts lie in one flat array, MaxStufe + 1 per weapon, and ZeigeTexte uses the same index
    // formula. The keys count from 1: w = 0 and j = 2 load TXT_SPIEL_WAFFE1_STUFE3.
    for (unsigned w = 0; w < AnzahlWaffen; ++w)
        for (unsigned j = 0; j <= MaxStufe; ++j)
            stufenTexte[w * (MaxStufe + 1) + j] = Text(FormatiereText("TXT_SPIEL_WAFFE%1%_STUFE%2%", w + 1, j + 1));

    auto* hintergrund = new Gui::Bild(Logik::gDatenVerzeichnis + "waff_hintergrund.png");
    hintergrund->SetPosition(TVektor(), false);
    hintergrund->SetGroesse(TVektor(Breite, Hoehe, 0.0f), false);
    AddKind(hintergrund);
    Gui::Seite* haupt = Spalte(Gui::Layout::HORIZONTAL, 0.5f, TVektor(1.0f, 1.0f, 0.0f));
    haupt->SetPosition(TVektor(), false);
    haupt->SetGroesse(TVektor(Breite, Hoehe, 0.0f), false);
    AddKind(haupt);

    Gui::Seite* links = Spalte(Gui::Layout::VERTIKAL, 0.5f, TVektor(1.0f, 1.0f, 0.0f));
    haupt->AddKind(links);
    // Takes the place of the weapon list when there is no player object, which leaves every icon
    // button disabled.
    const std::vector<Logik::BasisWaffe*> keine;
    const auto& waffen = spielerObjekt ? spielerObjekt->GetWaffen() : keine;
    for (unsigned i = 0; i < AnzahlWaffen; ++i)
    {
        auto* knopf = new Gui::Button("");
        knopf->SetGroesse(TVektor(float(SymbolBreite), float(SymbolHoehe), 0.0f), false);
        knopf->klickSignal.connect([this, i] { WaehleWaffe(i); });
        // The list may be shorter than the button column or hold null entries, so both are checked
        // before Vorhanden is read.
        knopf->SetAktiv(i < waffen.size() && waffen[i] && waffen[i]->Vorhanden);
        links->AddKind(knopf);
        waffenKnoepfe[i] = knopf;
    }
    links->AddKind(NeuerAbstand(0.0f, 0.3f, true));
    // Comes after the loop because ErzeugeSymbol puts each icon on a button that must already
    // exist.
    LadeBilder();

    Gui::Seite* mitte = Spalte(Gui::Layout::VERTIKAL, 0.0f, TVektor(0.0f, 1.0f, 0.0f));
    haupt->AddKind(mitte);
    grossBild = new Gui::Bild("");
    grossBild->SetGroesse(TVektor(489.6f, 318.6f, 0.0f), false);
    mitte->AddKind(grossBild);
    // This text and the money text are replaced with real amounts by the WaehleWaffe call at the
    // end.
    kostenText = Beschriftung(Text("TXT_WAFFENAUSBAU_KOSTEN"), Gui::Text::FESTE_HOEHE);
    mitte->AddKind(kostenText);
    geldText = Beschriftung(Text("TXT_WAFFENAUSBAU_GELD"), Gui::Text::FESTE_HOEHE);
    mitte->AddKind(geldText);
    mitte->AddKind(NeuerAbstand(0.0f, 1.0f, true));

    Gui::Seite* rechts = Spalte(Gui::Layout::VERTIKAL, 0.0f, TVektor(1.0f, 1.0f, 0.0f));
    haupt->AddKind(rechts);
    // Runs over the addresses of the two members, so that one body builds title and value for both
    // and stores the new text in the right member.
    for (Gui::Text** wert : {&aktuellText, &naechstText})
    {
        Gui::Text* titel = Beschriftung(Text(wert == &aktuellText ? "TXT_WAFFENAUSBAU_AKTUELLESTUFE"
                                                                  : "TXT_WAFFENAUSBAU_NAECHSTESTUFE"),
                                        Gui::Text::FESTE_HOEHE, 300.0f);
        titel->thema.Set<float>("richt_vert", 1.0f);
        rechts->AddKind(titel);
        // At the page's own text size: at seven tenths of it, a small window's shop wrote the levels it sells at
        // seven pixels.
        *wert = Beschriftung("", 0);
        (*wert)->thema.Set<float>("richt_vert", 0.0f);
        rechts->AddKind(*wert);
    }
    ausbauKnopf = NeuerKnopf("TXT_WAFFENAUSBAU_AUSBAUEN", [this] { Ausbauen(); });
    ausbauKnopf->SetGroesse(TVektor(300.0f, 50.0f, 0.0f), false);
    rechts->AddKind(ausbauKnopf);
    ausbauKnopf->Fokussiere();
    Gui::Button* zu = NeuerKnopf(
        "TXT_MENU_SCHLIESSEN", [this] { Schliesse(); }, Gui::TASTE_ZURUECK);
    zu->SetGroesse(TVektor(300.0f, 50.0f, 0.0f), false);
    rechts->AddKind(zu);

    // No player object, or a current weapon outside the dialog's range, falls back to weapon 0.
    // The selection has to be the last step, since it writes to the texts, the picture and the
    // upgrade button.
    const unsigned akt = spielerObjekt ? spielerObjekt->GetAktWaffe() : 0;
    WaehleWaffe(akt < AnzahlWaffen ? akt : 0);
}

void WaffenAusbauDialog::LadeBilder()
{
    const std::string& daten = Logik::gDatenVerzeichnis;
    // The small mark must be loaded before the loop, which already draws it into the icons.
    markeGross.LadeBildAusDatei(daten + "waff_plusgross.png");
    markeKlein.LadeBildAusDatei(daten + "waff_plusklein.png");
    for (unsigned i = 0; i < AnzahlWaffen; ++i)
    {
        // Only weapon 0 has a golden icon, and it depends on the number of parts found, whereas
        // the large picture asks IstPistoleGolden.
        const std::string datei = i == 0 && Goldteile() >= int(AlleGoldTeile)
                                      ? "waff_bild0gold.png"
                                      : "waff_bild" + std::to_string(i) + ".png";
        if (waffenBilder[i].LadeBildAusDatei(daten + datei))
            ErzeugeSymbol(i);
    }
}

// Composes the icon from scratch out of the stored weapon picture, so it can be repeated after an
// upgrade without old marks remaining.
void WaffenAusbauDialog::ErzeugeSymbol(unsigned i)
{
    Quarn_Bild& symbol = symbole[i];
    symbol = Quarn_Bild(SymbolBreite, SymbolHoehe, PXFMT_A8R8G8B8, 1);
    TBereich ziel, quelle;
    symbol.LockBereich(ziel);
    // Cleared row by row, since pitch may be larger than the 4 bytes per pixel of the visible
    // width; zero in all four channels is fully transparent.
    for (uint32_t y = 0; y < ziel.hoehe; ++y)
        std::fill_n(ziel.pixel + size_t(y) * ziel.pitch, size_t(ziel.breite) * 4, uint8_t(0));
    const Quarn_Bild& bild = waffenBilder[i];
    bild.LockBereich(quelle);
    // A picture larger than the icon is refused by the region write (logged) and the icon keeps only its marks.
    if (quelle.pixel && quelle.breite > 0 && quelle.hoehe > 0)
    {
        // Centres the picture: one that is 20 narrower and 6 lower than the icon lands at x = 10,
        // y = 3.
        const int x = (SymbolBreite - int(quelle.breite)) / 2, y = (SymbolHoehe - int(quelle.hoehe)) / 2;
        quelle.SchreibeInBereich(ziel, 0, 0, int(quelle.breite), int(quelle.hoehe), x, y);
    }
    // The marks end 5 pixels from the right edge and stand 5 above the bottom, hence the mark's
    // height is taken off y.
    SetzeMarken(symbol, markeKlein, std::min(Stufe(i), MaxStufe), SymbolBreite - 5,
                SymbolHoehe - 5 - int(markeKlein.hoehe));
    // The atlas is made only now, so that it contains the marks as well as the picture.
    symbol.LockBereich(ziel);
    Gui::BildQuelle q;
    q.atlas = Gui::BildQuelle::ErzeugeAtlas(ziel);
    // Without an atlas the index is -1 and eigen stays false.
    q.index = q.atlas ? 0 : -1;
    q.eigen = q.atlas != nullptr;
    waffenKnoepfe[i]->SetBild(std::move(q));
}

void WaffenAusbauDialog::WaehleWaffe(unsigned b)
{
    if (b >= AnzahlWaffen)
        return;
    // Must be set before ZeigeTexte, which takes the weapon from it.
    gewaehlt = int(b);
    ZeigeTexte();
    const unsigned n = std::min(Stufe(b), MaxStufe);
    // Gold replaces only the picture's suffix; n still counts the marks, so a golden pistol shows
    // its level too.
    const unsigned k = b == 0 && Logik::SkriptHelfer::IstPistoleGolden() ? 5 : n;
    Quarn_Bild gross;
    // If the file cannot be loaded, the previous large picture and its data stay in place.
    if (gross.LadeBildAusDatei(Logik::gDatenVerzeichnis + GrossBildDatei(b, k)))
    {
        SetzeMarken(gross, markeGross, n, int(gross.breite) - 20, int(gross.hoehe) - int(markeGross.hoehe) - 15);
        TBereich bereich;
        gross.LockBereich(bereich);
        grossBild->SetBild(bereich);
        // The member keeps the marked picture beyond this block, where gross would otherwise be
        // destroyed.
        grossBildDaten = std::move(gross);
    }
    // ZeigeTexte has just decided whether the button is active; when the level cannot be bought,
    // the focus stays where it was.
    if (ausbauKnopf->IstAktiv())
        ausbauKnopf->Fokussiere();
}

void WaffenAusbauDialog::ZeigeTexte()
{
    // Needs a valid selection: -1 would turn into a huge index here.
    const unsigned b = unsigned(gewaehlt);
    const unsigned j = Stufe(b);
    const unsigned geld = Logik::SkriptHelfer::GetGeld();
    aktuellText->text = stufenTexte[b * (MaxStufe + 1) + std::min(j, MaxStufe)];
    if (j >= MaxStufe)
    {
        naechstText->text = Text("TXT_WAFFENAUSBAU_AUSBAUMAX");
        ausbauKnopf->SetAktiv(false);
        kostenText->text = Text("TXT_WAFFENAUSBAU_KOSTENMAX");
    }
    else
    {
        naechstText->text = stufenTexte[b * (MaxStufe + 1) + j + 1];
        // Kosten[j] is the price of the step from level j to j + 1, and having exactly that amount
        // is enough.
        ausbauKnopf->SetAktiv(geld >= Kosten[j]);
        kostenText->text = FormatiereUebersetzt("TXT_WAFFENAUSBAU_KOSTEN", Kosten[j]);
    }
    geldText->text = FormatiereUebersetzt("TXT_WAFFENAUSBAU_GELD", geld);
}

bool WaffenAusbauDialog::Kaufe(unsigned waffe)
{
    if (waffe >= AnzahlWaffen)
        return false;
    const unsigned j = Stufe(waffe);
    const unsigned geld = Logik::SkriptHelfer::GetGeld();
    // The level is tested first, so Kosten is not read past the last step, and the money test
    // keeps the unsigned subtraction below from wrapping.
    if (j >= MaxStufe || geld < Kosten[j])
        return false;
    Logik::SkriptHelfer::SetGeld(geld - Kosten[j]);
    Logik::SkriptHelfer::SetWaffenstufe(waffe, j + 1);
    return true;
}

void WaffenAusbauDialog::Ausbauen()
{
    if (gewaehlt < 0 || gewaehlt >= int(AnzahlWaffen))
        return;
    const unsigned b = unsigned(gewaehlt);
    if (!Kaufe(b))
        return;
    WaehleWaffe(b);
    // WaehleWaffe renews only the texts and the large picture, so the icon needs its own redraw to
    // gain the new mark.
    ErzeugeSymbol(b);
    Spieldienste().spieleSound("waffenausbau.ogg", 0, 1.0f);
}
}
