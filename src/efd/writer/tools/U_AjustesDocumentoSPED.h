#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include "U_TiposBasicos.h"

// The ICMS adjustments of the documents of an EFD ICMS/IPI file: the observations the file
// declares (0460), each document's observations (C195) and the adjustments under them (C197).
// The store keeps one adjustment per document, code, item and rate: lines of the same key under
// the same observation are kept as one, their amounts summed and their texts joined; the same key
// under another observation, a line whose numbers cannot be read or a C197 without its C195
// refuses the document, naming the line.
class TAjustesDocumentoSPED {
  public:
    struct TAjuste {
        QString Documento;  // the key of the document's row (its C100 line)
        qint64 Linha = 0;   // the first C197 line of the adjustment
        QString CodObs;     // as the file writes it
        QString CodAj;
        QString Descricao;
        QString CodItem;
        Currency Base, Aliquota, Icms, Outros;
    };

    void Limpar();
    void Ler0460(const QString& Linha);
    void LerC195(const QString& Documento, const QString& Linha, qint64 NumLinha);
    void LerC197(const QString& Documento, const QString& Linha, qint64 NumLinha);

    // The file's text of an observation code; absent: the file declares none.
    bool TemObservacao(const QString& CodObs) const { return FTextos.contains(CodObs); }
    QString TextoObservacao(const QString& CodObs) const { return FTextos.value(CodObs); }
    // The adjustments, in file order.
    const QList<TAjuste>& Ajustes() const { return FAjustes; }
    // The refusals of the reading, by document.
    const QMap<QString, QString>& Recusas() const { return FRecusas; }

  private:
    void Recusar(const QString& Documento, const QString& Motivo);

    QHash<QString, QString> FTextos;
    QList<TAjuste> FAjustes;
    // The adjustment of each document, code, item and rate, by its place in FAjustes.
    QHash<QString, qsizetype> FPorChave;
    QMap<QString, QString> FRecusas;
    QString FDocumento;  // the document of the last C195
    QString FCodObs;     // its observation
};
