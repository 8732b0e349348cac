// SkriptHuelle.h -- the wrapper every native of the game's script interface is registered through: scripts hold
// SkriptGriffe, natives take and give plain pointers.
#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include <angelscript.h>

#include "Objekte/BasisKomponente.h"
#include "Objekte/BasisObjekt.h"
#include "Skript/SkriptGriff.h"
#include "Skript/SkriptVerwaltung.h"

namespace Logik::SkriptNatives
{
// The C++ types scripts reach only through a SkriptGriff.
template <class T> inline constexpr bool IstObjekt = std::is_base_of_v<BasisObjekt, std::remove_cv_t<T>>;
template <class T> inline constexpr bool IstKomponente = std::is_base_of_v<BasisKomponente, std::remove_cv_t<T>>;
template <class T> inline constexpr bool Gegriffen = IstObjekt<T> || IstKomponente<T>;

// The target of a handle; null for null and for a target that has gone. The script's types make sure the handle's
// target is a T: a handle of a type only ever holds what natives of that type gave out.
template <class T> T* ZielVon(SkriptGriff* griff)
{
    if (!griff)
        return nullptr;
    if constexpr (IstObjekt<T>)
        return static_cast<T*>(static_cast<BasisObjekt*>(griff->Ziel(SkriptGriff::Art::Objekt)));
    else
        return dynamic_cast<T*>(static_cast<BasisKomponente*>(griff->Ziel(SkriptGriff::Art::Komponente)));
}

// The handle for a target, with one reference for the receiver (the engine, for a native's result); null for null.
template <class T> SkriptGriff* GriffMitReferenz(T* ziel)
{
    if (!ziel)
        return nullptr;
    SkriptGriff* griff = const_cast<std::remove_cv_t<T>*>(ziel)->GetSkriptGriff();
    griff->AddRef();
    return griff;
}

// The handle for a target without a reference of its own: for SetArgObject, which takes its reference itself.
template <class T> SkriptGriff* GriffVon(T* ziel)
{
    return ziel ? const_cast<std::remove_cv_t<T>*>(ziel)->GetSkriptGriff() : nullptr;
}

namespace Huellen
{
// A native's parameter as the engine passes it, and back. A handle parameter arrives with a reference the callee
// gives back.
template <class P> struct Seite
{
    using Typ = P;
    static constexpr bool Griff = false;
    static P Hin(P p) { return p; }
};
template <class X>
requires Gegriffen<X>
struct Seite<X*>
{
    using Typ = SkriptGriff*;
    static constexpr bool Griff = true;
    static X* Hin(SkriptGriff* g) { return ZielVon<X>(g); }
};

// A native's result as the engine takes it, and the neutral value a call on a gone object answers.
template <class R> struct Rueck
{
    using Typ = R;
    static R Neutral()
    {
        if constexpr (std::is_lvalue_reference_v<R>)
        {
            // A reference answers a value of its own, cleared each time: a script may have written through it.
            using W = std::remove_cvref_t<R>;
            static W leer;
            leer = W{};
            return leer;
        }
        else if constexpr (!std::is_void_v<R>)
            return R{};
    }
};
template <class X>
requires Gegriffen<X>
struct Rueck<X*>
{
    using Typ = SkriptGriff*;
    static SkriptGriff* Neutral() { return nullptr; }
};

// What a native answers for a gone object where its type's neutral value would name something that exists: an id or
// a score player of 0 is the level's first object or the first player, so a script that looked the answer up would
// find the wrong one. -1, which scripts read as 0xFFFFFFFF, is what a destroyed object answers until it is deleted;
// no registered object has it, and FindeObjekt gives null for it.
template <auto F> struct Ausfall
{
    template <class R> static typename Rueck<R>::Typ Wert() { return Rueck<R>::Neutral(); }
};
struct KeinerAusfall
{
    template <class R> static R Wert() { return R(-1); }
};
template <> struct Ausfall<&BasisObjekt::GetId> : KeinerAusfall
{
};
template <> struct Ausfall<&BasisObjekt::GetPunkteZielSpieler> : KeinerAusfall
{
};

template <class R, class Aufruf> typename Rueck<R>::Typ Gib(Aufruf&& aufruf)
{
    if constexpr (std::is_void_v<R>)
        aufruf();
    else if constexpr (std::is_pointer_v<R> && Gegriffen<std::remove_pointer_t<R>>)
        return GriffMitReferenz(aufruf());
    else
        return aufruf();
}

// Gives back the references of the handle parameters when the call is over, on every path.
template <size_t N> class Freigabe
{
public:
    Freigabe() = default;
    Freigabe(const Freigabe&) = delete;
    Freigabe& operator=(const Freigabe&) = delete;
    ~Freigabe()
    {
        for (size_t i = 0; i < n; ++i)
            griffe[i]->Release();
    }
    template <class P> void Merke(typename Seite<P>::Typ wert)
    {
        if constexpr (Seite<P>::Griff)
            if (wert)
                griffe[n++] = wert;
    }

private:
    std::array<SkriptGriff*, N == 0 ? 1 : N> griffe{};
    size_t n = 0;
};

template <auto F, class R, class... A> struct Frei
{
    using Ret = typename Rueck<R>::Typ;

    static Ret Global(typename Seite<A>::Typ... a)
    {
        Freigabe<sizeof...(A)> freigabe;
        (freigabe.template Merke<A>(a), ...);
        return Gib<R>([&]() -> R { return F(Seite<A>::Hin(a)...); });
    }

    // The object comes last and carries no reference of its own. A gone object answers the neutral value uncalled.
    static Ret Methode(typename Seite<A>::Typ... a)
    {
        constexpr size_t n = sizeof...(A);
        static_assert(n > 0, "a method takes its object");
        using Typen = std::tuple<A...>;
        using Selbst = std::tuple_element_t<n - 1, Typen>;
        auto werte = std::forward_as_tuple(a...);
        Freigabe<n> freigabe;
        [&]<size_t... I>(std::index_sequence<I...>)
        {
            (freigabe.template Merke<std::tuple_element_t<I, Typen>>(std::get<I>(werte)), ...);
        }
        (std::make_index_sequence<n - 1>{});
        if constexpr (Seite<Selbst>::Griff)
            if (!Seite<Selbst>::Hin(std::get<n - 1>(werte)))
                return Ausfall<F>::template Wert<R>();
        return Gib<R>([&]() -> R { return F(Seite<A>::Hin(a)...); });
    }
};

template <auto F, class R, class C, class... A> struct Mitglied
{
    using Ret = typename Rueck<R>::Typ;

    static Ret Rufe(typename Seite<A>::Typ... a, typename Seite<C*>::Typ selbst)
    {
        Freigabe<sizeof...(A)> freigabe;
        (freigabe.template Merke<A>(a), ...);
        C* objekt = Seite<C*>::Hin(selbst);
        if (!objekt)
            return Ausfall<F>::template Wert<R>();
        return Gib<R>([&]() -> R { return (objekt->*F)(Seite<A>::Hin(a)...); });
    }
};

template <auto F, class Sig = decltype(F)> struct Huelle;
template <auto F, class R, class... A> struct Huelle<F, R (*)(A...)> : Frei<F, R, A...>
{
};
template <auto F, class R, class... A> struct Huelle<F, R (*)(A...) noexcept> : Frei<F, R, A...>
{
};
template <auto F, class R, class C, class... A> struct Huelle<F, R (C::*)(A...)> : Mitglied<F, R, C, A...>
{
};
template <auto F, class R, class C, class... A> struct Huelle<F, R (C::*)(A...) const> : Mitglied<F, R, const C, A...>
{
};
template <auto F, class R, class C, class... A> struct Huelle<F, R (C::*)(A...) noexcept> : Mitglied<F, R, C, A...>
{
};
template <auto F, class R, class C, class... A>
struct Huelle<F, R (C::*)(A...) const noexcept> : Mitglied<F, R, const C, A...>
{
};
}

// Registration of the natives, each through its wrapper: global functions, methods whose native takes the object
// last, and member functions of the game's classes.
template <auto F> void Global(const char* deklaration)
{
    SkriptVerwaltung::RegistriereGlobaleFunktion(deklaration, AngelScript::asFUNCTION(Huellen::Huelle<F>::Global));
}
template <auto F> void Methode(const char* typ, const char* deklaration)
{
    SkriptVerwaltung::RegistriereKlassenmethode(typ, deklaration, AngelScript::asFUNCTION(Huellen::Huelle<F>::Methode),
                                                AngelScript::asCALL_CDECL_OBJLAST);
}
template <auto F> void Mitglied(const char* typ, const char* deklaration)
{
    SkriptVerwaltung::RegistriereKlassenmethode(typ, deklaration, AngelScript::asFUNCTION(Huellen::Huelle<F>::Rufe),
                                                AngelScript::asCALL_CDECL_OBJLAST);
}

// The engine's reference counting of the handles.
void RegistriereGriffKlasse(const char* typ);
}
