#pragma once

#include <QString>
#include <functional>

#include "U_ClasseNegocioEscrita.h"
#include "U_ListaFilhos.h"
#include "U_ResumoListasEDocto.h"

class TInstrucaoMontada;

// A staged electronic document (tab_edocto_fiscal): an NF-e of a third party or a CT-e read
// from XML, waiting for review before it becomes a fiscal document or an other document. Keyed
// by taxpayer, establishment, source system, participant, kind, period key (YYYYMM) and the
// number drawn from SEQ_EDOCTO_FISCAL; seven lists of child rows are written in the header's
// transaction: goods items, service items, import declarations, referenced processes,
// complementary information, ICMS adjustments and the NF-e keys of a CT-e.
//
// The pre-validation never refuses: a failed check turns flg_status_integracao into "1" and
// leaves its message in des_log_msg, and the row is stored. A new object is "0" (imported).
// Kinds: "0" services taken, "1" services rendered, "2" goods entry, "3" goods exit, "6" CT-e.
class TEDoctoFiscal : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString flg_docto_fiscal READ flg_docto_fiscal WRITE Setflg_docto_fiscal)
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 cod_edocto_fiscal MEMBER cod_edocto_fiscal)
    Q_PROPERTY(QString flg_emitente MEMBER flg_emitente)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString cod_fmodelo MEMBER cod_fmodelo)
    Q_PROPERTY(QString cod_fsituacao MEMBER cod_fsituacao)
    Q_PROPERTY(QString num_serie MEMBER num_serie)
    Q_PROPERTY(QString num_sub_serie MEMBER num_sub_serie)
    Q_PROPERTY(qint64 num_docto_fiscal MEMBER num_docto_fiscal)
    Q_PROPERTY(QString chv_nfe MEMBER chv_nfe)
    Q_PROPERTY(TDateTime dta_docto_fiscal MEMBER dta_docto_fiscal)
    Q_PROPERTY(TDateTime dta_ent_sai_exec_serv MEMBER dta_ent_sai_exec_serv)
    Q_PROPERTY(double vlr_docto_fiscal MEMBER vlr_docto_fiscal)
    Q_PROPERTY(QString flg_pagto MEMBER flg_pagto)
    Q_PROPERTY(double vlr_desconto MEMBER vlr_desconto)
    Q_PROPERTY(double vlr_abatimento MEMBER vlr_abatimento)
    Q_PROPERTY(double vlr_merc_serv MEMBER vlr_merc_serv)
    Q_PROPERTY(QString flg_frete MEMBER flg_frete)
    Q_PROPERTY(double vlr_frete MEMBER vlr_frete)
    Q_PROPERTY(double vlr_seguro MEMBER vlr_seguro)
    Q_PROPERTY(double vlr_outras_despesas MEMBER vlr_outras_despesas)
    Q_PROPERTY(double vlr_base_calc_icms MEMBER vlr_base_calc_icms)
    Q_PROPERTY(double vlr_icms MEMBER vlr_icms)
    Q_PROPERTY(double vlr_base_calc_icms_st MEMBER vlr_base_calc_icms_st)
    Q_PROPERTY(double vlr_icms_st MEMBER vlr_icms_st)
    Q_PROPERTY(double vlr_ipi MEMBER vlr_ipi)
    Q_PROPERTY(double vlr_base_calc_pis MEMBER vlr_base_calc_pis)
    Q_PROPERTY(double vlr_pis MEMBER vlr_pis)
    Q_PROPERTY(double vlr_base_calc_cofins MEMBER vlr_base_calc_cofins)
    Q_PROPERTY(double vlr_cofins MEMBER vlr_cofins)
    Q_PROPERTY(double vlr_pis_st_ret MEMBER vlr_pis_st_ret)
    Q_PROPERTY(double vlr_cofins_st_ret MEMBER vlr_cofins_st_ret)
    Q_PROPERTY(double vlr_iss MEMBER vlr_iss)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString flg_docto_extemporaneo MEMBER flg_docto_extemporaneo)
    Q_PROPERTY(TDateTime dta_docto_extemporaneo MEMBER dta_docto_extemporaneo)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(QString cod_fatura_nf MEMBER cod_fatura_nf)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(QString flg_status_integracao MEMBER flg_status_integracao)
    Q_PROPERTY(double vlr_base_calc_icms_dif MEMBER vlr_base_calc_icms_dif)
    Q_PROPERTY(double vlr_icms_dif MEMBER vlr_icms_dif)
    Q_PROPERTY(double vlr_base_calc_icms_st_dif MEMBER vlr_base_calc_icms_st_dif)
    Q_PROPERTY(double vlr_icms_st_dif MEMBER vlr_icms_st_dif)
    Q_PROPERTY(double vlr_ipi_dif MEMBER vlr_ipi_dif)
    Q_PROPERTY(double vlr_base_calc_pis_dif MEMBER vlr_base_calc_pis_dif)
    Q_PROPERTY(double vlr_pis_dif MEMBER vlr_pis_dif)
    Q_PROPERTY(double vlr_base_calc_cofins_dif MEMBER vlr_base_calc_cofins_dif)
    Q_PROPERTY(double vlr_cofins_dif MEMBER vlr_cofins_dif)
    Q_PROPERTY(double vlr_pis_st_ret_dif MEMBER vlr_pis_st_ret_dif)
    Q_PROPERTY(double vlr_cofins_st_ret_dif MEMBER vlr_cofins_st_ret_dif)
    Q_PROPERTY(double vlr_iss_dif MEMBER vlr_iss_dif)
    Q_PROPERTY(QString flg_consumidor_final MEMBER flg_consumidor_final)
    Q_PROPERTY(QString flg_tp_cte MEMBER flg_tp_cte)
    Q_PROPERTY(QString flg_ind_fret MEMBER flg_ind_fret)
    Q_PROPERTY(QString des_nfe_inf_adic MEMBER des_nfe_inf_adic)
    Q_PROPERTY(QString des_nfe_obs_fisc MEMBER des_nfe_obs_fisc)
    Q_PROPERTY(QString des_nfe_proc_ref MEMBER des_nfe_proc_ref)
    Q_PROPERTY(QString des_nfe_decl_imp MEMBER des_nfe_decl_imp)
    Q_PROPERTY(QString des_log_msg MEMBER des_log_msg)
    Q_PROPERTY(QString InfComplementar MEMBER InfComplementar)
    Q_PROPERTY(qint64 cod_fmunicipio_est MEMBER cod_fmunicipio_est)
    Q_PROPERTY(qint64 cod_fmunicipio_part MEMBER cod_fmunicipio_part)
    // A CT-e's municipalities where the service starts and ends.
    Q_PROPERTY(qint64 cod_fmunicipio_orig MEMBER cod_fmunicipio_orig)
    Q_PROPERTY(qint64 cod_fmunicipio_dest MEMBER cod_fmunicipio_dest)
    Q_PROPERTY(double vlr_fcp MEMBER vlr_fcp)
    Q_PROPERTY(double vlr_fcpst MEMBER vlr_fcpst)
    Q_PROPERTY(double vlr_fcpstret MEMBER vlr_fcpstret)
    Q_PROPERTY(double vlr_icmsdeson MEMBER vlr_icmsdeson)
    // Read by the XML import while it reads a file; no column of the table.
    Q_PROPERTY(double Alq_icms_dif MEMBER Alq_icms_dif)
    Q_PROPERTY(QString ItensDifAliquota MEMBER ItensDifAliquota)
    Q_PROPERTY(QString CFOP MEMBER CFOP)
    Q_PROPERTY(QString NatOp MEMBER NatOp)
    Q_PROPERTY(QString cst_icms MEMBER cst_icms)
    Q_PROPERTY(double alq_icms MEMBER alq_icms)
    Q_PROPERTY(QString tpAmb MEMBER tpAmb)
    Q_PROPERTY(QString xJust MEMBER xJust)
    Q_PROPERTY(QString chCTe MEMBER chCTe)
    Q_PROPERTY(QString xServ MEMBER xServ)
    Q_PROPERTY(QString nProt MEMBER nProt)
    Q_PROPERTY(QString modal MEMBER modal)
    Q_PROPERTY(qint64 finalidadeNFe MEMBER finalidadeNFe)
    Q_PROPERTY(TListaFilhos* ListaEDoctoFiscalItem MEMBER FListaEDoctoFiscalItem)
    Q_PROPERTY(TListaFilhos* ListaEDoctoFiscalItemServico MEMBER FListaEDoctoFiscalItemServico)
    Q_PROPERTY(TListaFilhos* ListaEDoctoImportacao MEMBER FListaEDoctoImportacao)
    Q_PROPERTY(TListaFilhos* ListaEProcessoReferenciado MEMBER FListaEProcessoReferenciado)
    Q_PROPERTY(TListaFilhos* ListaEInformacaoComplementar MEMBER FListaEInformacaoComplementar)
    Q_PROPERTY(TListaFilhos* ListaEAjustesICMS MEMBER FListaEAjustesICMS)
    Q_PROPERTY(TListaFilhos* ListaCteNFe MEMBER FListaCteNFe)

  public:
    // The municipalities are written as null when 0 (a CT-e of services may have none).
    Q_INVOKABLE explicit TEDoctoFiscal(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);
    ~TEDoctoFiscal() override;

    QString flg_docto_fiscal() const { return Fflg_docto_fiscal; }
    // Within a run over the staged documents, the read-back of this document's items and the
    // sweep of its staged copy go on the plans the session keeps for them (TPlanoMantido).
    bool PlanoMantido() const { return FPlanoMantido; }
    void SetPlanoMantido(bool Value) { FPlanoMantido = Value; }
    // Set by the writer that has just stored this header with no discount, freight, insurance
    // or other expenses of its own: the items read back carry no shares of them (null), as the
    // join that computes those shares would find, and that join is left out. Every staged
    // header of a run looks alike to a server that sees the staged tables almost empty, so the
    // join could sweep all of them for the one.
    bool CapaSemPartes() const { return FCapaSemPartes; }
    void SetCapaSemPartes(bool Value) { FCapaSemPartes = Value; }
    // Stores the kind and the lists' row limits: goods items at least 1, service items at
    // least 1 (none for a CT-e), the others free. Only the lists of the kind are written.
    void Setflg_docto_fiscal(const QString& Value);

    TListaFilhos* ListaEDoctoFiscalItem() const { return FListaEDoctoFiscalItem; }
    TListaFilhos* ListaEDoctoFiscalItemServico() const { return FListaEDoctoFiscalItemServico; }
    TListaFilhos* ListaEDoctoImportacao() const { return FListaEDoctoImportacao; }
    TListaFilhos* ListaEProcessoReferenciado() const { return FListaEProcessoReferenciado; }
    TListaFilhos* ListaEInformacaoComplementar() const { return FListaEInformacaoComplementar; }
    TListaFilhos* ListaEAjustesICMS() const { return FListaEAjustesICMS; }
    TListaFilhos* ListaCteNFe() const { return FListaCteNFe; }

    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_edocto_fiscal"); }
    // Services ("0", "1", "6") or goods ("2", "3") items, imports (kinds "0" and "2"), then
    // processes, information, adjustments and CT-e keys: written, or deleted on a deletion.
    void ProcessarFilhos() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The stored row, then the period of the document's date.
    void Ler() override;
    // Ler and LerFilhos of the lists, the row's and the lists' queries sent together after the
    // other loads `Antes` (the CT-e keys list, which takes the document's number, read after the
    // row).
    void LerComListas(const QList<TListaFilhos*>& Listas, const std::vector<TCargaSQL>& Antes = {});
    // Period, mandatory fields, period key, access key and totals; never raises.
    void EfetuarPreValidacao() override;
    // The insert of one header row of a dataset.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The taxpayer's staged documents within the tenant, for the integration window.
    QString SQLListaCadastro() override;
    // The same documents in the same order, with only the keys, the status and the log the
    // validation of the staged documents walks through.
    QString SQLListaValidacao();
    // One row per item with the descriptions.
    QString SQLPesquisaPadrao() override;
    // Every column of the taxpayer's staged documents with the labels of the list.
    QString SQLLista();
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // Sums the goods (service) items not marked deleted and overwrites the header totals that
    // the program's own documents and the open books allow.
    void TotalizarMercadorias();
    void TotalizarServicos();
    // Writes the header totals of the kind into the current row of the dataset.
    void AtualizaTotais(TClientDataSet* DataSet);
    // Whether a log message of the header or of a child row blocks the integration (a header
    // message of the window's own summary does not). An NF-e whose complementary information
    // is still to be linked gets "Informações Complementares precisam ser vinculadas!".
    bool ExistemLogs();
    // The same question answered from a summary of the lists instead of the lists themselves
    // (which it leaves as they are).
    bool ExistemLogs(const TResumoListasEDocto& Resumo);
    // While a summary is given, the checks and totals of a write take the lists' rows from it:
    // the lists were not read and are not written. Null: the lists again. The summary is lent.
    void UsarResumoListas(const TResumoListasEDocto* Resumo) { FResumoListas = Resumo; }
    const TResumoListasEDocto* ResumoListas() const { return FResumoListas; }
    // "1" when the stored header or a stored child row has a message, else "2".
    QString ValidaStatus();
    // Whether the ICMS adjustment row of the taxpayer's DIFAL code for the product is missing.
    bool VerificaAjusteDiferencialItem(const QString& Produto);

    // Item totals of the last totalling.
    Currency TotalItens() const { return FTValorItem; }
    Currency TotalDesconto() const { return FTValorDesconto; }

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 cod_edocto_fiscal = 0;
    QString flg_emitente;
    QString cod_fparticipante;
    QString cod_fmodelo;
    QString cod_fsituacao;
    QString num_serie;
    QString num_sub_serie;
    qint64 num_docto_fiscal = 0;
    QString chv_nfe;
    TDateTime dta_docto_fiscal;
    TDateTime dta_ent_sai_exec_serv;
    double vlr_docto_fiscal = 0;
    QString flg_pagto;
    double vlr_desconto = 0;
    double vlr_abatimento = 0;
    double vlr_merc_serv = 0;
    QString flg_frete;
    double vlr_frete = 0;
    double vlr_seguro = 0;
    double vlr_outras_despesas = 0;
    double vlr_base_calc_icms = 0;
    double vlr_icms = 0;
    double vlr_base_calc_icms_st = 0;
    double vlr_icms_st = 0;
    double vlr_ipi = 0;
    double vlr_base_calc_pis = 0;
    double vlr_pis = 0;
    double vlr_base_calc_cofins = 0;
    double vlr_cofins = 0;
    double vlr_pis_st_ret = 0;
    double vlr_cofins_st_ret = 0;
    double vlr_iss = 0;
    QString cod_fsistema;
    QString flg_docto_extemporaneo;
    TDateTime dta_docto_extemporaneo;
    qint64 cod_ftipo_credito = 0;
    QString cod_fatura_nf;
    qint64 chv_escrita = 0;
    QString flg_status_integracao = QStringLiteral("0");
    double vlr_base_calc_icms_dif = 0;
    double vlr_icms_dif = 0;
    double vlr_base_calc_icms_st_dif = 0;
    double vlr_icms_st_dif = 0;
    double vlr_ipi_dif = 0;
    double vlr_base_calc_pis_dif = 0;
    double vlr_pis_dif = 0;
    double vlr_base_calc_cofins_dif = 0;
    double vlr_cofins_dif = 0;
    double vlr_pis_st_ret_dif = 0;
    double vlr_cofins_st_ret_dif = 0;
    double vlr_iss_dif = 0;
    QString flg_consumidor_final;
    QString flg_tp_cte;
    QString flg_ind_fret;
    QString des_nfe_inf_adic;
    QString des_nfe_obs_fisc;
    QString des_nfe_proc_ref;
    QString des_nfe_decl_imp;
    QString des_log_msg;
    QString InfComplementar;
    qint64 cod_fmunicipio_est = 0;
    qint64 cod_fmunicipio_part = 0;
    qint64 cod_fmunicipio_orig = 0;
    qint64 cod_fmunicipio_dest = 0;
    double vlr_fcp = 0;
    double vlr_fcpst = 0;
    double vlr_fcpstret = 0;
    double vlr_icmsdeson = 0;
    double Alq_icms_dif = 0;
    QString ItensDifAliquota;
    QString CFOP;
    QString NatOp;
    QString cst_icms;
    double alq_icms = 0;
    QString tpAmb;
    QString xJust;
    QString chCTe;
    QString xServ;
    QString nProt;
    QString modal;
    qint64 finalidadeNFe = 0;
    // Set by the review of the staged documents while it writes one it leaves staged: why. The
    // pre-validation, which clears the header's message, keeps this one.
    QString MotivoPendencia;

  private:
    bool FPlanoMantido = false;
    bool FCapaSemPartes = false;
    // From, filter and order of the taxpayer's staged documents the lists read.
    QString DocumentosDaLista() const;
    // The period of the document's date (of issue for an outgoing one), after the row's read.
    void CarregaEscritaDocumento();
    // The checks of the pre-validation; the first failure raises.
    void ValidarCabecalho();
    void ValidarTotaisServicos();
    void ValidarTotaisMercadorias();
    // Appends " or (...)": the filter (alias "x") of the goods items' rows their one-by-one
    // deletion would delete, the list read first when empty; nothing when there is none.
    void FiltroItensMercadoria(TInstrucaoMontada& Instrucao);
    // Whether a row of the list not marked deleted carries a log message.
    static bool ListaTemLog(TListaFilhos* Lista);
    // The log question, each list's answer asked only when it still counts.
    bool ExistemLogs(const std::function<bool(TResumoListasEDocto::TLista)>& TemLog,
                     bool SemInformacoes);
    // Rows of the goods list, as read or as summarised.
    int LinhasItens() const;

    QString Fflg_docto_fiscal;
    TListaFilhos* FListaEDoctoFiscalItem = nullptr;
    TListaFilhos* FListaEDoctoFiscalItemServico = nullptr;
    TListaFilhos* FListaEDoctoImportacao = nullptr;
    TListaFilhos* FListaEProcessoReferenciado = nullptr;
    TListaFilhos* FListaEInformacaoComplementar = nullptr;
    TListaFilhos* FListaEAjustesICMS = nullptr;
    TListaFilhos* FListaCteNFe = nullptr;
    const TResumoListasEDocto* FResumoListas = nullptr;

    Currency FTValorItem, FTValorPisItem, FTValorCofinsItem, FTValorIPI, FTValorBCIcms, FTValorIcms,
        FTValorBCIcmsST, FTValorIcmsST, FTValorDesconto, FTValorFrete, FTValorOutrasDesp,
        FTValorBCPisItem, FTValorBCCofinsItem;
};
