#pragma once

#include <QString>

// Edit masks in the platform's masked-edit syntax: the mask, then optionally ";0" (literals are
// not stored with the value) or ";1" (they are), then optionally ";" and the placeholder
// character. Mask characters: 0 9 # L l A a C c take one character of the value each; > and <
// switch to capitals and small letters, <> switches back; \ makes the next character literal;
// ! is ignored; anything else is a literal.
//
// The value as the mask shows it. A value stored without literals has them inserted; a value
// stored with them is returned unchanged; an empty value stays empty. Positions the value does
// not reach show the placeholder.
QString FormatMaskText(const QString& mascara, const QString& valor);
