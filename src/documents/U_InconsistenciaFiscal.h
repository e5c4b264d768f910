#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseBasicaConexao.h"
#include "U_RegistroAcertoInconsistencia.h"

class TClientDataSet;
class TDataSource;

// The three checks of the inconsistency search, in the viewer's order.
enum TProcessoInconsistencia { paDiferencaNota, paValorContabil, paContaContabil };

// Finds the documents of one establishment and date range whose values disagree, under one of
// three checks, over the movement: one row per item of the invoices, the other documents and the
// ECF coupon movements (each kind when selected), all with the same columns. The header result
// has one row per document, the item result the items, linked to the caller's header source by
// the document key; the inconsistent items of the current document are built on request. It also
// fills the SPED account of the items through the server's pkg_sped_icms procedures.
class TInconsistenciaFiscal : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    // The document key, in order, as the datasets' index and master fields.
    static const QString kChaveDocumento;
    static const QString kErroContasSPED;

    // `AMasterSource` is the source of the header rows the item dataset follows (may be null).
    TInconsistenciaFiscal(TConexaoServidor* ConexaoServidor, TDataSource* AMasterSource,
                          QObject* parent = nullptr);
    ~TInconsistenciaFiscal() override;

    TClientDataSet* CDS_Cabecalho() const { return FCabecalho; }
    TClientDataSet* CDS_Itens() const { return FItens; }
    TClientDataSet* CDS_Itens_Inconsistencia() const { return FItensInconsistencia; }

    TProcessoInconsistencia ProcessoInconsistencia = paDiferencaNota;
    QDate DtaInicial;
    QDate DtaFinal;
    QString CodContribuinte;
    QString CodEstabelecimento;
    TDoctoFiltro DoctoFiltro = TDoctoFiltro::Todos();
    // A difference must exceed it; a negative tolerance lists every difference.
    double Tolerancia = 0;
    // The tenant every branch is limited to (the logged one by default; empty: none).
    QString Licenca;

    // Stores the seven properties, then loads and formats the header and item results. Errors of
    // the database propagate.
    void PesquisaInconsistencia(TProcessoInconsistencia AProcessoInconsistencia,
                                const QString& ACodContribuinte, const QString& ACodEstabelecimento,
                                const QDate& ADtaInicial, const QDate& ADtaFinal,
                                const TDoctoFiltro& ADoctoFiltro, double ATolerancia);
    // Rebuilds the inconsistent items from the items of the current header row: those whose
    // accounting value differs from their item value.
    void Gera_CDS_Inconsistencia();
    // Runs the account-filling procedures for the stored taxpayer, range and kinds; any failure
    // raises EVorstalException kErroContasSPED.
    void PreencheContaSPED(bool SomenteContasNulas);

    QString SQLInconsistenciaCabecalho() const;
    // The items of the movement; once a header result is loaded, only those of its documents
    // (the others could never show through the header link).
    QString SQLInconsistenciaItens() const;
    void CarregaInconsistenciaCabecalho();
    void CarregaInconsistenciaItens();

    // The movement of the selected kinds (its branches in the order invoices, other documents,
    // ECF), and one branch alone.
    // `ApenasListados`: only the documents of the loaded header result.
    QString SQLMovimento(bool ApenasListados = false) const;
    // `Documento`: a condition on the item's document code ("in (...)"); empty: none.
    QString SQLAnaliticoNFiscal(bool ApenasListados = false,
                                const QString& Documento = QString()) const;
    QString SQLAnaliticoDoctoEx(bool ApenasListados = false) const;
    QString SQLAnaliticoECF(bool ApenasListados = false) const;
    // Whether the database holds the ECF tables (the Z reductions and coupon movements).
    bool ECFDisponivel();
    // The procedures PreencheContaSPED calls, in order, for the stored kinds.
    QStringList ProcedimentosContaSPED(bool SomenteContasNulas) const;

  private:
    // The "from ... where ..." of each branch.
    QString CorpoNFiscal(bool ApenasListados, const QString& Documento) const;
    QString CorpoDoctoEx(bool ApenasListados) const;
    QString CorpoECF(bool ApenasListados) const;
    // The movement of the kinds given summed per document of each branch: the header columns,
    // the situation, the sum of the accounting value and the count of items without account.
    QString SQLMovimentoAgrupado(const TDoctoFiltro& Tipos) const;
    // The invoice branch of it: the items of the period's headers summed once per document key,
    // then joined to their headers.
    QString SQLAgrupadoNFiscal() const;
    void FormatarResultado(TClientDataSet* DataSet, bool Itens);
    // The taxpayer, establishment and tenant conditions of a branch's alias.
    QString FiltroBranch(const QString& Alias) const;
    QString FiltroCFOP(const QString& Alias) const;
    // The entry/exit date (the document's own date when it has none) within the range.
    QString FiltroPeriodo(const QString& EntSai, const QString& Documento) const;
    // The join of the invoice items (dfi) to their accounting values (vc) over the branch's
    // documents (dfc) and the further condition Documento on them.
    QString ValorContabil(const QString& Documento) const;
    // " and <coluna> in (<the listed documents of the kind>)" while the items follow a loaded
    // header result; empty otherwise.
    QString FiltroDocumentos(bool ApenasListados, TTipoDocto Tipo, const QString& Coluna) const;
    // Takes the document codes of each kind from the loaded header result.
    void GuardarDocumentosListados();

    TClientDataSet* FCabecalho = nullptr;
    TClientDataSet* FItens = nullptr;
    TClientDataSet* FItensInconsistencia = nullptr;
    // The listed documents' codes by kind, taken when a header result is loaded.
    bool FItensDosListados = false;
    QList<qint64> FListados[3];
};
