// FilmModul.cpp -- running films, the element tree and the animations of a film module, and its update.
#include "Film/FilmModul.h"

#include <algorithm>

#include "Film/FilmDef.h"
#include "Film/FilmVerwaltung.h"
#include "Kern/Quarn_Zeit.h"

namespace Logik
{
FilmModul* gFilmModul = nullptr;

FilmModul::FilmModul(Quarn_Zeit& uhr) : FilmBasis("modul", nullptr), uhr(uhr) { SetzeModul(this); }

FilmModul::~FilmModul()
{
    VernichteKinder(true);
    // The records' element lists are empty now: every element took itself out of them.
    filme.clear();
    anims.clear();
}

bool FilmModul::IstGlobal() const { return this == gFilmModul; }

LaufenderFilm* FilmModul::StarteFilm(const FilmDef& film, uint32_t startSchritt)
{
    filme.push_back(std::make_unique<LaufenderFilm>(*this, film, startSchritt));
    LaufenderFilm* neu = filme.back().get();
    // Its start step runs in this call.
    neu->Bewege();
    for (size_t i = 0; i < anims.size(); ++i)
        anims[i]->Bewege(uhr.jetzt, variablen);
    return neu;
}

void FilmModul::SendeSignal(const std::string& signal)
{
    for (size_t i = 0; i < filme.size(); ++i)
        filme[i]->SendeSignal(signal);
}

void FilmModul::SendeKlick(int knopf)
{
    const char drittel = auswahlX < -0.33f ? 'l' : (auswahlX > 0.33f ? 'r' : 'm');
    for (size_t i = 0; i < filme.size();)
    {
        LaufenderFilm* film = filme[i].get();
        if (!film->film->klick)
        {
            BeendeFilm(film);
            continue;
        }
        if (knopf == 0 || knopf == 1)
        {
            film->SendeSignal(knopf == 0 ? "lm" : "rm");
            film->SendeSignal(std::string(knopf == 0 ? "el" : "er") + drittel);
        }
        ++i;
    }
}

void FilmModul::VernichteKinder(bool mitAnims)
{
    // The last child first; each destructor takes its child out of the list.
    while (!kinder.empty())
    {
        FilmBasis* kind = kinder.back();
        if (mitAnims)
            VernichteElement(kind);
        else
            delete kind;
        if (!kinder.empty() && kinder.back() == kind)
            kinder.pop_back();
    }
}

void FilmModul::BeendeFilm(LaufenderFilm* film)
{
    // Each destructor takes its element out of the list.
    while (!film->elemente.empty())
    {
        FilmBasis* element = film->elemente.front();
        delete element;
        if (!film->elemente.empty() && film->elemente.front() == element)
            film->elemente.erase(film->elemente.begin());
    }
    const auto it =
        std::find_if(filme.begin(), filme.end(), [film](const auto& eintrag) { return eintrag.get() == film; });
    if (it != filme.end())
        filme.erase(it);
}

void FilmModul::BeendeFilmeVon(const FilmVerwaltung& verwaltung)
{
    for (size_t i = 0; i < filme.size();)
    {
        LaufenderFilm* film = filme[i].get();
        if (verwaltung.FindeFilm(film->film->name) == film->film)
            BeendeFilm(film);
        else
            ++i;
    }
}

void FilmModul::BewegeElemente(FilmBasis& element)
{
    element.Bewege();
    const std::vector<FilmBasis*>& kinderListe = element.GetKinder();
    for (size_t i = 0; i < kinderListe.size(); ++i)
        BewegeElemente(*kinderListe[i]);
}

void FilmModul::Bewege(bool klicksErlaubt)
{
    const TZeit jetzt = uhr.jetzt;
    // 1. Films; one that has ended leaves with its elements (their animations run out on their own).
    for (size_t i = 0; i < filme.size();)
    {
        LaufenderFilm* film = filme[i].get();
        if (film->Bewege())
            ++i;
        else
            BeendeFilm(film);
    }
    // 2. Animations; one whose end has passed is applied once more and then dropped.
    for (size_t i = 0; i < anims.size();)
    {
        anims[i]->Bewege(jetzt, variablen);
        if (anims[i]->GetEnde() < jetzt)
            anims.erase(anims.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    // 3. Elements in pre-order.
    for (size_t i = 0; i < kinder.size(); ++i)
        BewegeElemente(*kinder[i]);
    // 4. Whatever is left on screen without a film goes; animations of it run out on their own.
    if (filme.empty())
        VernichteKinder(false);
    // 5. The letterbox fade; a young clock (a level just started or loaded) takes its target at once.
    const float schritt = 2.0f * uhr.letzterSchritt.Sekunden();
    auto Nach = [schritt](float wert, float ziel) {
        return wert < ziel ? std::min(wert + schritt, ziel) : std::max(wert - schritt, ziel);
    };
    const float blendZiel = filme.empty() ? 0.0f : 1.0f;
    if (jetzt < TZeit::AusSekunden(0.5f))
        filmBlende = blendZiel;
    else
        filmBlende = Nach(filmBlende, blendZiel);
    // 6. The click hint: a click would skip a film, or a click film's step listens for the left click.
    float hinweisZiel = 0.0f;
    if (klicksErlaubt)
        for (const auto& film : filme)
            if (!film->film->klick || film->GetSignalCode().find("\"lm\"") != std::string::npos)
                hinweisZiel = 1.0f;
    klickHinweis = Nach(klickHinweis, hinweisZiel);
}

void FilmModul::Zuruecksetzen()
{
    while (!filme.empty())
        BeendeFilm(filme.back().get());
    VernichteKinder(true);
    anims.clear();
    variablen.GetKinder().clear();
    variablen.LoescheWert();
    filmBlende = 0.0f;
}

LaufenderFilm* FilmModul::FindeFilm(uint64_t gesucht) const
{
    for (const auto& film : filme)
        if (film->nummer == gesucht)
            return film.get();
    return nullptr;
}

FilmBasis* FilmModul::FindeElement(const std::string& gesucht, FilmBasis* start)
{
    if (!start)
        start = this;
    if (start->GetName() == gesucht)
        return start;
    for (FilmBasis* kind : start->GetKinder())
        if (FilmBasis* gefunden = FindeElement(gesucht, kind))
            return gefunden;
    return nullptr;
}

void FilmModul::VergissElement(const FilmBasis* element)
{
    for (const auto& film : filme)
        std::erase(film->elemente, element);
}

void FilmModul::VernichteElement(FilmBasis* element)
{
    if (!element || element == this || element->GetModul() != this)
        return;
    VergissElement(element);
    // Animations of the element's parameters: its name, a dot and a path. Another element whose name only
    // begins with the same letters keeps its own.
    const std::string& name = element->GetName();
    if (!name.empty())
        std::erase_if(anims, [&name](const auto& anim) {
            const size_t punkt = anim->name.find('.');
            return punkt != std::string::npos && anim->name.compare(0, punkt, name) == 0 && punkt == name.size();
        });
    delete element;
}

void FilmModul::LoescheAnims(const std::string& name)
{
    std::erase_if(anims, [&name](const auto& anim) { return anim->name == name; });
}

FilmParamAnimBasis* FilmModul::FindeNeuesteAnim(const std::string& name) const
{
    FilmParamAnimBasis* neueste = nullptr;
    for (const auto& anim : anims)
        if (anim->name == name && (!neueste || anim->GetEnde() > neueste->GetEnde()))
            neueste = anim.get();
    return neueste;
}

void FilmModul::AddAnim(std::unique_ptr<FilmParamAnimBasis> anim) { anims.push_back(std::move(anim)); }

bool FilmModul::HatKlickFilm() const
{
    return std::any_of(filme.begin(), filme.end(), [](const auto& film) { return film->film->klick; });
}

void FilmModul::SetAuswahlCursor(float x, float) { auswahlX = x; }
}
