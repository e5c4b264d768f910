#pragma once

#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_EstatisticasCarga.h"
#include "U_ListaFilhos.h"
#include "U_TiposBasicos.h"

// An other document of the EFD files (tab_fdocto_ex): an operation generating PIS/COFINS credit
// or revenue (F100), a consumer sales note (C350/C395), a telecommunication note (D500), an
// electricity, water or gas note (C500) or a freight document (D100). Keyed by taxpayer,
// establishment, source system, participant, kind, period key (YYYYMM) and the number drawn
// from SEQ_FDOCTO_EX, with three lists written in the header's transaction: items, ICMS
// adjustments and the NF-e keys a freight document carries. Kinds: "0" F100, "1" C350/C395,
// "2" D500, "3" energy, "4" water, "5" gas, "6" freight; every kind files the document under
// the month of its document date.
class TDoctoEx : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 cod_fdocto_ex MEMBER cod_fdocto_ex)
    Q_PROPERTY(QString flg_docto_ex READ flg_docto_ex WRITE Setflg_docto_ex)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_ind_oper MEMBER flg_ind_oper)
    Q_PROPERTY(QString flg_emitente MEMBER flg_emitente)
    Q_PROPERTY(QString cod_fmodelo MEMBER cod_fmodelo)
    Q_PROPERTY(QString cod_fsituacao MEMBER cod_fsituacao)
    Q_PROPERTY(QString num_serie MEMBER num_serie)
    Q_PROPERTY(QString num_sub_serie MEMBER num_sub_serie)
    Q_PROPERTY(qint64 num_docto_ex MEMBER num_docto_ex)
    Q_PROPERTY(QString chv_nfe MEMBER chv_nfe)
    Q_PROPERTY(TDateTime dta_docto_ex MEMBER dta_docto_ex)
    Q_PROPERTY(TDateTime dta_ent_sai_aquis_serv MEMBER dta_ent_sai_aquis_serv)
    Q_PROPERTY(double vlr_docto_ex MEMBER vlr_docto_ex)
    Q_PROPERTY(QString des_docto_ex MEMBER des_docto_ex)
    Q_PROPERTY(double vlr_servico MEMBER vlr_servico)
    Q_PROPERTY(double vlr_servico_nt MEMBER vlr_servico_nt)
    Q_PROPERTY(double vlr_outras_despesas MEMBER vlr_outras_despesas)
    Q_PROPERTY(double vlr_base_calc_icms MEMBER vlr_base_calc_icms)
    Q_PROPERTY(double vlr_icms MEMBER vlr_icms)
    Q_PROPERTY(double vlr_pis MEMBER vlr_pis)
    Q_PROPERTY(double vlr_cofins MEMBER vlr_cofins)
    Q_PROPERTY(double vlr_pis_st_ret MEMBER vlr_pis_st_ret)
    Q_PROPERTY(double vlr_cofins_st_ret MEMBER vlr_cofins_st_ret)
    Q_PROPERTY(double vlr_iss MEMBER vlr_iss)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString flg_docto_extemporaneo MEMBER flg_docto_extemporaneo)
    Q_PROPERTY(TDateTime dta_docto_extemporaneo MEMBER dta_docto_extemporaneo)
    Q_PROPERTY(QString flg_tp_cte MEMBER flg_tp_cte)
    Q_PROPERTY(QString chv_cte_ref MEMBER chv_cte_ref)
    Q_PROPERTY(QString flg_ind_fret MEMBER flg_ind_fret)
    // Where a transport service starts and ends (IBGE codes); null when unknown.
    Q_PROPERTY(qint64 cod_fmunicipio_orig MEMBER cod_fmunicipio_orig)
    Q_PROPERTY(qint64 cod_fmunicipio_dest MEMBER cod_fmunicipio_dest)
    Q_PROPERTY(QString cod_fccontabil MEMBER cod_fccontabil)
    Q_PROPERTY(double vlr_desconto_ex MEMBER vlr_desconto_ex)
    Q_PROPERTY(double vlr_terceiros_ex MEMBER vlr_terceiros_ex)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(double vlr_docto_ext_nt MEMBER vlr_docto_ext_nt)
    Q_PROPERTY(QString flg_tipo_consumo MEMBER flg_tipo_consumo)
    Q_PROPERTY(double vlr_base_calc_icms_st MEMBER vlr_base_calc_icms_st)
    Q_PROPERTY(double vlr_icms_st MEMBER vlr_icms_st)
    Q_PROPERTY(QString flg_tipo_ligacao MEMBER flg_tipo_ligacao)
    Q_PROPERTY(QString flg_grupo_tensao MEMBER flg_grupo_tensao)
    Q_PROPERTY(QString flg_tipo_assinante MEMBER flg_tipo_assinante)
    Q_PROPERTY(qint64 cod_informacao_fiscal MEMBER cod_informacao_fiscal)
    Q_PROPERTY(TDateTime dta_vigencia_if MEMBER dta_vigencia_if)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(TListaFilhos* ListaITEM READ ListaITEM)
    Q_PROPERTY(TListaFilhos* ListaAjustesICMS READ ListaAjustesICMS)
    Q_PROPERTY(TListaFilhos* ListaNotasCTe READ ListaNotasCTe)

  public:
    // The source system of documents keyed in.
    static const QString kSistemaProprio;

    // Empty fiscal-information code, cleared credit type written as null; writes run in a
    // transaction of their own unless FlgControlaTransacao is turned off.
    Q_INVOKABLE explicit TDoctoEx(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TDoctoEx() override;

    QString flg_docto_ex() const { return Fflg_docto_ex; }
    // Stores the kind; outside integration and log reprocessing, sets the item list's limits:
    // kind "1" at least one item, the other kinds exactly one.
    void Setflg_docto_ex(const QString& Value);

    TListaFilhos* ListaITEM() const { return FListaITEM; }
    TListaFilhos* ListaAjustesICMS() const { return FListaAjustesICMS; }
    TListaFilhos* ListaNotasCTe() const { return FListaNotasCTe; }

    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdocto_ex"); }
    // Deleting: items, adjustments and CT-e keys before the header; otherwise written after it
    // in the same order.
    void ProcessarFilhos() override;
    // Many documents stored in one transaction keep the header table's statistics in step, so
    // that the items' key checks keep reaching their document by its key.
    void DepoisDeGravar() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The stored row, then the period flags of the document date.
    void Ler() override;
    // Period of the document date (and of the entry date when given), mandatory fields per
    // kind, period key, item count and totals (not in integration), extemporaneous date. A
    // refusal leaves its text in log_msg and raises before any statement.
    void EfetuarPreValidacao() override;
    // The insert of one header row of the import dataset; a value that must be a number and
    // is not refuses the row with EVorstalErrorIntegration naming the column.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The taxpayer's documents within the tenant, with descriptions.
    QString SQLListaCadastro() override;
    // The same, one row per item.
    QString SQLPesquisaPadrao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    void CarregarFiltroInconsistencia(
        const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal) override;

    // The caption of a document column; an item column's caption otherwise.
    static QString DescricaoCampo(const QString& NomeCampo);
    // Display formats of a document dataset's field.
    static void FormatarCampo(TField* Campo);
    // The list description of a kind ("Documento Inválido" for an unknown one).
    static QString DescricaoTipo(const QString& Tipo);

    // Whether the object's taxpayer and establishment already hold an other document with that
    // access key, within the object's tenant.
    bool NFeIDExiste(const QString& chvnfe);

    // Sums the items not marked for deletion and copies into the header what the program's own
    // documents and the open books allow (values, PIS/COFINS by the contributions book, ICMS
    // by the fiscal book).
    void TotalizarItensServicos();

    // Sums of the last totalling, two decimals.
    Currency TValorItem() const { return FTValorItem; }
    Currency TValorDesconto() const { return FTValorDesconto; }
    Currency TValorPisItem() const { return FTValorPisItem; }
    Currency TValorCofinsItem() const { return FTValorCofinsItem; }
    Currency TValorICMS() const { return FTValorICMS; }
    Currency TValorICMSST() const { return FTValorICMSST; }
    Currency TValorBCIcms() const { return FTValorBCIcms; }
    Currency TValorBCIcmsST() const { return FTValorBCIcmsST; }

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 cod_fdocto_ex = 0;
    QString cod_fparticipante;
    QString flg_ind_oper;
    QString flg_emitente;
    QString cod_fmodelo;
    QString cod_fsituacao;
    QString num_serie;
    QString num_sub_serie;
    qint64 num_docto_ex = 0;
    QString chv_nfe;
    TDateTime dta_docto_ex;
    TDateTime dta_ent_sai_aquis_serv;
    double vlr_docto_ex = 0;
    QString des_docto_ex;
    double vlr_servico = 0;
    double vlr_servico_nt = 0;
    double vlr_outras_despesas = 0;
    double vlr_base_calc_icms = 0;
    double vlr_icms = 0;
    double vlr_pis = 0;
    double vlr_cofins = 0;
    double vlr_pis_st_ret = 0;
    double vlr_cofins_st_ret = 0;
    double vlr_iss = 0;
    QString cod_fsistema;
    QString flg_docto_extemporaneo;
    TDateTime dta_docto_extemporaneo;
    QString flg_tp_cte;
    QString chv_cte_ref;
    QString flg_ind_fret;
    qint64 cod_fmunicipio_orig = 0;
    qint64 cod_fmunicipio_dest = 0;
    QString cod_fccontabil;
    double vlr_desconto_ex = 0;
    double vlr_terceiros_ex = 0;
    qint64 cod_ftipo_credito = 0;
    double vlr_docto_ext_nt = 0;
    QString flg_tipo_consumo;
    double vlr_base_calc_icms_st = 0;
    double vlr_icms_st = 0;
    QString flg_tipo_ligacao;
    QString flg_grupo_tensao;
    QString flg_tipo_assinante;
    qint64 cod_informacao_fiscal = 0;
    TDateTime dta_vigencia_if;
    qint64 chv_escrita = 0;

  private:
    // Raises EVorstalError (Erro) or EVorstalAlert with the message after storing it in log_msg.
    [[noreturn]] void Recusar(const QString& Mensagem, bool Erro = true);
    void ValidarPeriodo(const TDateTime& EntradaRecebida);
    // The three book flags at the date, as CarregaEscrita loads them, from two questions.
    void CarregarLivros(const QDate& Data);
    void ValidarCamposTipo();
    void ValidarTotais();
    void ValidarExtemporaneo();

    QString Fflg_docto_ex;
    TListaFilhos* FListaITEM = nullptr;
    TListaFilhos* FListaAjustesICMS = nullptr;
    TListaFilhos* FListaNotasCTe = nullptr;
    TEstatisticasCarga FEstatisticasCarga{QStringLiteral("tab_fdocto_ex")};

    Currency FTValorItem, FTValorDesconto, FTValorPisItem, FTValorCofinsItem, FTValorICMS,
        FTValorICMSST, FTValorBCIcms, FTValorBCIcmsST, FTValorBCPisItem, FTValorBCCofinsItem,
        FTValorISSItem, FTValorIPI, FTValorCofinsST, FTValorPisST;
};
