// XmlHelfer.h -- required, typed attributes of XML definition files.
#pragma once

#include <string>

class TiXmlElement;

namespace XmlHelfer
{
// The attribute converted to T (int, unsigned, float or std::string); the whole text must convert.
// A missing attribute throws Quarn_Ausnahme "Attribut \"%s\" erwartet in Element \"%s\"."; a text that does
// not convert throws "Attribut \"%s\" in Node \"%s\" konnte nicht in Zieltyp konvertiert werden - %s".
template <class T>
T LiesAttribut(const TiXmlElement* element, const char* attribut);
}
