// OnlineBestenlisten.cpp -- the boards: files, ranks, the three requests and the keep-best upload.
#include "OnlineBestenlisten.h"

#include <algorithm>
#include <thread>
#include <unordered_map>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "OnlineDatei.h"
#include "OnlineFreunde.h"
#include "OnlineSpeicher.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"

namespace
{
// Keeps each board as a row list in memory with a file behind it, and answers every request from
// memory. A request becomes a lambda that Starte hands to OnlineAufrufe; on the worker it takes
// the lock, finds its board and leaves a result for the pump. A search must come first: HoleBrett
// loads the board and gives out the handle that downloads and uploads need. A download copies its
// rows under a number, by which they are then read one at a time. Boards, handles, downloads and
// the running count share one mutex.
constexpr uint32_t Kennung = SegmentKennung("BLST");
// Downloads not read any more are dropped oldest first beyond this many.
constexpr size_t MaxLadungen = 64;
}

OnlineBestenlisten::OnlineBestenlisten(std::filesystem::path ordnerPfad, OnlineAufrufe& a, OnlineFreunde& f)
    : ordner(std::move(ordnerPfad)), aufrufe(a), freunde(f)
{
}

OnlineBestenlisten::~OnlineBestenlisten()
{
    // The calls' work reads and writes the boards: the boards stay until the last has ended.
    std::unique_lock lock(sperre);
    // The wait gives up the lock while it sleeps; otherwise the ending work could never count
    // itself off.
    keinerLaeuft.wait(lock, [this] { return laufend == 0; });
}

bool OnlineBestenlisten::IstGueltigerName(std::string_view name)
{
    // The name becomes part of a file path, so the storage's rules apply too: no separators, no
    // leading dot, no "..".
    return name.size() <= MaxNamenLaenge && OnlineSpeicher::IstGueltigerName(name);
}

void OnlineBestenlisten::Sortiere(std::vector<Zeile>& zeilen)
{
    // Stable, so that equal scores keep their order: with rows 500 and 300, a newcomer appended
    // with 300 ranks third, behind the one who had it first.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) { return a.punkte > b.punkte; });
}

void OnlineBestenlisten::Schreibe(const std::string& name, const std::vector<Zeile>& zeilen, TSpeicher& speicher)
{
    TSegmentSchreiber schreiber(speicher, Kennung, Version);
    speicher.SchreibeString(name);
    schreiber.SchreibeUInt(uint32_t(zeilen.size()));
    for (const Zeile& z : zeilen)
    {
        speicher.SchreibeUInt64(z.benutzer);
        speicher.SchreibeString(z.name);
        speicher.SchreibeUInt(uint32_t(z.punkte));
    }
    schreiber.Ende();
}

std::vector<OnlineBestenlisten::Zeile> OnlineBestenlisten::Lies(TSpeicher& speicher, std::string& name)
{
    TSegmentLeser leser(speicher, Kennung, Version);
    leser >> name;
    uint32_t anzahl = 0;
    leser >> anzahl;
    // Checked before any row is read, so that a damaged count cannot drive the loop.
    if (!IstGueltigerName(name) || anzahl > MaxZeilen)
        QUARN_MELDE_UND_WIRF("Ungueltige Bestenliste.", "OnlineBestenlisten::Lies");
    std::vector<Zeile> zeilen;
    // A user holds one row: a repeated one keeps his best. Found by the user, not by searching the rows, so that a
    // full board reads in a moment.
    std::unordered_map<uint64_t, size_t> zeileVon;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        Zeile z;
        z.benutzer = speicher.LiesUInt64();
        leser >> z.name;
        uint32_t punkte = 0;
        leser >> punkte;
        // The score travels as its bit pattern: -5 is written as 4294967291 and becomes -5 again
        // here.
        z.punkte = int32_t(punkte);
        // The position stored is the one push_back is about to fill. Users 7, 9, 7 with 100, 50,
        // 120 give two rows: the third finds position 0 and replaces the 100 there. An equal score
        // leaves the earlier row.
        auto [gleich, neu] = zeileVon.try_emplace(z.benutzer, zeilen.size());
        if (neu)
            zeilen.push_back(std::move(z));
        else if (z.punkte > zeilen[gleich->second].punkte)
            zeilen[gleich->second] = std::move(z);
    }
    leser.Ende();
    // Only after the loop: zeileVon holds positions, which sorting would shift.
    Sortiere(zeilen);
    return zeilen;
}

OnlineBestenlisten::Brett& OnlineBestenlisten::HoleBrett(const std::string& name)
{
    // A handle is the board's position plus one, which keeps 0 free for "no board". Boards are
    // only ever appended, so a handle stays good as long as this object lives.
    if (auto it = handles.find(name); it != handles.end())
        return bretter[it->second - 1];
    Brett& brett = bretter.emplace_back();
    brett.name = name;
    handles[name] = bretter.size();
    OnlineDatei::Lies(
        ordner / (name + Endung),
        [&](TSpeicher& s) {
            std::string gelesenerName;
            std::vector<Zeile> zeilen = Lies(s, gelesenerName);
            // Taken over only once the whole file has been read: when Lies throws, the board stays
            // empty and usable.
            brett.zeilen = std::move(zeilen);
        },
        "Bestenliste");
    for (const Zeile& z : brett.zeilen)
        freunde.MerkeName(z.benutzer, z.name);
    return brett;
}

OnlineBestenlisten::Brett* OnlineBestenlisten::BrettVon(BestenlistenHandle liste)
{
    // Tested when the work runs. With two boards, 1 and 2 are good; 0 and 3 give null, which the
    // requests answer with an I/O failure.
    return liste >= 1 && liste <= bretter.size() ? &bretter[liste - 1] : nullptr;
}

void OnlineBestenlisten::SpeichereBrett(const Brett& brett)
{
    TSpeicher s;
    Schreibe(brett.name, brett.zeilen, s);
    // Read back as the next start reads it: a board it would refuse (too many rows, a name it does not take) is not
    // written, and the file keeps the board it held.
    try
    {
        TSpeicher probe;
        probe.SchreibeDaten(s.GetDaten(), s.GetGroesse());
        probe.Zurueckspulen();
        std::string name;
        // A board with 100000 rows and one newcomer fails the count check here, for example, and
        // is not written.
        Lies(probe, name);
    }
    catch (const Quarn_Ausnahme& a)
    {
        gKonsole.Print("!Bestenliste \"%s\" nicht geschrieben, die alte bleibt: %s", brett.name.c_str(),
                       a.meldung.c_str());
        return;
    }
    OnlineDatei::Schreibe(ordner / (brett.name + Endung), s, "Bestenliste");
}

OnlineAufrufNummer OnlineBestenlisten::Starte(std::function<OnlineAufrufErgebnis()> arbeit)
{
    std::chrono::milliseconds warte;
    {
        std::lock_guard lock(sperre);
        warte = verzoegerung;
        // Counted before the work is handed over, so that the destructor cannot see 0 while a call
        // is just starting. The block then frees the lock, which ~Abmelder needs.
        ++laufend;
    }
    // Counted off however the work ends, and when it never starts: with the work's last owner.
    struct Abmelder
    {
        explicit Abmelder(OnlineBestenlisten* listen) : listen(listen) {}
        Abmelder(const Abmelder&) = delete;
        Abmelder& operator=(const Abmelder&) = delete;
        ~Abmelder()
        {
            // Notified under the lock: the waiting destructor cannot go on, and end the condition
            // variable's life, before the call is done.
            std::lock_guard lock(listen->sperre);
            if (--listen->laufend == 0)
                listen->keinerLaeuft.notify_all();
        }
        OnlineBestenlisten* listen;
    };
    // A std::function must be copyable and an Abmelder is not; its copies share one through the
    // pointer, so each call is counted off once.
    return aufrufe.Starte([warte, arbeit = std::move(arbeit), abmelder = std::make_shared<Abmelder>(this)]() mutable {
        // The work is over before its result waits for the pump: the boards are not needed for that.
        struct Ende
        {
            std::shared_ptr<Abmelder>& abmelder;
            // Runs after arbeit has returned or thrown, when its lock is free again. The mutex is
            // not recursive: counting off inside arbeit would block.
            ~Ende() { abmelder.reset(); }
        } ende{abmelder};
        // Slept without the lock, so that a delayed call does not hold up the others.
        if (warte.count() > 0)
            std::this_thread::sleep_for(warte);
        return arbeit();
    });
}

OnlineAufrufNummer OnlineBestenlisten::FindOrCreateLeaderboard(const std::string& name, int, int)
{
    Stoerung s;
    {
        std::lock_guard lock(sperre);
        // Read when the search is started and carried along: a later SetStoerung does not change a
        // search under way.
        s = stoerung;
    }
    if (s == Stoerung::KeineAntwort)
        return 0;
    return Starte([this, name, s]() -> OnlineAufrufErgebnis {
        if (s == Stoerung::IoFehler)
            return {true, BestenlisteGefunden{}};
        // A bad name counts as "not found", not as an I/O failure, and never reaches HoleBrett.
        if (s == Stoerung::NichtGefunden || !IstGueltigerName(name))
            return {false, BestenlisteGefunden{}};
        std::lock_guard lock(sperre);
        HoleBrett(name);
        return {false, BestenlisteGefunden{handles.at(name), true}};
    });
}

OnlineAufrufNummer OnlineBestenlisten::DownloadLeaderboardEntries(BestenlistenHandle liste, int anfrage, int start,
                                                                  int ende)
{
    return Starte([this, liste, anfrage, start, ende]() -> OnlineAufrufErgebnis {
        std::lock_guard lock(sperre);
        const Brett* brett = BrettVon(liste);
        if (!brett)
            return {true, BestenlistenGeladen{}};
        // In 64 bits, so that rank plus offset cannot overflow with extreme int arguments.
        const int64_t n = int64_t(brett->zeilen.size());
        // An empty range, which stays for an unknown request kind or a user without a row: the
        // answer is then zero rows, not a failure.
        int64_t von = 1, bis = 0;
        if (anfrage == Global)
        {
            // With 4 rows, 0..10 becomes 1..4, and 5..10 becomes 5..4, which matches nothing.
            von = std::max<int64_t>(start, 1);
            bis = std::min<int64_t>(ende, n);
        }
        else if (anfrage == UmBenutzer)
        {
            auto eigene = std::find_if(brett->zeilen.begin(), brett->zeilen.end(),
                                       [](const Zeile& z) { return z.benutzer == OnlineFreunde::EigeneId; });
            if (eigene != brett->zeilen.end())
            {
                const int64_t rang = int64_t(eigene - brett->zeilen.begin()) + 1;
                // At rank 2 of 10, the offsets -3..3 give 1..5.
                von = std::max<int64_t>(rang + start, 1);
                bis = std::min<int64_t>(rang + ende, n);
            }
        }
        std::vector<BestenlistenEintrag> zeilen;
        for (int64_t rang = 1; rang <= n; ++rang)
        {
            const Zeile& z = brett->zeilen[size_t(rang - 1)];
            // Friends are taken from the whole board whatever start and ende say, and keep their
            // rank on it: a friend in row 40 is reported as 40.
            const bool drin = anfrage == Freunde
                                  ? z.benutzer == OnlineFreunde::EigeneId || freunde.IstFreund(z.benutzer)
                                  : rang >= von && rang <= bis;
            if (drin)
                zeilen.push_back({z.benutzer, int32_t(rang), z.punkte});
        }
        const uint64_t nummer = naechsteLadung++;
        const int32_t anzahl = int32_t(zeilen.size());
        geladen[nummer] = std::move(zeilen);
        // The map is ordered by number and numbers only rise, so the first entry is the oldest and
        // the new one stays. The 65th download drops number 1.
        while (geladen.size() > MaxLadungen)
            geladen.erase(geladen.begin());
        return {false, BestenlistenGeladen{liste, nummer, anzahl}};
    });
}

bool OnlineBestenlisten::GetDownloadedLeaderboardEntry(uint64_t eintraege, int32_t index, BestenlistenEintrag& aus)
{
    std::lock_guard lock(sperre);
    auto it = geladen.find(eintraege);
    // False also for a download dropped meanwhile; aus is then left as it was. The rows are a
    // copy, so later uploads do not alter them.
    if (it == geladen.end() || index < 0 || size_t(index) >= it->second.size())
        return false;
    aus = it->second[size_t(index)];
    return true;
}

OnlineAufrufNummer OnlineBestenlisten::UploadLeaderboardScore(BestenlistenHandle liste, int methode, int32_t punkte)
{
    return Starte([this, liste, methode, punkte]() -> OnlineAufrufErgebnis {
        std::lock_guard lock(sperre);
        Brett* brett = BrettVon(liste);
        if (!brett)
            return {true, {}};
        auto eigene = std::find_if(brett->zeilen.begin(), brett->zeilen.end(),
                                   [](const Zeile& z) { return z.benutzer == OnlineFreunde::EigeneId; });
        if (eigene == brett->zeilen.end())
            brett->zeilen.push_back({OnlineFreunde::EigeneId, freunde.GetPersonaName(), punkte});
        else if (methode != BehalteBesten || punkte > eigene->punkte)
            eigene->punkte = punkte;
        else
            return {false, {}};
        Sortiere(brett->zeilen);
        SpeichereBrett(*brett);
        return {false, {}};
    });
}

void OnlineBestenlisten::SetStoerung(Stoerung neu)
{
    std::lock_guard lock(sperre);
    stoerung = neu;
}

void OnlineBestenlisten::SetVerzoegerung(std::chrono::milliseconds dauer)
{
    std::lock_guard lock(sperre);
    verzoegerung = dauer;
}

void OnlineBestenlisten::SetzeEintrag(const std::string& liste, uint64_t benutzer, const std::string& name,
                                      int32_t punkte)
{
    if (!IstGueltigerName(liste))
        return;
    std::lock_guard lock(sperre);
    // Works at once on the caller's thread, file write included, with the lock held. Unlike a
    // keep-best upload it replaces a higher score too.
    Brett& brett = HoleBrett(liste);
    auto zeile =
        std::find_if(brett.zeilen.begin(), brett.zeilen.end(), [&](const Zeile& z) { return z.benutzer == benutzer; });
    if (zeile == brett.zeilen.end())
        brett.zeilen.push_back({benutzer, name, punkte});
    else
        *zeile = {benutzer, name, punkte};
    freunde.MerkeName(benutzer, name);
    Sortiere(brett.zeilen);
    SpeichereBrett(brett);
}

std::vector<BestenlistenEintrag> OnlineBestenlisten::GetZeilen(const std::string& liste)
{
    std::lock_guard lock(sperre);
    std::vector<BestenlistenEintrag> aus;
    auto it = handles.find(liste);
    if (it == handles.end())
    {
        // Only names not yet in handles need the check: those in it passed it before. A valid name
        // without a file gets an empty board and a handle.
        if (!IstGueltigerName(liste))
            return aus;
        HoleBrett(liste);
        it = handles.find(liste);
    }
    const Brett& brett = bretter[it->second - 1];
    for (size_t i = 0; i < brett.zeilen.size(); ++i)
        aus.push_back({brett.zeilen[i].benutzer, int32_t(i + 1), brett.zeilen[i].punkte});
    return aus;
}
