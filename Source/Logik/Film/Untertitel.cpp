// Untertitel.cpp -- spoken lines and tutorial panels: fixed elements with fixed fades.
#include "Film/Untertitel.h"

#include <algorithm>
#include <cctype>

#include "Film/FilmBasis.h"
#include "Film/FilmBild.h"
#include "Film/FilmModul.h"
#include "Film/FilmSkriptBefehle.h"
#include "Film/FilmSkriptKontext.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Profil/ProfilOptionen.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
const TAlphaFarbe kWeissUnsichtbar(1.0f, 1.0f, 1.0f, 0.0f);
const TAlphaFarbe kWeiss(1.0f, 1.0f, 1.0f, 1.0f);

void Entferne(FilmModul& modul)
{
    static const std::vector<std::string> namen = [] {
        std::vector<std::string> n{"unbla"};
        for (char c = 'A'; c <= 'J'; ++c)
            n.push_back(std::string("bla") + c);
        n.insert(n.end(), {"untitel", "untitext", "unsprecher"});
        return n;
    }();
    for (const std::string& name : namen)
    {
        FilmBasis* element = modul.FindeElement(name);
        if (element && element != &modul)
            modul.VernichteElement(element);
    }
}

// The screen's width and height in pixels, at least 1.
float Bildbreite() { return float(std::max(gScreen.modus.breite, 1)); }
float Bildhoehe() { return float(std::max(gScreen.modus.hoehe, 1)); }

bool ImFilm() { return FilmSkriptKontext::modul && FilmSkriptKontext::film; }

// Room kept between a panel and the HUD, and the screen's edge, in pixels.
constexpr float Abstand = 8.0f;
// The share of a panel's height inside its rim, where its text stands.
constexpr float TafelInnen = 0.82f;

// The height of the panel element's picture for its width in pixels (its picture keeps its aspect); without a
// picture, `sonst`.
float TafelHoehe(const std::string& name, float breite, float sonst)
{
    const auto* tafel = dynamic_cast<const FilmBild*>(FilmSkriptKontext::modul->FindeElement(name));
    const Quarn_ZeichenAtlas* atlas = tafel ? tafel->GetAtlas() : nullptr;
    if (!atlas || atlas->GetGrafikBreite(0) == 0)
        return sonst;
    return breite * float(atlas->GetGrafikHoehe(0)) / float(atlas->GetGrafikBreite(0));
}

bool Ueberdeckt(const BildBereich& a, const BildBereich& b)
{
    return a.links < b.rechts + Abstand && b.links < a.rechts + Abstand && a.oben < b.unten + Abstand &&
           b.oben < a.unten + Abstand;
}

std::vector<BildBereich> Hud(float w, float h)
{
    return gHudBereiche ? gHudBereiche(w, h) : std::vector<BildBereich>{};
}

// The film y (-1 .. 1 across the 16:9 band the film draws in) of a pixel row.
float FilmY(float pixelY, float w, float h)
{
    const float band = 0.5625f * w;
    return (pixelY - (h - band) * 0.5f) / (0.5f * band) - 1.0f;
}
}

std::function<std::vector<BildBereich>(float breite, float hoehe)> gHudBereiche;

void EntferneUntertitel()
{
    if (aktuelleWelt)
        Entferne(aktuelleWelt->filmModul);
    if (gFilmModul)
        Entferne(*gFilmModul);
}

void ZeigeUntertitel(const std::string& sprecher, const std::string& text, float start, float dauer)
{
    using namespace FilmSkript;
    const float w = Bildbreite(), h = Bildhoehe();
    // The shown time between the two fades; a line shorter than its fades has none.
    const float mitte = std::max(dauer - 1.0f, 0.0f);
    NeuesBild("untitel", "", "film_texthintergrund.png");
    // The text element translates its key itself; a translated line handed on would be looked up a second time.
    NeuerText("untitext", "untitel", text);
    // Near the picture's lower edge and as wide as it fits there: what of the HUD reaches in from beside the panel
    // (the health ring's panel) takes that end off, what lies below its middle (the weapon bar) lifts it.
    const float breite = std::min(960.0f, 0.7f * w);
    const float unten =
        FilmRaumZuPixel(TVektor(0.0f, 0.8f, 0.0f), w, h).y + 0.5f * TafelHoehe("untitel", breite, 0.2f * h);
    BildBereich tafel{0.5f * (w - breite), 0.0f, 0.5f * (w + breite), std::min(unten, h)};
    const auto Hoehe = [&] { return TafelHoehe("untitel", tafel.rechts - tafel.links, 0.2f * h); };
    tafel.oben = tafel.unten - Hoehe();
    const std::vector<BildBereich> hud = Hud(w, h);
    for (const BildBereich& b : hud)
        if (b.oben > 0.5f * h && Ueberdeckt(tafel, b))
        {
            if (b.links > 0.5f * w && b.rechts >= tafel.rechts)
                tafel.rechts = std::max(b.links - Abstand, 0.75f * tafel.rechts + 0.25f * tafel.links);
            else if (b.rechts < 0.5f * w && b.links <= tafel.links)
                tafel.links = std::min(b.rechts + Abstand, 0.75f * tafel.links + 0.25f * tafel.rechts);
            tafel.oben = tafel.unten - Hoehe();
        }
    for (const BildBereich& b : hud)
        if (b.oben > 0.5f * h && Ueberdeckt(tafel, b))
        {
            tafel.unten = std::min(tafel.unten, b.oben - Abstand);
            tafel.oben = tafel.unten - Hoehe();
        }
    // In film units, where the picture is 2 wide: the panel's half width and its left edge.
    const float s = (tafel.rechts - tafel.links) / w, linkeKante = 2.0f * tafel.links / w - 1.0f;
    SetVektor("untitel.pos", TVektor(linkeKante + s, FilmY(0.5f * (tafel.oben + tafel.unten), w, h), 0.0f));
    // Its children's height: the panel's inside, where the text stays clear of the rim.
    SetVektor("untitel.gr", TVektor(s, TafelHoehe("untitel", s * w, 0.2f * h / TafelInnen) * TafelInnen / h, 1.0f));
    // The text keeps inside the panel's rounded rim and clear of the portrait, which reaches 0.45 p over the
    // panel's left edge: a line as wide as the whole panel lost its first letters beneath it. Margins are
    // fractions of the panel's half width.
    const float rechts = 0.08f, links = sprecher.empty() ? rechts : rechts + 0.45f * (230.0f / w) / s;
    SetVektor("untitext.pos", TVektor((links - rechts) / 2.0f, 0.0f, 0.0f));
    SetVektor("untitext.gr", TVektor(1.0f - (links + rechts) / 2.0f, 1.0f, 1.0f));
    AnimiereFarbe("untitel.farbe", start, Kurve_Linear, kWeissUnsichtbar, kWeissUnsichtbar);
    AnimiereFarbeWeiter("untitel.farbe", 0.5f, Kurve_Linear, kWeiss);
    AnimiereFarbeWeiter("untitel.farbe", mitte, Kurve_Linear, kWeiss);
    AnimiereFarbeWeiter("untitel.farbe", 0.5f, Kurve_Linear, kWeissUnsichtbar);
    AnimiereFarbe("untitext.farbe", start, Kurve_Linear, kWeissUnsichtbar, TAlphaFarbe(0.1f, 0.1f, 0.1f, 0.0f));
    AnimiereFarbeWeiter("untitext.farbe", 0.5f, Kurve_Linear, kWeiss);
    AnimiereFarbeWeiter("untitext.farbe", mitte, Kurve_Linear, kWeiss);
    AnimiereFarbeWeiter("untitext.farbe", 0.5f, Kurve_Linear, kWeissUnsichtbar);
    if (sprecher.empty())
        return;
    const float p = 230.0f / w;
    // The portrait is square, 230 pixels high: at the panel's height (0.8) its lower 43 pixels fell off a
    // 720-pixel picture. It is lifted until it ends at the picture's lower edge.
    const float hoehe = float(std::max(gScreen.modus.hoehe, 1));
    const float bildHoehe = FilmRaumZuPixel(TVektor(0.0f, 1.0f, 0.0f), w, hoehe).y -
                            FilmRaumZuPixel(TVektor(0.0f, -1.0f, 0.0f), w, hoehe).y;
    const float y = bildHoehe > 230.0f ? std::min(0.8f, 1.0f - 230.0f / bildHoehe) : 0.0f;
    NeuesBild("unsprecher", "", "sprecher_" + sprecher + ".png");
    SetVektor("unsprecher.pos", TVektor(linkeKante - 0.55f * p, y, 0.0f));
    SetVektor("unsprecher.gr", TVektor(p, p, 1.0f));
    SetFarbe("unsprecher.farbe", kWeissUnsichtbar);
    AnimiereFloat("unsprecher.farbe.a", start, Kurve_Linear, 0.0f, 0.0f);
    AnimiereFloatWeiter("unsprecher.farbe.a", 0.5f, Kurve_Linear, 1.0f);
    AnimiereFloatWeiter("unsprecher.farbe.a", mitte, Kurve_Linear, 1.0f);
    AnimiereFloatWeiter("unsprecher.farbe.a", 0.5f, Kurve_Linear, 0.0f);
}

namespace FilmSkript
{
void NeueSprache(float start, float dauer, const std::string& sprecher, const std::string&, const std::string& text)
{
    if (!ImFilm())
        return;
    EntferneUntertitel();
    Warte(start + dauer);
    // The recording is found through the text's key.
    if (text.compare(0, 4, "TXT_") == 0)
    {
        std::string schluessel = text.substr(4);
        std::transform(schluessel.begin(), schluessel.end(), schluessel.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        NeuerSound("unbla", "", "Sprache/" + schluessel + ".ogg", start, false);
    }
    if (GetKonfigFloat(KonfigUntertitel) > 0.0f)
        ZeigeUntertitel(sprecher, text, start, dauer);
}

void NeuesTutorial(float dauer, const std::string& text, const std::string& bildDatei)
{
    if (!ImFilm() || !(GetKonfigFloat(KonfigTutorial) > 0.0f))
        return;
    NeuesBild("tuttitel", "", "film_texthintergrund.png");
    // Near the picture's upper edge, moved beside what of the HUD stands there (the score and money at the top
    // left), narrower where the screen leaves no room for its width, and below it where that does not help.
    const float w = Bildbreite(), h = Bildhoehe();
    const float breite = 0.7f * w, tafelHoehe = TafelHoehe("tuttitel", breite, 0.2f * h);
    const float mitteY = FilmRaumZuPixel(TVektor(0.0f, -0.7f, 0.0f), w, h).y;
    BildBereich tafel{0.5f * (w - breite), mitteY - 0.5f * tafelHoehe, 0.5f * (w + breite), mitteY + 0.5f * tafelHoehe};
    for (const BildBereich& b : Hud(w, h))
    {
        if (b.unten >= 0.5f * h || !Ueberdeckt(tafel, b))
            continue;
        if (b.rechts <= 0.5f * w)
        {
            tafel.links = b.rechts + Abstand;
            tafel.rechts = std::min(tafel.links + breite, w - Abstand);
        }
        else if (b.links >= 0.5f * w)
        {
            tafel.rechts = b.links - Abstand;
            tafel.links = std::max(tafel.rechts - breite, Abstand);
        }
    }
    const float schmal = std::max(tafel.rechts - tafel.links, 0.0f),
                schmalHoehe = TafelHoehe("tuttitel", schmal, tafelHoehe);
    tafel.unten = tafel.oben + schmalHoehe;
    for (const BildBereich& b : Hud(w, h))
        if (b.unten < 0.5f * h && Ueberdeckt(tafel, b))
        {
            tafel.oben = std::max(tafel.oben, b.unten + Abstand);
            tafel.unten = tafel.oben + schmalHoehe;
        }
    SetVektor("tuttitel.pos",
              TVektor((tafel.links + tafel.rechts) / w - 1.0f, FilmY(0.5f * (tafel.oben + tafel.unten), w, h), 0.0f));
    // Its children's height: the panel's inside, where the text stays clear of the rim.
    SetVektor("tuttitel.gr",
              TVektor(schmal / w, TafelHoehe("tuttitel", schmal, 0.2f * h / TafelInnen) * TafelInnen / h, 1.0f));
    SetFarbe("tuttitel.farbe", kWeissUnsichtbar);
    NeuesBild("tutbild", "tuttitel", bildDatei);
    SetVektor("tutbild.pos", TVektor(-0.8f, 0.0f, 0.0f));
    SetVektor("tutbild.gr", TVektor(0.12f, 0.12f, 1.0f));
    SetFarbe("tutbild.farbe", kWeissUnsichtbar);
    NeuerText("tuttext", "tuttitel", text);
    SetVektor("tuttext.pos", TVektor(0.1f, 0.0f, 0.0f));
    SetVektor("tuttext.gr", TVektor(0.75f, 1.0f, 1.0f));
    SetFarbe("tuttext.farbe", kWeissUnsichtbar);
    const float mitte = std::max(dauer - 1.0f, 0.0f);
    for (const char* pfad : {"tuttitel.farbe.a", "tutbild.farbe.a", "tuttext.farbe.a"})
    {
        AnimiereFloatWeiter(pfad, 0.5f, Kurve_Linear, 1.0f);
        AnimiereFloatWeiter(pfad, mitte, Kurve_Linear, 1.0f);
        AnimiereFloatWeiter(pfad, 0.5f, Kurve_Linear, 0.0f);
    }
}
}
}
