// SpielDienste.cpp -- the real services behind the game modes and the HUD: sounds and the film modules.
#include "Modi/SpielDienste.h"

#include "Film/FilmModul.h"
#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace Spiel
{
namespace
{
// The logic's global module once the logic has started; before that (tests of a mode without the logic's
// start-up) a module of our own on the game clock, so that the save games' 'FMDL' segment keeps its place.
Logik::FilmModul& GlobaleFilme()
{
    if (Logik::gFilmModul)
        return *Logik::gFilmModul;
    static Logik::FilmModul ersatz(gSpielZeit);
    return ersatz;
}

SpielDienste Standard()
{
    SpielDienste d;
    d.spieleSlot = [](int slot, float lautstaerke) {
        if (Logik::audioBereit)
            Logik::gSoundUntermalung.SpieleAb(slot, lautstaerke, false);
    };
    d.spieleSound = [](const std::string& datei, int gruppe, float lautstaerke) {
        if (Logik::audioBereit)
            Logik::gSoundUntermalung.SpieleSound(datei, Logik::SoundUntermalung::SoundTyp(gruppe), lautstaerke, false);
    };
    d.filmLaeuft = [] { return GlobaleFilme().LaeuftFilm(); };
    d.filmWartetAufKlick = [] { return GlobaleFilme().HatKlickFilm(); };
    d.filmZeiger = [](float x, float y) { GlobaleFilme().SetAuswahlCursor(x, y); };
    d.filmKlick = [](int taste) { GlobaleFilme().SendeKlick(taste); };
    d.bewegeFilme = [](bool klicksErlaubt) { GlobaleFilme().Bewege(klicksErlaubt); };
    d.zeichneFilme = [] { GlobaleFilme().ZeichneAlles(); };
    d.setzeFilmeZurueck = [] { GlobaleFilme().Zuruecksetzen(); };
    d.speichereFilme = [](TSpeicher& speicher) { GlobaleFilme().SpeichereZustand(speicher); };
    d.ladeFilme = [](TSpeicher& speicher, const Logik::FilmVerwaltung& filme) {
        GlobaleFilme().LadeZustand(speicher, filme);
    };
    d.zeichneWeltFilme = [](Logik::Welt& welt) { welt.filmModul.ZeichneAlles(); };
    return d;
}
}

SpielDienste& Spieldienste()
{
    static SpielDienste dienste = Standard();
    return dienste;
}
}
