#pragma once

#include <QStringView>
#include <algorithm>

// Whether every character of the text is ASCII: such a text compares, folds case and converts
// to bytes as it stands, without Unicode's full mappings.
inline bool TextoAscii(QStringView Texto) {
    return std::all_of(Texto.cbegin(), Texto.cend(), [](QChar c) { return c.unicode() < 0x80; });
}
