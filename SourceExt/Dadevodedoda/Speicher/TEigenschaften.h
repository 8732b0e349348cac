// TEigenschaften.h -- a tree of named nodes with typed values, addressed by dotted paths.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TFarbe.h"
#include "Kern/TVektor.h"

// Each node may hold one value of the types "float", "int", "unsigned int", "string", "TVektor", "TFarbe" or
// "TAlphaFarbe" and any number of children ordered by byte-wise key. "konfig.licht" is the child "licht" of
// the child "konfig"; an empty path is the node itself, empty pieces are names, a trailing '.' adds nothing.
//
// A vector or colour appears in two forms: as one value of type "TVektor"/"TAlphaFarbe" (readers, Set<T>) or
// as float children x, y, z / r, g, b, a (SetVektor, SetAlphaFarbe). Each user reads the form it writes.
class TEigenschaften
{
public:
    class KinderMap : public std::map<std::string, TEigenschaften, std::less<>>
    {
    public:
        // Inserts a child; an existing child of that name stays and is returned with false.
        std::pair<iterator, bool> Einfuegen(value_type&& kind) { return insert(std::move(kind)); }
        std::pair<iterator, bool> Einfuegen(const value_type& kind) { return insert(kind); }
    };

    using ZuTextFunktion = std::string (*)(const void* wert);
    using FreigabeFunktion = void (*)(void* wert);

    TEigenschaften() = default;
    explicit TEigenschaften(std::string name) : name(std::move(name)) {}
    TEigenschaften(const TEigenschaften& quelle);
    TEigenschaften(TEigenschaften&& quelle) noexcept;
    TEigenschaften& operator=(const TEigenschaften& quelle);
    TEigenschaften& operator=(TEigenschaften&& quelle) noexcept;
    ~TEigenschaften();

    // Walks the path, creating every missing node (no value, no children) on the way.
    TEigenschaften& HoleKnoten(std::string_view pfad);
    // The same walk without creating; null when a piece is missing.
    TEigenschaften* FindeKnoten(std::string_view pfad);
    const TEigenschaften* FindeKnoten(std::string_view pfad) const;

    // The value at the path, or the default when the path is missing, the node has no value or a value of
    // another kind. The 4-byte scalars (float, int, unsigned int) read each other's bits, so an unsigned
    // int can be read as an int; the other types must match exactly. A scalar read as another scalar type
    // refers to a per-node copy that the next such read of that node overwrites: copy it out at once.
    template <class T> const T& Get(std::string_view pfad, const T& standard) const;
    // The value at the path; throws Quarn_Ausnahme "Ungueltiger Pfad" unless the node holds exactly a T.
    template <class T> T& GetKnoten(std::string_view pfad);
    template <class T> const T& GetKnoten(std::string_view pfad) const;

    // Creates the node when needed, releases its old value and stores this one with its type.
    // T (here and above) is one of float, int, unsigned int, std::string, TVektor, TFarbe, TAlphaFarbe;
    // other types do not link.
    template <class T> TEigenschaften& Set(std::string_view pfad, const T& wert);
    // The node at the path gets the float children x, y, z; its own value stays.
    TEigenschaften& SetVektor(std::string_view pfad, const TVektor& wert);
    // The node at the path gets the float children r, g, b, a; its own value stays.
    TEigenschaften& SetAlphaFarbe(std::string_view pfad, const TAlphaFarbe& wert);
    static void SetzeVektorKinder(TEigenschaften& knoten, const TVektor& wert);
    static void SetzeFarbKinder(TEigenschaften& knoten, const TAlphaFarbe& wert);

    // Removes the direct child of that name with its whole subtree; nothing when there is none.
    void EntferneKind(const std::string& kindName);
    // Releases the node's value; children stay.
    void LoescheWert();

    bool HatWert() const { return typName != nullptr; }
    // "float", "int", ... or null for a node without value.
    const char* GetTypName() const { return typName; }
    // The value's text form ("" without value): floats up to nine significant digits, vectors and colours
    // with six, blank-separated, a vector followed by a line feed.
    std::string WertAlsText() const;
    // The value when the node holds exactly a T, else null.
    template <class T> const T* GetWert() const;

    const std::string& GetName() const { return name; }
    void SetName(std::string neuerName) { name = std::move(neuerName); }
    KinderMap& GetKinder() { return kinder; }
    const KinderMap& GetKinder() const { return kinder; }

private:
    template <class T> const T* Lesbar() const;
    void KopiereWert(const TEigenschaften& quelle);
    void UebernimmWert(TEigenschaften& quelle) noexcept;

    std::string name;
    const char* typName = nullptr;
    ZuTextFunktion zuText = nullptr;
    FreigabeFunktion freigabe = nullptr;
    alignas(8) unsigned char wert[32] = {};
    alignas(4) mutable unsigned char umgedeutet[4] = {}; // a scalar read as another scalar type
    KinderMap kinder;
};
