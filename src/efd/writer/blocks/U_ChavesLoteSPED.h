#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TClientDataSet;

// The keys of a batch of parent rows, as their children's rows carry them: per row its key, and
// per part of the key the distinct values of the batch (in the order first seen), which the
// children's query of the batch filters by. A row with an empty part has no key: its children's
// one-row queries find nothing.
class TChavesLoteSPED {
  public:
    // A part of the key from the current row of the batch; empty when the row has none.
    using TParte = std::function<QString(TClientDataSet&)>;

    explicit TChavesLoteSPED(std::vector<TParte> Partes);

    // Reads the keys of every row of Lote (the cursor ends past the last row).
    void Coletar(TClientDataSet& Lote);
    // The key of the current row of Dados; empty when a part is.
    QString ChaveDaLinha(TClientDataSet& Dados) const;
    // The key of the batch's row Linha (from 0); empty when it has none.
    const QString& Chave(int Linha) const { return FChaves[std::size_t(Linha)]; }
    // The distinct values of the part Parte over the rows with a key.
    const QStringList& Valores(int Parte) const { return FValores[std::size_t(Parte)]; }

    // A numeric key as its child rows carry it (digits without leading zeros); empty when it
    // is not a number.
    static QString Numero(const QString& Valor);
    // The part read from the field Nome as text (empty when the row has no such field), as a
    // number (Numero), or as an integer written back as text (never empty: 0 for a null).
    static TParte Campo(const QString& Nome);
    static TParte CampoNumerico(const QString& Nome);
    static TParte CampoInteiro(const QString& Nome);

    // A stored document's whole key, as its row carries it and its children's rows do:
    // participant (COD_PART, PAI_PART), number (COD_DOC, PAI_DOC), the operation or kind where
    // the record holds more than one (the row's field Operacao read as an integer, PAI_OPER),
    // source system (SIS_DOC, PAI_SIS) and bookkeeping key (CHV_DOC, PAI_CHV). Documents alike
    // in the first three may come from other systems or bookkeeping keys (one keyed by hand,
    // one brought by a file): each has its own children.
    static TChavesLoteSPED Documento(const QString& Operacao = QString());
    // The children's key columns of Documento, with PAI_OPER when Operacao.
    static QStringList ColunasDocumento(bool Operacao = false);

  private:
    // The parts of the current row of Dados into Partes; false at the first empty one.
    bool Ler(TClientDataSet& Dados, QStringList& Partes) const;

    std::vector<TParte> FPartes;
    std::vector<QString> FChaves;
    std::vector<QStringList> FValores;
};
