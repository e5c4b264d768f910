#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The ";"-separated file of the NCM/TIPI table, read whole. Lines end with CR LF, LF or CR. A
// file that is valid UTF-8 and holds bytes past ASCII, or that starts with the UTF-8 byte-order
// mark, is UTF-8; any other is Windows-1252. A value that starts with a quote runs to the
// matching quote (a doubled quote inside stands for one) and may hold the separator and line
// breaks; an opening quote left unmatched at the end of the file is read as a plain character.
class TArquivoCSVTIPI {
  public:
    // One record: its bytes as read, without the line end (a record holding quoted line breaks
    // spans several lines), and the line end that closed it (empty on the last line). Both
    // point into the file's bytes, valid while the reader lives (a change to them copies them).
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
    // The lines of the file as FuncoesBasicas::ContarLinhasArquivoTexto counts them: each CR LF,
    // CR or LF ends one, and a last line without its line end counts too.
    qint64 ContarLinhas() const;

    // The values of a record at every ";" outside quotes, quotes removed. A ";" that ends the
    // text closes its last value and opens no further one.
    static QStringList Dividir(const QString& Texto);

    // A value of a record, by its place in the record's bytes; `Aspas` when it holds a quote.
    struct TTrecho {
        qsizetype Inicio = 0;
        qsizetype Tamanho = 0;
        bool Aspas = false;
    };
    // The values of a record as Dividir finds them in its decoded text, found in its bytes
    // (the separator and the quote are the same byte in both encodings), so that only the
    // values used are decoded (Valor). The byte-order mark, when there is one, is left out.
    void DividirBytes(const QByteArray& Conteudo, std::vector<TTrecho>& Trechos) const;
    // A value found by DividirBytes, decoded and without its quotes: the value Dividir gives.
    QString Valor(const QByteArray& Conteudo, const TTrecho& Trecho) const;

  private:
    // The end of the record starting at `inicio` (the position of its line end), reading quoted
    // values when `aspas`; -1 when a quote opened there is never closed.
    qsizetype FimRegistro(qsizetype inicio, bool aspas) const;
    // Bytes of the file's encoding as text, the byte-order mark left as it stands.
    QString DecodificarBytes(const char* Dados, qsizetype Tamanho) const;

    QByteArray bytes_;
    qsizetype pos_ = 0;
    bool utf8_ = false;
};
