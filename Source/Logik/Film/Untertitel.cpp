// Untertitel.cpp -- spoken lines and tutorial panels: fixed elements with fixed fades.
#include "Film/Untertitel.h"

#include <algorithm>
#include <cctype>

#include "Film/FilmBasis.h"
#include "Film/FilmModul.h"
#include "Film/FilmSkriptBefehle.h"
#include "Film/FilmSkriptKontext.h"
#include "Grafik/Quarn_Screen3D.h"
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

// The screen's width in pixels, at least 1.
float Bildbreite() { return float(std::max(gScreen.modus.breite, 1)); }

bool ImFilm() { return FilmSkriptKontext::modul && FilmSkriptKontext::film; }
}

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
    const float w = Bildbreite();
    const float s = std::min(960.0f / w, 0.7f);
    // The shown time between the two fades; a line shorter than its fades has none.
    const float mitte = std::max(dauer - 1.0f, 0.0f);
    NeuesBild("untitel", "", "film_texthintergrund.png");
    // The text element translates its key itself; a translated line handed on would be looked up a second time.
    NeuerText("untitext", "untitel", text);
    SetVektor("untitel.pos", TVektor(0.0f, 0.8f, 0.0f));
    SetVektor("untitel.gr", TVektor(s, 0.2f, 1.0f));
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
    const float bildHoehe =
        FilmRaumZuPixel(TVektor(0.0f, 1.0f, 0.0f), w, hoehe).y - FilmRaumZuPixel(TVektor(0.0f, -1.0f, 0.0f), w, hoehe).y;
    const float y = bildHoehe > 230.0f ? std::min(0.8f, 1.0f - 230.0f / bildHoehe) : 0.0f;
    NeuesBild("unsprecher", "", "sprecher_" + sprecher + ".png");
    SetVektor("unsprecher.pos", TVektor(-s - 0.55f * p, y, 0.0f));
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
    SetVektor("tuttitel.pos", TVektor(0.0f, -0.7f, 0.0f));
    SetVektor("tuttitel.gr", TVektor(0.7f, 0.2f, 1.0f));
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
