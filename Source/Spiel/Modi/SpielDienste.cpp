// SpielDienste.cpp -- the real services behind the game modes and the HUD.
#include "Modi/SpielDienste.h"

#include "Film/FilmModul.h"
#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
namespace
{
// Stands in for the global film module until the cutscenes bring theirs: it keeps the save games' 'FMDL'
// segment in its place. Its films, cursor, clicks and drawing join with the cutscene module.
Logik::FilmModul& GlobaleFilme()
{
    static Logik::FilmModul modul(gSpielZeit);
    return modul;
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
    d.filmWartetAufKlick = [] { return false; };
    d.filmZeiger = [](float, float) {};
    d.filmKlick = [](int) {};
    d.bewegeFilme = [](bool klicksErlaubt) { GlobaleFilme().Bewege(klicksErlaubt); };
    d.zeichneFilme = [] {};
    d.setzeFilmeZurueck = [] {};
    d.speichereFilme = [](TSpeicher& speicher) { GlobaleFilme().SpeichereZustand(speicher); };
    d.ladeFilme = [](TSpeicher& speicher, const Logik::FilmVerwaltung& filme) {
        GlobaleFilme().LadeZustand(speicher, filme);
    };
    d.zeichneWeltFilme = [](Logik::Welt&) {};
    return d;
}
}

SpielDienste& Spieldienste()
{
    static SpielDienste dienste = Standard();
    return dienste;
}
}
