// SpielstandAbsturzTest.cpp -- a process killed (SIGKILL) after a save game was written and before it replaced the
// old one leaves the old save game readable, and the storage sees nothing of the new one.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <string_view>

#include "ProfilUmgebung.h"

namespace
{
std::atomic<bool> gStirbVorDemUmbenennen{false};

TSpeicher Inhalt(const std::string& text)
{
    TSpeicher s;
    for (int i = 0; i < 200; ++i)
        s.SchreibeString(text);
    return s;
}

std::string Text(TSpeicher& s)
{
    s.Zurueckspulen();
    return s.LiesStringWert();
}
}

// The program's rename is the C library's, except where a test wants the process to die right before a save game
// replaces the old one: the same moment as a power cut or a kill -9 between writing and renaming.
extern "C" int rename(const char* alt, const char* neu)
{
    if (gStirbVorDemUmbenennen && std::string_view(neu).ends_with(".save"))
        ::kill(::getpid(), SIGKILL);
    using Funktion = int (*)(const char*, const char*);
    static const auto echt = reinterpret_cast<Funktion>(::dlsym(RTLD_NEXT, "rename"));
    return echt(alt, neu);
}

TEST(SpielstandAbsturz, AlterStandUeberlebtDenTodZwischenSchreibenUndUmbenennen)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    Logik::Profil& profil = *Logik::AktuellesProfil();
    profil.SpeichereSpielstand("stand", Inhalt("alt"));
    profil.WarteAufSchreiben();
    const std::string vorher = u.Lies("stand.save");
    ASSERT_FALSE(vorher.empty());

    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0)
    {
        gStirbVorDemUmbenennen = true;
        profil.SpeichereSpielstand("stand", Inhalt("neu"));
        profil.WarteAufSchreiben();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended normally: the write never came to its rename";
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(u.Lies("stand.save"), vorher);

    // A fresh start finds the old save game only (the dead write's temporary is no save game) and reads it.
    u.BeendeVerwaltung();
    OnlineDienst::Shutdown();
    OnlineDienst::Init(u.ordner.pfad);
    u.StarteVerwaltung();
    Logik::Profil& neu = *Logik::AktuellesProfil();
    const std::vector<Logik::SpielstandEintrag> liste = neu.ListeSpielstaende();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].name, "stand");
    TSpeicher gelesen;
    neu.LadeSpielstand("stand", gelesen);
    EXPECT_EQ(Text(gelesen), "alt");
    // And the next save replaces it as usual.
    neu.SpeichereSpielstand("stand", Inhalt("danach"));
    TSpeicher danach;
    neu.LadeSpielstand("stand", danach);
    EXPECT_EQ(Text(danach), "danach");
}
