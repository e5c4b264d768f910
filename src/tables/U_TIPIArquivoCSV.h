#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The ";"-separated file of the NCM/TIPI table, read whole. Lines end with CR LF, LF or CR. A
// file that is valid UTF-8 and holds bytes past ASCII, or that starts with the UTF-8 byte-order
// mark, is UTF-8; any other is Windows-1252. A value that starts with a quote runs to the
// matching quote (a doubled quote inside stands for one) and may hold the separator and line
// breaks; an opening quote left unmatched at the end of the file is read as a plain character.
class TArquivoCSVTIPI {
  public:
    // One record: its bytes as read, without the line end (a record holding quoted line breaks
    // spans several lines), and the line end that closed it (empty on the last line).
    struct TRegistro {
        QByteArray Conteudo;
        QByteArray Fim;
    };

    explicit TArquivoCSVTIPI(const QByteArray& Bytes);

    // The next record; false at the end of the file. The byte-order mark, when there is one,
    // stays at the start of the first record's bytes (so a copy keeps the encoding).
    bool Ler(TRegistro& Registro);
    // The record's text, in the file's encoding, without the byte-order mark.
    QString Decodificar(const QByteArray& Conteudo) const;
    bool Utf8() const { return utf8_; }

    // The values of a record at every ";" outside quotes, quotes removed. A ";" that ends the
    // text closes its last value and opens no further one.
    static QStringList Dividir(const QString& Texto);

  private:
    // The end of the record starting at `inicio` (the position of its line end), reading quoted
    // values when `aspas`; -1 when a quote opened there is never closed.
    qsizetype FimRegistro(qsizetype inicio, bool aspas) const;

    QByteArray bytes_;
    qsizetype pos_ = 0;
    bool utf8_ = false;
};
