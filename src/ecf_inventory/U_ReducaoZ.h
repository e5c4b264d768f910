#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_InclusaoPorCopia.h"
#include "U_ListaFilhos.h"

class TConexaoServidor;

// A Z reduction (tab_freducaoz_old): the end-of-day record of one ECF unit of one
// establishment, with its counters (CRO, CRZ, COO), grand totals and the taxable bases per ICMS
// rate. It is identified by taxpayer, establishment, ECF code and date, and belongs to the
// fiscal bookkeeping period of its date. Two child lists follow the unit and day: the grouped
// coupons of the day (TCupomECF, never written) and the items of the coupon selected in
// num_coo_sel (TMovtoECF), written in the reduction's transaction. Deleting a reduction deletes
// every coupon item of its taxpayer, establishment, ECF and day. An import stores its rows by
// bulk copy.
class TReducaoZ : public TClasseNegocioEscrita, public TInclusaoPorCopia {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_ecf MEMBER num_ecf)
    Q_PROPERTY(QDate dta_reducaoz MEMBER dta_reducaoz)
    Q_PROPERTY(qint64 num_cro MEMBER num_cro)
    Q_PROPERTY(qint64 num_crz MEMBER num_crz)
    Q_PROPERTY(qint64 num_coo_ini MEMBER num_coo_ini)
    Q_PROPERTY(qint64 num_coo_fin MEMBER num_coo_fin)
    Q_PROPERTY(double vlr_gt_ini MEMBER vlr_gt_ini)
    Q_PROPERTY(double vlr_gt_fin MEMBER vlr_gt_fin)
    Q_PROPERTY(double vlr_bruto MEMBER vlr_bruto)
    Q_PROPERTY(double vlr_cancelado MEMBER vlr_cancelado)
    Q_PROPERTY(double vlr_contabil MEMBER vlr_contabil)
    Q_PROPERTY(double vlr_icms_7 MEMBER vlr_icms_7)
    Q_PROPERTY(double vlr_icms_12 MEMBER vlr_icms_12)
    Q_PROPERTY(double vlr_icms_18 MEMBER vlr_icms_18)
    Q_PROPERTY(double vlr_icms_25 MEMBER vlr_icms_25)
    Q_PROPERTY(double vlr_icms_st MEMBER vlr_icms_st)
    Q_PROPERTY(double vlr_icms_isento MEMBER vlr_icms_isento)
    Q_PROPERTY(double vlr_imposto MEMBER vlr_imposto)
    Q_PROPERTY(qint64 mapa_id MEMBER mapa_id)
    Q_PROPERTY(qint64 lj_associacao MEMBER lj_associacao)
    Q_PROPERTY(qint64 lj_codig MEMBER lj_codig)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 num_coo_sel MEMBER num_coo_sel)
    Q_PROPERTY(qint64 Tnum_itens MEMBER Tnum_itens)
    Q_PROPERTY(double Tvlr_item MEMBER Tvlr_item)
    Q_PROPERTY(double Tvlr_desconto MEMBER Tvlr_desconto)
    Q_PROPERTY(double Tvlr_acrescimo MEMBER Tvlr_acrescimo)
    Q_PROPERTY(double Tvlr_pis MEMBER Tvlr_pis)
    Q_PROPERTY(double Tvlr_cofins MEMBER Tvlr_cofins)
    Q_PROPERTY(double Tvlr_icms MEMBER Tvlr_icms)
    Q_PROPERTY(double Tvlr_cancelado MEMBER Tvlr_cancelado)
    Q_PROPERTY(TListaFilhos* ListaDoctoECFCupom READ ListaDoctoECFCupom)
    Q_PROPERTY(TListaFilhos* ListaDoctoECFCupomItens READ ListaDoctoECFCupomItens)

  public:
    // Writes run in a transaction of their own unless FlgControlaTransacao is turned off.
    Q_INVOKABLE explicit TReducaoZ(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TReducaoZ() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_freducaoz_old"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // The stored row, then the bookkeeping period of its taxpayer, establishment and date.
    void Ler() override;
    // CRO, CRZ and final COO above 0, the date, an open fiscal period; an insert is marked as
    // keyed in the program ("LEDRAVON01"). Each failure raises EVorstalError.
    void EfetuarPreValidacao() override;
    // Deleting: every coupon item of the reduction's ECF and day; otherwise the item list's
    // rows are written. The coupon list is never written.
    void ProcessarFilhos() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The insert of one reduction row of an import dataset.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The columns and values of that insert, for the bulk copy (the tenant last).
    QStringList ColunasInclusaoIntegracao() const override;
    QVariantList ValoresInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The taxpayer's reductions within the tenant, of units in service on their dates.
    QString SQLListaCadastro() override;
    // One row per coupon item of each reduction (one for a reduction without items), with the
    // descriptions of their codes.
    QString SQLPesquisaPadrao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // Points the object at the reduction the inconsistency filter names and reads it.
    void CarregarFiltroInconsistencia(
        const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal) override;

    // The eight totals of the item list's rows not marked for deletion.
    void TotalizarCupom();

    // Each list is made the first time it is asked for: an import validates and stores
    // thousands of reductions that never use them.
    TListaFilhos* ListaDoctoECFCupom() const;
    TListaFilhos* ListaDoctoECFCupomItens() const;

    // The caption of a reduction column (any case); a coupon-item caption otherwise.
    static QString DescricaoCampo(const QString& NomeCampo);
    // The condition that the ECF unit (alias AliasUnidade, a row of tab_fecf) is in service on
    // the date expression Data: an inactive unit between its registration and inactivation
    // dates, an active unit from its registration date.
    static QString SQLUnidadeEmServico(const QString& AliasUnidade, const QString& Data);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 num_ecf = 0;
    QDate dta_reducaoz;
    qint64 num_cro = 0;
    qint64 num_crz = 0;
    qint64 num_coo_ini = 0;
    qint64 num_coo_fin = 0;
    double vlr_gt_ini = 0;
    double vlr_gt_fin = 0;
    double vlr_bruto = 0;
    double vlr_cancelado = 0;
    double vlr_contabil = 0;
    double vlr_icms_7 = 0;
    double vlr_icms_12 = 0;
    double vlr_icms_18 = 0;
    double vlr_icms_25 = 0;
    double vlr_icms_st = 0;
    double vlr_icms_isento = 0;
    double vlr_imposto = 0;
    qint64 mapa_id = 0;
    qint64 lj_associacao = 0;
    qint64 lj_codig = 0;
    QString cod_fsistema;

    // The coupon selected in the window: the item list holds its items.
    qint64 num_coo_sel = 0;
    // Totals of the selected coupon (TotalizarCupom).
    qint64 Tnum_itens = 0;
    double Tvlr_item = 0;
    double Tvlr_desconto = 0;
    double Tvlr_acrescimo = 0;
    double Tvlr_pis = 0;
    double Tvlr_cofins = 0;
    double Tvlr_icms = 0;
    double Tvlr_cancelado = 0;

  private:
    // Deletes every coupon item of the reduction's taxpayer, establishment, ECF and day.
    void ExcluirItensDoDia();

    mutable TListaFilhos* FListaDoctoECFCupom = nullptr;
    mutable TListaFilhos* FListaDoctoECFCupomItens = nullptr;
};
