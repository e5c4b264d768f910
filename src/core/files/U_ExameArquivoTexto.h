#pragma once

#include <QString>

// What a text file holds, read once before its lines are: how many lines, whether any of them
// holds more than blanks, and whether its bytes are UTF-8 rather than Windows-1252.
struct TExameArquivoTexto {
    // Lines ending at CR LF, CR or LF; a last line without its line break counts too.
    qint64 Linhas = 0;
    // Some byte is neither a blank nor a line end.
    bool ComTexto = false;
    // The bytes are valid UTF-8 with at least one multi-byte sequence: a file saved in UTF-8,
    // which read as Windows-1252 would be garbled (a plain ASCII file reads alike either way).
    bool Utf8 = false;

    // Reads the file once; EVorstalError when it cannot be opened or read.
    static TExameArquivoTexto Examinar(const QString& Caminho);
};
