// XmlHelfer.h -- required, typed attributes of XML definition files.
#pragma once

#include <filesystem>
#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace XmlHelfer
{
// Elements nested deeper than this are refused before TinyXML sees them: it parses and frees elements
// recursively, and a deep enough document overflows the stack. No file of the game comes near it.
inline constexpr int MaxTiefe = 256;

// Reads and parses an XML file; false when it cannot be read, is nested deeper than MaxTiefe (logged) or is
// not well-formed. Parsed from a zero-padded copy rather than the open file: TinyXML's UTF-8 stepping can run
// a few bytes past the end of a truncated document.
bool LadeDokument(TiXmlDocument& dokument, const std::filesystem::path& pfad);

// Parses text of the given length from a zero-padded copy, for the same reason; false when nested too deep
// (logged) or not well-formed.
bool ParseDokument(TiXmlDocument& dokument, const char* text, size_t laenge);

// As LadeDokument, with white-space condensing off, so texts keep their blanks and line breaks. TinyXML's
// switch is global: it is on again afterwards, whatever happens.
bool LadeDokumentOhneVerdichtung(TiXmlDocument& dokument, const std::filesystem::path& pfad);

// An unsigned number as boost::lexical_cast reads it, except that a minus sign is refused instead of wrapping
// ("-1" would give 4294967295); throws boost::bad_lexical_cast.
unsigned TextZuUnsigned(const char* text);

// The attribute converted to T (int, unsigned, float or std::string); the whole text must convert.
// A missing attribute throws Quarn_Ausnahme "Attribut \"%s\" erwartet in Element \"%s\"."; a text that does
// not convert throws "Attribut \"%s\" in Node \"%s\" konnte nicht in Zieltyp konvertiert werden - %s".
template <class T> T LiesAttribut(const TiXmlElement* element, const char* attribut);
}
