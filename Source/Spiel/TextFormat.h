// TextFormat.h -- translated texts and the one way to fill translated format patterns.
#pragma once

#include <boost/format.hpp>
#include <string>

namespace Spiel
{
// The translation of a message id (the id itself when no catalogue knows it; empty for an empty id).
std::string Text(const std::string& id);

// The number with that many decimals (0 to 9) and the language's decimal mark ("0,11" in German); a full stop
// where no catalogue names a mark.
std::string Dezimalzahl(double wert, int stellen);

// Fills a pattern with %1%, %2%, ... placeholders. Patterns come from the catalogues, which the game does not
// control: a malformed pattern, or one with more or fewer placeholders than values, never throws; surplus
// values are dropped and missing ones stay empty.
template <class... A> std::string FormatiereText(const std::string& muster, const A&... werte)
{
    boost::format f;
    f.exceptions(boost::io::no_error_bits);
    f.parse(muster);
    (f % ... % werte);
    return f.str();
}

// The translation of the id used as a pattern.
template <class... A> std::string FormatiereUebersetzt(const std::string& id, const A&... werte)
{
    return FormatiereText(Text(id), werte...);
}
}
