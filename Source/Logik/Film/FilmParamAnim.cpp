// FilmParamAnim.cpp -- the three value types of parameter animations and their segment 'FANO'.
#include "Film/FilmParamAnim.h"

#include <array>

#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// A value as its components, in the order the segment stores them.
template <class T> struct Komponenten;

// The general template has no body, so a value type without a specialisation here does not
// compile. N sizes the arrays that the shared code loops over.
template <> struct Komponenten<float>
{
    static constexpr size_t N = 1;
    static constexpr const char* typName = "float";
    static std::array<float, N> Zerlege(float w) { return {w}; }
    static float Baue(const std::array<float, N>& a) { return a[0]; }
    static void Schreibe(TEigenschaften& v, const std::string& name, float w) { v.Set<float>(name, w); }
};

template <> struct Komponenten<TVektor>
{
    static constexpr size_t N = 3;
    static constexpr const char* typName = "TVektor";
    static std::array<float, N> Zerlege(const TVektor& w) { return {w.x, w.y, w.z}; }
    static TVektor Baue(const std::array<float, N>& a) { return TVektor(a[0], a[1], a[2]); }
    static void Schreibe(TEigenschaften& v, const std::string& name, const TVektor& w) { v.SetVektor(name, w); }
};

// Zerlege and Baue must keep the same order, here r, g, b, a: it pairs the components in the
// arithmetic and is also the order in the segment.
template <> struct Komponenten<TAlphaFarbe>
{
    static constexpr size_t N = 4;
    static constexpr const char* typName = "TAlphaFarbe";
    static std::array<float, N> Zerlege(const TAlphaFarbe& w) { return {w.r, w.g, w.b, w.a}; }
    static TAlphaFarbe Baue(const std::array<float, N>& a) { return TAlphaFarbe(a[0], a[1], a[2], a[3]); }
    static void Schreibe(TEigenschaften& v, const std::string& name, const TAlphaFarbe& w) { v.SetAlphaFarbe(name, w); }
};
}

// Keeps the difference in place of the target, so that Wert needs one multiplication and one
// addition per component. A start of 2 and a target of 5 store 2 and 3.
template <class T>
FilmParamAnim<T>::FilmParamAnim(const std::string& name, AnimKurveTyp kurve, const T& startWert, const T& zielWert,
                                TZeit start, TZeit dauer)
    : FilmParamAnimBasis(name, kurve, start, dauer), startWert(startWert)
{
    using K = Komponenten<T>;
    const auto s = K::Zerlege(startWert), z = K::Zerlege(zielWert);
    std::array<float, K::N> d{};
    for (size_t i = 0; i < K::N; ++i)
        d[i] = z[i] - s[i];
    differenz = K::Baue(d);
}

// With start 2 and difference 3, a k of 0.5 gives 3.5 and a k of 1 gives 5. k is not limited here,
// so a value outside 0 to 1 goes past the start or the target.
template <class T> T FilmParamAnim<T>::Wert(float k) const
{
    using K = Komponenten<T>;
    auto s = K::Zerlege(startWert);
    const auto d = K::Zerlege(differenz);
    for (size_t i = 0; i < K::N; ++i)
        s[i] += k * d[i];
    return K::Baue(s);
}

template <class T> void FilmParamAnim<T>::Bewege(TZeit jetzt, TEigenschaften& variablen) const
{
    float k = 0.0f;
    // Before the start Kurvenwert returns false and the variable keeps what it holds. After the
    // end the fraction stays at 1, so a further call writes the same final value again.
    if (Kurvenwert(jetzt, k))
        Komponenten<T>::Schreibe(variablen, name, Wert(k));
}

template <class T> const char* FilmParamAnim<T>::GetTypName() const { return Komponenten<T>::typName; }

template <class T> void FilmParamAnim<T>::Lade(TSpeicher& speicher)
{
    using K = Komponenten<T>;
    // 'FANO' encloses the 'FANI' segment of the base, then N floats of the start and N of the
    // difference: 2 for a float, 6 for a vector, 8 for a colour. The type itself is not in it; the
    // module has read that beforehand.
    TSegmentLeser leser(speicher, SegmentKennung("FANO"), Version);
    LadeBasis(speicher);
    std::array<float, K::N> s{}, d{};
    for (float& f : s)
        leser >> f;
    for (float& f : d)
        leser >> f;
    startWert = K::Baue(s);
    differenz = K::Baue(d);
    leser.Ende();
}

template <class T> void FilmParamAnim<T>::Speichere(TSpeicher& speicher) const
{
    using K = Komponenten<T>;
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FANO"), Version);
    SpeichereBasis(speicher);
    for (float f : K::Zerlege(startWert))
        schreiber << f;
    // The difference is stored as it is, not the target, so loading needs no subtraction.
    for (float f : K::Zerlege(differenz))
        schreiber << f;
    schreiber.Ende();
}

// The member bodies exist only in this file, so other files link against these three
// instantiations. A further type needs its Komponenten, a line here, the extern line in the header
// and a branch in NeueAnim.
template class FilmParamAnim<float>;
template class FilmParamAnim<TVektor>;
template class FilmParamAnim<TAlphaFarbe>;
}
