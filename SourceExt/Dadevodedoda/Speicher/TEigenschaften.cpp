// TEigenschaften.cpp -- nodes, paths, typed values and deep copies of property trees.
#include "Speicher/TEigenschaften.h"

#include <boost/lexical_cast.hpp>
#include <cstdio>
#include <cstring>
#include <new>

#include "Kern/Quarn_Ausnahme.h"

namespace
{
// Implements a tree of named nodes, each with child nodes and at most one typed value built in
// place in a raw buffer. The type name, text function and release function describe that buffer:
// Set fills them, LoescheWert clears them, and copies and moves carry them along. Dotted paths
// lead to nodes; HoleKnoten creates missing ones, FindeKnoten answers null. Typed reads check the
// stored type name before touching the bytes.
constexpr const char* NameFloat = "float";
constexpr const char* NameInt = "int";
constexpr const char* NameUInt = "unsigned int";
constexpr const char* NameString = "string";
constexpr const char* NameVektor = "TVektor";
constexpr const char* NameFarbe = "TFarbe";
constexpr const char* NameAlphaFarbe = "TAlphaFarbe";

// Null equals nothing, not even null, so a node without a value matches no type.
bool Gleich(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

bool IstSkalar(const char* typ) { return Gleich(typ, NameFloat) || Gleich(typ, NameInt) || Gleich(typ, NameUInt); }

// The caller must have checked the type name first. The launder is needed because the object was
// created by placement new inside a byte buffer.
template <class T> const T& Als(const void* wert) { return *std::launder(static_cast<const T*>(wert)); }

// Reads anzahl floats lying side by side, so the callers depend on the member order of the vector
// and colour types. 1, 0.5 and 2 become "1 0.5 2" plus ende. A finite float takes at most 12
// characters with %g, so four with their spaces need 51 of the 128 bytes.
std::string FloatsText(const float* f, int anzahl, const char* ende)
{
    char puffer[128];
    int n = 0;
    for (int i = 0; i < anzahl; ++i)
        n += std::snprintf(puffer + n, sizeof puffer - size_t(n), i ? " %g" : "%g", double(f[i]));
    std::snprintf(puffer + n, sizeof puffer - size_t(n), "%s", ende);
    return puffer;
}

void GibNichtsFrei(void*) {}
void GibStringFrei(void* wert) { std::launder(static_cast<std::string*>(wert))->~basic_string(); }

// Name, text form and release function of each value type.
template <class T> struct Typ;
template <> struct Typ<float>
{
    static constexpr const char* name = NameFloat;
    // lexical_cast writes enough digits to read the same float back, where std::to_string would
    // stop at six decimals.
    static std::string Text(const void* w) { return boost::lexical_cast<std::string>(Als<float>(w)); }
};
template <> struct Typ<int>
{
    static constexpr const char* name = NameInt;
    static std::string Text(const void* w) { return std::to_string(Als<int>(w)); }
};
template <> struct Typ<unsigned>
{
    static constexpr const char* name = NameUInt;
    static std::string Text(const void* w) { return std::to_string(Als<unsigned>(w)); }
};
template <> struct Typ<std::string>
{
    static constexpr const char* name = NameString;
    static std::string Text(const void* w) { return Als<std::string>(w); }
};
template <> struct Typ<TVektor>
{
    static constexpr const char* name = NameVektor;
    static std::string Text(const void* w) { return FloatsText(&Als<TVektor>(w).x, 3, "\n"); }
};
template <> struct Typ<TFarbe>
{
    static constexpr const char* name = NameFarbe;
    static std::string Text(const void* w) { return FloatsText(&Als<TFarbe>(w).r, 3, ""); }
};
template <> struct Typ<TAlphaFarbe>
{
    static constexpr const char* name = NameAlphaFarbe;
    static std::string Text(const void* w) { return FloatsText(&Als<TAlphaFarbe>(w).r, 4, ""); }
};

// Strings are built in place in a node's buffer, so a standard library with a larger or more
// strictly aligned string stops the build here.
static_assert(sizeof(std::string) <= 32 && alignof(std::string) <= 8);
}

TEigenschaften::TEigenschaften(const TEigenschaften& quelle) : name(quelle.name), kinder(quelle.kinder)
{
    KopiereWert(quelle);
}

TEigenschaften::TEigenschaften(TEigenschaften&& quelle) noexcept
    : name(std::move(quelle.name)), kinder(std::move(quelle.kinder))
{
    UebernimmWert(quelle);
}

TEigenschaften& TEigenschaften::operator=(const TEigenschaften& quelle)
{
    // Through a copy: the source may live inside this node's own children.
    if (this != &quelle)
        *this = TEigenschaften(quelle);
    return *this;
}

// The node also takes the source's name, while the key under which its own parent stores it stays
// the same. When a child is assigned to its parent, its content waits in the local while clear
// destroys the emptied child.
TEigenschaften& TEigenschaften::operator=(TEigenschaften&& quelle) noexcept
{
    if (this == &quelle)
        return *this;
    TEigenschaften uebernommen(std::move(quelle)); // the source may be one of our children
    LoescheWert();
    kinder.clear();
    name = std::move(uebernommen.name);
    kinder = std::move(uebernommen.kinder);
    UebernimmWert(uebernommen);
    return *this;
}

TEigenschaften::~TEigenschaften() { LoescheWert(); }

// Expects a node without a live string, since the buffer is overwritten without a release. A
// string must be copy-constructed, because copying its bytes would make two nodes own one
// allocation.
void TEigenschaften::KopiereWert(const TEigenschaften& quelle)
{
    typName = quelle.typName;
    zuText = quelle.zuText;
    freigabe = quelle.freigabe;
    if (Gleich(typName, NameString))
        new (wert) std::string(Als<std::string>(quelle.wert));
    else
        std::memcpy(wert, quelle.wert, sizeof wert);
}

// Has the same precondition as KopiereWert. A moved string leaves the source without a value;
// other types leave the source's value in place.
void TEigenschaften::UebernimmWert(TEigenschaften& quelle) noexcept
{
    typName = quelle.typName;
    zuText = quelle.zuText;
    freigabe = quelle.freigabe;
    if (Gleich(typName, NameString))
    {
        new (wert) std::string(std::move(*std::launder(reinterpret_cast<std::string*>(quelle.wert))));
        quelle.LoescheWert();
    }
    else
        std::memcpy(wert, quelle.wert, sizeof wert);
}

// The destructor must run before the bytes are zeroed. With freigabe null afterwards, a second
// call releases nothing. Name and children stay.
void TEigenschaften::LoescheWert()
{
    if (freigabe)
        freigabe(wert);
    typName = nullptr;
    zuText = nullptr;
    freigabe = nullptr;
    std::memset(wert, 0, sizeof wert);
}

// "a.b" gives the piece "a", continues at position 2 and gives "b". An empty path means this node,
// "a." ends at "a", and "a..b" passes through a child with an empty name.
TEigenschaften& TEigenschaften::HoleKnoten(std::string_view pfad)
{
    TEigenschaften* knoten = this;
    size_t pos = 0;
    while (pos < pfad.size())
    {
        const size_t punkt = pfad.find('.', pos);
        const std::string_view stueck = pfad.substr(pos, punkt == std::string_view::npos ? punkt : punkt - pos);
        pos = punkt == std::string_view::npos ? pfad.size() : punkt + 1;
        auto it = knoten->kinder.find(stueck);
        // The piece is used twice, as the map key and as the constructor argument of the new node.
        if (it == knoten->kinder.end())
            it = knoten->kinder.try_emplace(std::string(stueck), std::string(stueck)).first;
        knoten = &it->second;
    }
    return *knoten;
}

// Must split paths exactly as HoleKnoten does, or values stored by Set would not be found again.
const TEigenschaften* TEigenschaften::FindeKnoten(std::string_view pfad) const
{
    const TEigenschaften* knoten = this;
    size_t pos = 0;
    while (pos < pfad.size())
    {
        const size_t punkt = pfad.find('.', pos);
        const std::string_view stueck = pfad.substr(pos, punkt == std::string_view::npos ? punkt : punkt - pos);
        pos = punkt == std::string_view::npos ? pfad.size() : punkt + 1;
        const auto it = knoten->kinder.find(stueck);
        if (it == knoten->kinder.end())
            return nullptr;
        knoten = &it->second;
    }
    return knoten;
}

TEigenschaften* TEigenschaften::FindeKnoten(std::string_view pfad)
{
    return const_cast<TEigenschaften*>(std::as_const(*this).FindeKnoten(pfad));
}

template <class T> const T* TEigenschaften::GetWert() const
{
    return Gleich(typName, Typ<T>::name) ? &Als<T>(wert) : nullptr;
}

// float, int and unsigned may be read as one another, but by bit pattern and not by conversion: a
// stored float 1.0 read as int gives 1065353216. Other types need an exact match.
template <class T> const T* TEigenschaften::Lesbar() const
{
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, unsigned>)
    {
        if (Gleich(typName, Typ<T>::name))
            return &Als<T>(wert);
        if (!IstSkalar(typName))
            return nullptr;
        T bits;
        std::memcpy(&bits, wert, sizeof bits);
        // The result lives in umgedeutet, so the next such read from this node changes what an
        // earlier reference shows.
        return new (umgedeutet) T(bits);
    }
    else
        return GetWert<T>();
}

// May return standard itself, so a caller that keeps the reference must keep the default alive
// too.
template <class T> const T& TEigenschaften::Get(std::string_view pfad, const T& standard) const
{
    const TEigenschaften* knoten = FindeKnoten(pfad);
    const T* gelesen = knoten ? knoten->Lesbar<T>() : nullptr;
    return gelesen ? *gelesen : standard;
}

// Stricter than Get: a missing node and any other stored type, even int for unsigned, both end in
// QUARN_WIRF.
template <class T> const T& TEigenschaften::GetKnoten(std::string_view pfad) const
{
    const TEigenschaften* knoten = FindeKnoten(pfad);
    const T* gelesen = knoten ? knoten->GetWert<T>() : nullptr;
    if (!gelesen)
        QUARN_WIRF("Ungueltiger Pfad", "TEigenschaften::GetKnoten");
    return *gelesen;
}

template <class T> T& TEigenschaften::GetKnoten(std::string_view pfad)
{
    return const_cast<T&>(std::as_const(*this).GetKnoten<T>(pfad));
}

template <class T> TEigenschaften& TEigenschaften::Set(std::string_view pfad, const T& neu)
{
    T kopie = neu; // the new value may live in the storage about to be released
    TEigenschaften& knoten = HoleKnoten(pfad);
    knoten.LoescheWert();
    new (knoten.wert) T(std::move(kopie));
    // These three fields must fit the object just built: the name admits reads and selects string
    // copying, and freigabe destroys the value later.
    knoten.typName = Typ<T>::name;
    knoten.zuText = &Typ<T>::Text;
    knoten.freigabe = std::is_same_v<T, std::string> ? &GibStringFrei : &GibNichtsFrei;
    return knoten;
}

// Stores three float children, not one TVektor value, so the parts are read as "pfad.x" and so on.
// A value the node already holds stays.
TEigenschaften& TEigenschaften::SetVektor(std::string_view pfad, const TVektor& neu)
{
    TEigenschaften& knoten = HoleKnoten(pfad);
    SetzeVektorKinder(knoten, neu);
    return knoten;
}

TEigenschaften& TEigenschaften::SetAlphaFarbe(std::string_view pfad, const TAlphaFarbe& neu)
{
    TEigenschaften& knoten = HoleKnoten(pfad);
    SetzeFarbKinder(knoten, neu);
    return knoten;
}

void TEigenschaften::SetzeVektorKinder(TEigenschaften& knoten, const TVektor& neu)
{
    // neu may refer to a vector stored in child x, which the first Set would release.
    const TVektor v = neu;
    knoten.Set<float>("x", v.x);
    knoten.Set<float>("y", v.y);
    knoten.Set<float>("z", v.z);
}

void TEigenschaften::SetzeFarbKinder(TEigenschaften& knoten, const TAlphaFarbe& neu)
{
    const TAlphaFarbe c = neu;
    knoten.Set<float>("r", c.r);
    knoten.Set<float>("g", c.g);
    knoten.Set<float>("b", c.b);
    knoten.Set<float>("a", c.a);
}

// Takes the key of a direct child; dots are not split as in a path. An unknown name changes
// nothing.
void TEigenschaften::EntferneKind(const std::string& kindName)
{
    const auto it = kinder.find(kindName);
    if (it == kinder.end())
        return;
    // Detach first: the subtree is destroyed outside the map, so no reference into it is used while it goes.
    TEigenschaften weg(std::move(it->second));
    // Erasing by iterator matters: kindName may be the child's own name, whose content has just
    // been moved away.
    kinder.erase(it);
}

// A node without a value and one holding an empty string give the same result.
std::string TEigenschaften::WertAlsText() const { return zuText ? zuText(wert) : std::string(); }

// The templates are defined only here, so other source files can link just the types listed below.
// A new type also needs a Typ specialization, must fit the buffer, and, if it owns memory, needs
// its own branch wherever strings have one.
#define TEIGENSCHAFTEN_TYP(T)                                                                                          \
    template const T* TEigenschaften::GetWert<T>() const;                                                              \
    template const T& TEigenschaften::Get<T>(std::string_view, const T&) const;                                        \
    template const T& TEigenschaften::GetKnoten<T>(std::string_view) const;                                            \
    template T& TEigenschaften::GetKnoten<T>(std::string_view);                                                        \
    template TEigenschaften& TEigenschaften::Set<T>(std::string_view, const T&);
TEIGENSCHAFTEN_TYP(float)
TEIGENSCHAFTEN_TYP(int)
TEIGENSCHAFTEN_TYP(unsigned)
TEIGENSCHAFTEN_TYP(std::string)
TEIGENSCHAFTEN_TYP(TVektor)
TEIGENSCHAFTEN_TYP(TFarbe)
TEIGENSCHAFTEN_TYP(TAlphaFarbe)
#undef TEIGENSCHAFTEN_TYP
