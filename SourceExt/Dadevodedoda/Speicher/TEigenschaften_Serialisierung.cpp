// TEigenschaften_Serialisierung.cpp -- the binary 'EIGN' form of property trees.
#include "Speicher/TEigenschaften_Serialisierung.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace
{
// Stores property trees as nested binary segments and reads them back. Writing first measures the
// tree with an explicit stack, then recurses, giving each node one segment with its value, its
// child count and its keyed children. Reading recurses the same way and merges into the nodes it
// is given, holding each count and name to the segment's bounds. Both sides work at the position
// of a shared TSpeicher, so their field order must stay identical. The measured sizes must follow
// the written form too, because a size limit is checked against both.
constexpr uint32_t EIGN = SegmentKennung("EIGN");
// Written into the head of each node and also passed as the highest version the reader accepts, so
// a file with a larger number is refused.
constexpr uint32_t Version = 256;
using TEigenschaften_Serialisierung::MaxTiefe;
// The smallest child: an empty key (12 bytes) and an older-form segment without value and children (17).
constexpr uint64_t MinKindGroesse = 29;

// Needs a node that holds a value, because the type name goes straight into strlen; SchreibeKnoten
// asks HatWert first.
void SchreibeWert(const TEigenschaften& k, TSpeicher& s)
{
    const char* typ = k.GetTypName();
    // The added byte is the name's terminating zero, which the reader searches for: "float" takes
    // 6 bytes.
    s.SchreibeDaten(typ, uint32_t(std::strlen(typ)) + 1);
    if (const float* f = k.GetWert<float>())
        s.SchreibeFloat(*f);
    else if (const int* i = k.GetWert<int>())
        s.SchreibeUInt(uint32_t(*i));
    else if (const unsigned* u = k.GetWert<unsigned>())
        s.SchreibeUInt(*u);
    else if (const TVektor* v = k.GetWert<TVektor>())
    {
        s.SchreibeFloat(v->x);
        s.SchreibeFloat(v->y);
        s.SchreibeFloat(v->z);
    }
    else if (const TFarbe* c = k.GetWert<TFarbe>())
    {
        s.SchreibeFloat(c->r);
        s.SchreibeFloat(c->g);
        s.SchreibeFloat(c->b);
    }
    else if (const TAlphaFarbe* a = k.GetWert<TAlphaFarbe>())
    {
        s.SchreibeFloat(a->r);
        s.SchreibeFloat(a->g);
        s.SchreibeFloat(a->b);
        s.SchreibeFloat(a->a);
    }
    else if (const std::string* t = k.GetWert<std::string>())
        s.SchreibeString(*t);
}

// Reads one node and recurses for its children. The recursive calls leave hoechstens at its
// default, so only the root's length is held against the caller's limit.
void LiesKnoten(TEigenschaften& knoten, TSpeicher& s, int tiefe, uint64_t hoechstens = UINT64_MAX)
{
    // Tested before the head is read, which bounds the recursion: the root is level 0, level 256
    // is still read and level 257 throws.
    if (tiefe > MaxTiefe)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TEigenschaften - Baum bei Position %u zu tief verschachtelt.",
                                               s.GetPosition()),
                             "TEigenschaften_Serialisierung::LiesBinaer");
    // Taken before the head is consumed, so GetEnde() - kopf spans head, content and end mark, the
    // same bytes that Miss counts.
    const uint32_t kopf = s.GetPosition();
    TSegmentLeser leser(s, EIGN, Version);
    // The root's length is its whole tree's: one too large for its reader is refused before a node of it is made.
    if (leser.GetEnde() != TSegmentLeser::EndeUnbekannt && leser.GetEnde() - kopf > hoechstens)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TEigenschaften - Baum von %u Bytes, gelesen werden höchstens %llu.",
                                               leser.GetEnde() - kopf, static_cast<unsigned long long>(hoechstens)),
                             "TEigenschaften_Serialisierung::LiesBinaer");
    // Everything of this node lies before its end mark (or, in the older form, before the enclosing segment's
    // end mark or the content's end).
    const uint32_t bekannt = leser.GetEnde() != TSegmentLeser::EndeUnbekannt ? leser.GetEnde() : s.GetSegmentGrenze();
    // The 4 bytes taken off are the end mark, which belongs to no field of the node.
    const uint32_t grenze = bekannt != TSegmentLeser::EndeUnbekannt ? bekannt - 4 : s.GetGroesse();
    const uint32_t start = s.GetPosition();
    // The search stops at grenze, so an unterminated name cannot borrow a zero from later data.
    // Testing start first keeps the unsigned difference from wrapping.
    const void* null = start < grenze ? std::memchr(s.GetDaten() + start, 0, grenze - start) : nullptr;
    if (!null)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TEigenschaften - Typname ohne Abschluss bei Position %u.", start),
                             "TEigenschaften_Serialisierung::LiesBinaer");
    const std::string typ(reinterpret_cast<const char*>(s.GetDaten() + start),
                          static_cast<const uint8_t*>(null) - (s.GetDaten() + start));
    s.SetPosition(start + uint32_t(typ.size()) + 1);
    // An empty name means no value in the stream; the node then keeps whatever value it already
    // had.
    if (!typ.empty())
        TEigenschaften_Serialisierung::StandardBinaerLeser()(knoten, typ, s);

    const uint32_t anzahl = s.LiesUInt();
    // A value running over the end mark would leave the next sibling to read its bytes a second time.
    if (s.GetPosition() > grenze)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TEigenschaften - Wert bei Position %u reicht über das Segmentende.",
                                               start),
                             "TEigenschaften_Serialisierung::LiesBinaer");
    const uint64_t platz = s.GetPosition() <= grenze ? grenze - s.GetPosition() : 0;
    // Rejects a bogus count before the loop creates any node. The product is 64 bits wide and
    // cannot wrap; with 60 bytes left, 2 children (58) pass and 3 (87) are refused.
    if (anzahl * MinKindGroesse > platz)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TEigenschaften - Segment 'EIGN' hat ungültige Kinderzahl %u.", anzahl),
                             "TEigenschaften_Serialisierung::LiesBinaer");
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        std::string schluessel = s.LiesStringWert();
        // Built before the next line moves the key away, since the node takes its name from it.
        TEigenschaften leer(schluessel);
        // The returned entry may be one that already existed under this key; reading into it is
        // what merges the trees.
        auto eintrag = knoten.GetKinder().Einfuegen({std::move(schluessel), std::move(leer)});
        LiesKnoten(eintrag.first->second, s, tiefe + 1);
    }
    // Checks the end mark and gives the buffer back the enclosing bound before the next sibling is
    // read.
    leser.Ende();
}
}

namespace
{
// The bytes of a node's value in the binary form, its type name with its zero byte included.
uint64_t WertBytes(const TEigenschaften& k)
{
    const char* typ = k.GetTypName();
    // Matches the single zero byte that SchreibeKnoten writes for a node without a value.
    if (!typ)
        return 1;
    uint64_t n = std::strlen(typ) + 1;
    if (k.GetWert<TVektor>() || k.GetWert<TFarbe>())
        return n + 12;
    if (k.GetWert<TAlphaFarbe>())
        return n + 16;
    // The 12 bytes frame the string. The type "string" with the text "abc" gives 7 + 12 + 3 = 22.
    if (const std::string* t = k.GetWert<std::string>())
        return n + 12 + t->size();
    return n + 4;
}

// Recurses without a depth test of its own, so SchreibeBinaer must have measured the tree first.
void SchreibeKnoten(const TEigenschaften& knoten, TSpeicher& speicher)
{
    TSegmentSchreiber schreiber(speicher, EIGN, Version);
    if (knoten.HatWert())
        SchreibeWert(knoten, speicher);
    else
        speicher.SchreibeByte(0);
    speicher.SchreibeUInt(uint32_t(knoten.GetKinder().size()));
    for (const auto& [schluessel, kind] : knoten.GetKinder())
    {
        speicher.SchreibeString(schluessel);
        SchreibeKnoten(kind, speicher);
    }
    // Fills in this segment's length only after all children are written, so the length covers
    // them.
    schreiber.Ende();
}
}

namespace TEigenschaften_Serialisierung
{
// Segment head and end mark, and the child count; a child adds its key as a "TEXT" string.
constexpr uint64_t KnotenBytes = 16 + 4 + 4, SchluesselBytes = 12;

// For the key "ab" and a child without value or children this is 12 + 2 + 25 = 39.
uint64_t KindBytes(std::string_view schluessel, const TEigenschaften& kind)
{
    return SchluesselBytes + schluessel.size() + Miss(kind).bytes;
}

Umfang Miss(const TEigenschaften& knoten)
{
    Umfang u;
    constexpr uint64_t Knoten = KnotenBytes, Schluessel = SchluesselBytes;
    // Holds pointers into the tree, which must therefore stay unchanged while it is measured.
    std::vector<std::pair<const TEigenschaften*, size_t>> offen{{&knoten, 0}};
    while (!offen.empty())
    {
        // A copy, not a reference: pop_back removes the element and emplace_back may move the
        // storage.
        const auto [k, tiefe] = offen.back();
        offen.pop_back();
        ++u.knoten;
        u.tiefe = std::max(u.tiefe, tiefe);
        // A root without value counts 24 + 1. One float child under "a" adds 13 for its key and 24
        // + 6 + 4 for itself, 72 in all.
        u.bytes += Knoten + WertBytes(*k);
        for (const auto& [schluessel, kind] : k->GetKinder())
        {
            u.bytes += Schluessel + schluessel.size();
            offen.emplace_back(&kind, tiefe + 1);
        }
    }
    return u;
}

void SchreibeBinaer(const TEigenschaften& knoten, TSpeicher& speicher)
{
    // Checked whole before the first byte: the reader would refuse the file, and the writer recurses as it does.
    if (const size_t tiefe = Miss(knoten).tiefe; tiefe > size_t(MaxTiefe))
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TEigenschaften - Baum %zu Ebenen tief, lesbar sind %d; nicht "
                                               "geschrieben.",
                                               tiefe, MaxTiefe),
                             "TEigenschaften_Serialisierung::SchreibeBinaer");
    SchreibeKnoten(knoten, speicher);
}

void SchreibeBinaer(const TEigenschaften& knoten, TSegmentSchreiber& schreiber)
{
    SchreibeBinaer(knoten, schreiber.GetSpeicher());
}

void LiesBinaer(TEigenschaften& knoten, TSpeicher& speicher) { LiesKnoten(knoten, speicher, 0); }

void LiesBinaer(TEigenschaften& knoten, TSegmentLeser& leser) { LiesKnoten(knoten, leser.GetSpeicher(), 0); }

void LiesBinaer(TEigenschaften& knoten, TSegmentLeser& leser, uint64_t hoechstensBytes)
{
    // Reading into a separate tree keeps the caller's node untouched if anything throws, and makes
    // this overload replace where the others merge.
    TEigenschaften gelesen;
    LiesKnoten(gelesen, leser.GetSpeicher(), 0, hoechstensBytes);
    // The older form gives no length before: its tree is judged once read.
    if (const uint64_t bytes = Miss(gelesen).bytes; bytes > hoechstensBytes)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TEigenschaften - Baum von %llu Bytes, gelesen werden höchstens %llu.",
                                               static_cast<unsigned long long>(bytes),
                                               static_cast<unsigned long long>(hoechstensBytes)),
                             "TEigenschaften_Serialisierung::LiesBinaer");
    knoten = std::move(gelesen);
}

// The name alone decides how many bytes are consumed, so each branch must mirror its counterpart
// in SchreibeWert.
void StandardBinaerLeser::operator()(TEigenschaften& knoten, const std::string& typ, TSpeicher& s) const
{
    if (typ == "float")
        knoten.Set<float>("", s.LiesFloat());
    else if (typ == "int")
        knoten.Set<int>("", int(s.LiesUInt()));
    else if (typ == "unsigned int")
        knoten.Set<unsigned>("", s.LiesUInt());
    else if (typ == "TVektor" || typ == "TFarbe")
    {
        s.PruefeRest(12);
        // Declarators in one declaration are evaluated left to right. Reading directly inside the
        // constructor's arguments would leave the order of x, y and z open.
        const float x = s.LiesFloat(), y = s.LiesFloat(), z = s.LiesFloat();
        if (typ == "TVektor")
            knoten.Set<TVektor>("", TVektor(x, y, z));
        else
            knoten.Set<TFarbe>("", TFarbe(x, y, z));
    }
    else if (typ == "TAlphaFarbe")
    {
        s.PruefeRest(16);
        const float r = s.LiesFloat(), g = s.LiesFloat(), b = s.LiesFloat(), a = s.LiesFloat();
        knoten.Set<TAlphaFarbe>("", TAlphaFarbe(r, g, b, a));
    }
    else if (typ == "string")
        knoten.Set<std::string>("", s.LiesStringWert());
    else
        QUARN_MELDE_UND_WIRF("Internal Terror Of the Mighty Fuckup Squad",
                             "TEigenschaften_Serialisierung::StandardBinaerLeser::operator ()");
}
}
