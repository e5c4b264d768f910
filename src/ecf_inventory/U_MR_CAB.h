#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_ListaFilhos.h"
#include "U_TiposBasicos.h"

class TConexaoServidor;

// A daily summary map (tab_mr_cab): for one ECF unit of an establishment and one day, the
// counters, grand totals and sales of the day, with its sales split by tax and rate in the
// rate-line list (TMRDET). A map is identified by taxpayer, establishment and num_id. Two more
// child lists follow the map's unit and day: the grouped coupons (never written) and the items
// of the coupon selected in num_coo_sel, written with the map on inclusion and alteration.
class TMRCAB : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_id MEMBER num_id)
    Q_PROPERTY(qint64 num_ecf MEMBER num_ecf)
    Q_PROPERTY(QDate dta_movimento MEMBER dta_movimento)
    Q_PROPERTY(qint64 num_seq_operacao MEMBER num_seq_operacao)
    Q_PROPERTY(qint64 num_funcao MEMBER num_funcao)
    Q_PROPERTY(QString num_cupom_ini MEMBER num_cupom_ini)
    Q_PROPERTY(QString num_cupom_fim MEMBER num_cupom_fim)
    Q_PROPERTY(qint64 num_cont_cro MEMBER num_cont_cro)
    Q_PROPERTY(qint64 num_cont_crz MEMBER num_cont_crz)
    Q_PROPERTY(qint64 num_cont_reducao MEMBER num_cont_reducao)
    Q_PROPERTY(qint64 num_cont_doc_canc MEMBER num_cont_doc_canc)
    Q_PROPERTY(double vlr_gt_inicial MEMBER vlr_gt_inicial)
    Q_PROPERTY(double vlr_gt_final MEMBER vlr_gt_final)
    Q_PROPERTY(double vlr_tot_brt MEMBER vlr_tot_brt)
    Q_PROPERTY(double vlr_tot_cancel MEMBER vlr_tot_cancel)
    Q_PROPERTY(double vlr_tot_desconto MEMBER vlr_tot_desconto)
    Q_PROPERTY(double vlr_tot_acrescimo MEMBER vlr_tot_acrescimo)
    Q_PROPERTY(double vlr_tot_liq MEMBER vlr_tot_liq)
    Q_PROPERTY(double vlr_tot_diferimento MEMBER vlr_tot_diferimento)
    Q_PROPERTY(double vlr_tot_suspensao MEMBER vlr_tot_suspensao)
    Q_PROPERTY(double vlr_tot_substituto MEMBER vlr_tot_substituto)
    Q_PROPERTY(double vlr_tot_isentas MEMBER vlr_tot_isentas)
    Q_PROPERTY(double vlr_tot_nao_tributado MEMBER vlr_tot_nao_tributado)
    Q_PROPERTY(double vlr_tot_reduzida MEMBER vlr_tot_reduzida)
    Q_PROPERTY(qint64 flg_ind_equipamento MEMBER flg_ind_equipamento)
    Q_PROPERTY(qint64 flg_tp_obtencao_info MEMBER flg_tp_obtencao_info)
    Q_PROPERTY(qint64 flg_tp_arredondamento MEMBER flg_tp_arredondamento)
    Q_PROPERTY(QString num_fab_equipamento MEMBER num_fab_equipamento)
    Q_PROPERTY(QString modelo_ecf MEMBER modelo_ecf)
    Q_PROPERTY(QString mapa_doc_fiscal MEMBER mapa_doc_fiscal)
    Q_PROPERTY(QDate dta_exp_fiscal MEMBER dta_exp_fiscal)
    Q_PROPERTY(QString lj_associacao MEMBER lj_associacao)
    Q_PROPERTY(qint64 lj_codig MEMBER lj_codig)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 num_coo_sel MEMBER num_coo_sel)
    Q_PROPERTY(TListaFilhos* ListaMRDET READ ListaMRDET)
    Q_PROPERTY(TListaFilhos* ListaDoctoECFCupom READ ListaDoctoECFCupom)
    Q_PROPERTY(TListaFilhos* ListaDoctoECFCupomItens READ ListaDoctoECFCupomItens)

  public:
    // Writes run in a transaction of their own unless FlgControlaTransacao is turned off.
    Q_INVOKABLE explicit TMRCAB(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TMRCAB() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("TAB_MR_CAB"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // CRO, CRZ and the date; on insert the source system and the ERP store; the GT range; the
    // gross and liquid values recomputed from the grand totals; the liquid value against the
    // rate-line bases plus the non-taxed total, both in whole units. Each failure raises
    // EVorstalError before any statement.
    void EfetuarPreValidacao() override;
    // Insert or update: the rate lines and the coupon items are written. Delete: the rate
    // lines go (the coupon items are imported movements and stay).
    void ProcessarFilhos() override;
    // The taxpayer's maps within the tenant.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    // The next map identifier, from SQ_TAB_MR_CAB.
    qint64 PegarProximoSequencial() override;
    // One more than the highest operation sequence of the taxpayer, establishment and ECF.
    qint64 PegarProximoNR_SEQ_OPER(const QString& Contribuinte, const QString& Estabelecimento,
                                   qint64 NUM_ECF);
    // The rate-line sums and the non-taxed total.
    void CalculaSomaBases();
    // True when the ERP's store table is visible to the connection.
    bool IntegracaoTarquelo();

    static QString DescricaoCampo(const QString& NomeCampo);
    // A value taken to the nearest whole unit, halves to the even unit.
    static qint64 UnidadesInteiras(const Currency& Valor);

    TListaFilhos* ListaMRDET() const { return FListaMRDET; }
    TListaFilhos* ListaDoctoECFCupom() const { return FListaDoctoECFCupom; }
    TListaFilhos* ListaDoctoECFCupomItens() const { return FListaDoctoECFCupomItens; }

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 num_id = 0;
    qint64 num_ecf = 0;
    QDate dta_movimento;
    qint64 num_seq_operacao = 0;
    qint64 num_funcao = 0;
    QString num_cupom_ini;
    QString num_cupom_fim;
    qint64 num_cont_cro = 0;
    qint64 num_cont_crz = 0;
    qint64 num_cont_reducao = 0;
    qint64 num_cont_doc_canc = 0;
    double vlr_gt_inicial = 0;
    double vlr_gt_final = 0;
    double vlr_tot_brt = 0;
    double vlr_tot_cancel = 0;
    double vlr_tot_desconto = 0;
    double vlr_tot_acrescimo = 0;
    double vlr_tot_liq = 0;
    double vlr_tot_diferimento = 0;
    double vlr_tot_suspensao = 0;
    double vlr_tot_substituto = 0;
    double vlr_tot_isentas = 0;
    double vlr_tot_nao_tributado = 0;
    double vlr_tot_reduzida = 0;
    qint64 flg_ind_equipamento = 0;
    qint64 flg_tp_obtencao_info = 0;
    qint64 flg_tp_arredondamento = 0;
    QString num_fab_equipamento;
    QString modelo_ecf;
    QString mapa_doc_fiscal;
    QDate dta_exp_fiscal;
    QString lj_associacao;
    qint64 lj_codig = 0;
    QString cod_fsistema;

    // The coupon selected in the window: the item list holds its items.
    qint64 num_coo_sel = 0;
    // Working sums (CalculaSomaBases), not columns.
    Currency VLR_TOT_BC_ITENS;
    Currency VLR_TOT_ITENS;
    Currency VLR_TOT_NT;

  private:
    TListaFilhos* FListaMRDET = nullptr;
    TListaFilhos* FListaDoctoECFCupom = nullptr;
    TListaFilhos* FListaDoctoECFCupomItens = nullptr;
};
