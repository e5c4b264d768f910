#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "U_ClasseBasicaConexao.h"

// Which movement a purge removes. Codes are compared exactly as stored.
struct TFiltroLimpezaMovimento {
    QString CodContribuinte;
    // Empty: every establishment of the taxpayer.
    QString CodEstabelecimento;
    QString CodSistema;
    QDate DataInicial;
    QDate DataFinal;
    // The ECF statements: 0 every ECF unit, else that unit only.
    int NumECF = 0;
    // False keeps the rows altered after import (flg_status_reg 2): a document stays, with its
    // items and import rows, when it or any of them was altered.
    bool ExcluirAlterados = true;
};

// The statements of one table of a purge: the table's own statement and those of its
// integration-log mirror (tlg_) go together.
struct TEtapaLimpeza {
    QString Tabela;
    QString Descricao;
    QStringList Instrucoes;
};

// The purge of a taxpayer's imported movement in a date range, limited to one source system
// and optionally to one establishment: fiscal documents with their items and import rows, other
// documents with their items, ECF movements and Z reductions, inventory positions, each with its
// integration-log mirror. Fiscal documents are dated by the entry date when they are entries
// ("2") and by the document date otherwise; other documents by dta_docto_ex.
class TLimpaMovimentoFiscal : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TLimpaMovimentoFiscal(TConexaoServidor* ConexaoServidor,
                                               QObject* parent = nullptr);
    ~TLimpaMovimentoFiscal() override;

    // The purge in the caller's process: the document statements when chkDoctoFiscal, then the
    // ECF statements when chkMovtoECF, then commit. A failure of the system's family rolls
    // everything back and raises EVorstalDBError "Ocorreu um erro na execução da instrução
    // SQL." with the failure's message as detail.
    void LimparMovimentoFiscalPeriodo(const QString& CodContribuinte,
                                      const QString& CodEstabelecimento, const QString& CodSistema,
                                      const QDate& DataInicial, const QDate& DataFinal,
                                      bool chkDoctoFiscal, bool chkMovtoECF);

    // Fiscal documents and other documents, items before their documents.
    std::vector<TEtapaLimpeza> EtapasDocumentos(const TFiltroLimpezaMovimento& Filtro) const;
    // ECF movements and Z reductions.
    std::vector<TEtapaLimpeza> EtapasMovimentoECF(const TFiltroLimpezaMovimento& Filtro) const;
    // Inventory positions of the period (by dt_inv), complements first.
    std::vector<TEtapaLimpeza> EtapasInventario(const TFiltroLimpezaMovimento& Filtro) const;
    // The stages of a job kind: "XXX" documents and ECF movement, "DFI" documents, "ECF" ECF
    // movement, "INV" inventory. Raises EVorstalError for another kind or an incomplete filter.
    std::vector<TEtapaLimpeza> Etapas(const QString& Processo,
                                      const TFiltroLimpezaMovimento& Filtro) const;

  private:
    QString FiltroBase(const TFiltroLimpezaMovimento& f, const QString& colunaData,
                       bool comECF) const;
    void ValidarFiltro(const TFiltroLimpezaMovimento& f) const;
};
