#pragma once

#include <QDateTime>
#include <QString>
#include <exception>
#include <memory>

#include "U_ExameXml.h"

class QFileInfo;
class QThread;
class TNotaFiscal;

// What the reading of one XML file gives before the importer acts on it: the text with its line
// ends joined, the examination, the kind of document and, for an NF-e, a cancellation (of an
// NF-e or a CT-e) or a cancellation event, the holder read from the document. Preparing touches
// nothing but the file it reads (no log, no move, no database, no importer), so it may run on any
// thread; the importer applies the result on its own thread (TImportaXmlNfe::LoadFromFile), where
// every outcome line, move and log is written.
class TXmlPreparado {
  public:
    TXmlPreparado();
    ~TXmlPreparado();
    TXmlPreparado(const TXmlPreparado&) = delete;
    TXmlPreparado& operator=(const TXmlPreparado&) = delete;

    // The largest file read, in bytes: an NF-e, CT-e or CF-e is far smaller (the authorities take
    // messages of a few hundred kilobytes), so a larger file is refused before a byte of it is
    // read.
    static constexpr qint64 TamanhoMaximo = 32 * 1024 * 1024;

    // Reads the file. Never raises: a failure of the reading, the examination or the kind is
    // kept in Erro. A holder read on another thread is handed to Destino (the importer's).
    static std::unique_ptr<TXmlPreparado> Preparar(const QString& Caminho,
                                                   QThread* Destino = nullptr);

    // Whether the file read is still the file Info describes now (same size and times): a file
    // replaced, changed or made unreadable since is read again.
    bool Atual(const QFileInfo& Info) const;
    // A cancellation of a CT-e: its own root element, an infCanc element or the cancellation
    // event 110111.
    bool CancelamentoCTe() const;

    QString Caminho;
    // The file's lines, each followed by CR LF: kept only while the file is read.
    QString Texto;
    TExameXml Exame;
    // 0 NF-e (or its cancellation), 1 CT-e (or its cancellation), 2 NF-e cancellation event,
    // 3 CF-e; -1 unknown.
    int Tipo = -1;
    // What the reading raised (a file that cannot be opened, a text the parser refuses, a root
    // element that is no document); the rest is then empty.
    std::exception_ptr Erro;
    // Kinds 0 and 2, and a CT-e cancellation: the holder read. A structural error is only flagged
    // in it: filing the file in Invalidos is left to the importer
    // (TNotaFiscal::ArquivarErroEstrutura).
    std::unique_ptr<TNotaFiscal> Nota;

  private:
    // The file as it was when the reading began; a file that could not be opened is never
    // current.
    bool FLido = false;
    qint64 FTamanho = -1;
    QDateTime FModificado;
    QDateTime FAlterado;
};
