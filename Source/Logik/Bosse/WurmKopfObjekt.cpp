// WurmKopfObjekt.cpp -- the chain head: its chain records and the per-update placement of their segments.
#include "Bosse/WurmKopfObjekt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Konsole/Quarn_Konsole.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Moves whole chains from their head. Linking a segment to the head opens a chain record beside
// the inherited follower list, and unlinking closes it; each update then runs the records through
// BewegeKette after the head's own update. Segments gather Tempo and drall between updates, and
// the head spends both on a new pose.
constexpr uint32_t WKOP = SegmentKennung("WKOP");
}

WurmKopfObjekt::WurmKopfObjekt(Welt* welt) : WurmSegmentObjekt(welt) {}

// The base destructor unlinks the followers afterwards; by then virtual calls no longer reach this
// class, so its EntferneNachfolger does not touch the records.
WurmKopfObjekt::~WurmKopfObjekt() { ketten.clear(); }

void WurmKopfObjekt::AddNachfolger(WurmSegmentObjekt* segment)
{
    WurmSegmentObjekt::AddNachfolger(segment);
    // One record per directly linked segment: a second record would move its chain twice.
    for (const Kette& k : ketten)
        if (k.erstes == segment)
            return;
    ketten.push_back(Kette{segment});
}

void WurmKopfObjekt::EntferneNachfolger(WurmSegmentObjekt* segment)
{
    WurmSegmentObjekt::EntferneNachfolger(segment);
    const auto it = std::find_if(ketten.begin(), ketten.end(), [&](const Kette& k) { return k.erstes == segment; });
    if (it != ketten.end())
        ketten.erase(it);
}

bool WurmKopfObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    WurmSegmentObjekt::Bewege(delta, ansicht);
    // A chain record may go while the chains move (a segment destroyed by a script it runs): index afresh.
    for (size_t i = 0; i < ketten.size(); ++i)
        BewegeKette(ketten[i], delta.Sekunden());
    return true;
}

// GetNachfolger gives the first follower only, so where a segment has several, the walk here and
// in BewegeKette follows one branch and leaves the others out.
std::vector<WurmSegmentObjekt*> WurmKopfObjekt::Glieder(const Kette& kette)
{
    std::vector<WurmSegmentObjekt*> aus;
    for (WurmSegmentObjekt* s = kette.erstes; s && aus.size() < KettenGrenze; s = s->GetNachfolger())
        aus.push_back(s);
    return aus;
}

void WurmKopfObjekt::BewegeKette(Kette& kette, float sekunden)
{
    // Walked afresh, into the stack: nothing of the walk outlives this call.
    std::array<WurmSegmentObjekt*, KettenGrenze> segmente{};
    size_t n = 0;
    for (WurmSegmentObjekt* s = kette.erstes; s; s = s->GetNachfolger())
    {
        // Tested before storing: a chain of exactly ten segments ends the walk quietly, and only
        // an eleventh brings the message.
        if (n == KettenGrenze)
        {
            if (!zuLangGemeldet)
                gKonsole.Print("Kette von Objekt %d ist länger als %d Segmente.", id, int(KettenGrenze));
            zuLangGemeldet = true;
            break;
        }
        segmente[n++] = s;
    }
    if (n == 0)
        return;
    // A step of 0.004 s counts as 0.01 s, so a Tempo of 1 moves a segment by 0.01 in that update.
    const float b = sekunden <= 0.01f ? 0.01f : sekunden;
    std::array<TVektor, KettenGrenze> p, neuP;
    std::array<float, KettenGrenze> th{}, neuTh{};
    // First pass: where each segment would go if it were free. It has to finish before the second
    // pass, which reads the free pose of the predecessor.
    for (size_t i = 0; i < n; ++i)
    {
        const WurmSegmentObjekt* s = segmente[i];
        p[i] = s->GetPosition() + s->GetTempo() * b;
        th[i] = s->GetWinkel() + s->drall * b;
    }
    for (size_t i = 0; i < n; ++i)
    {
        const WurmSegmentObjekt* s = segmente[i];
        const float hl = 0.5f * s->Laenge();
        TVektor j;
        if (!s->GetVorgaenger())
        {
            neuP[i] = p[i];
            neuTh[i] = th[i];
            continue;
        }
        // The head is not in the arrays, so the first segment takes its predecessor's current
        // pose. Later ones use p and th, not neuP and neuTh, so a correction travels one link
        // further down the chain per update.
        if (i == 0)
            j = s->GelenkBei(s->GetVorgaenger()->GetPosition(), s->GetVorgaenger()->GetWinkel());
        else
            j = s->GelenkBei(p[i - 1], th[i - 1]);
        // The segment turns from its free centre towards the joint and is then pulled up until its
        // front end lies on it. With the joint at (2, 0), the centre at (0, 0) and length 1, the
        // angle is 0 and the new centre (1.5, 0).
        neuTh[i] = std::atan2(j.y - p[i].y, j.x - p[i].x);
        neuP[i] = j - TVektor(std::cos(neuTh[i]), std::sin(neuTh[i]), 0.0f) * hl;
        neuP[i].z = j.z;
    }
    for (size_t i = 0; i < n; ++i)
    {
        WurmSegmentObjekt* s = segmente[i];
        // Tempo and drall are used up by this step. Left standing, the same push would be applied
        // again in the next update.
        s->Tempo = TVektor(0.0f, 0.0f, 0.0f);
        s->drall = 0.0f;
        s->SetPosition(neuP[i]);
        s->SetWinkel(neuTh[i]);
    }
}

void WurmKopfObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, WKOP, Version);
    WurmSegmentObjekt::Speichere(speicher, mitZustand);
    schreiber.Ende();
}

void WurmKopfObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(WKOP, Version);
    // Linking inside this call goes through the virtual AddNachfolger, which is how the head's
    // chain records are made again on loading.
    WurmSegmentObjekt::Lade(speicher, mitZustand);
    leser.Ende();
}
}
