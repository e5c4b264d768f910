#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "U_CargaSQL.h"
#include "U_ClasseNegocioEscrita.h"
#include "U_EstatisticasCarga.h"
#include "U_InclusaoPorCopia.h"
#include "U_InstrucaoMontada.h"
#include "U_ListaFilhos.h"

// A fiscal document: the header of one goods or service invoice of an establishment
// (tab_fdocto_fiscal), keyed by taxpayer, establishment, kind, participant, source system,
// period key (YYYYMM) and the number drawn from SEQ_FDOCTO_FISCAL, with six lists of child rows
// written in the header's transaction: goods items, service items, import declarations,
// referenced processes, complementary information and ICMS adjustments. Kinds: "0" services
// taken, "1" services rendered, "2" goods entry, "3" goods exit. A document belongs to the
// bookkeeping period of its entry/exit date (issue date for goods exits). An import stores its
// header rows by bulk copy.
class TDoctoFiscal : public TClasseNegocioEscrita, public TInclusaoPorCopia {
    Q_OBJECT
    Q_PROPERTY(QString flg_docto_fiscal READ flg_docto_fiscal WRITE Setflg_docto_fiscal)
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 cod_fdocto_fiscal MEMBER cod_fdocto_fiscal)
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
    Q_PROPERTY(QString reg_exportacao MEMBER reg_exportacao)
    Q_PROPERTY(QString flg_consumidor_final MEMBER flg_consumidor_final)
    Q_PROPERTY(QString flg_docto_extemporaneo MEMBER flg_docto_extemporaneo)
    Q_PROPERTY(TDateTime dta_docto_extemporaneo MEMBER dta_docto_extemporaneo)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(qint64 cod_fmunicipio_est MEMBER cod_fmunicipio_est)
    Q_PROPERTY(qint64 cod_fmunicipio_part MEMBER cod_fmunicipio_part)
    Q_PROPERTY(double vlr_fcp MEMBER vlr_fcp)
    Q_PROPERTY(double vlr_fcpst MEMBER vlr_fcpst)
    Q_PROPERTY(double vlr_fcpstret MEMBER vlr_fcpstret)
    Q_PROPERTY(double vlr_icmsdeson MEMBER vlr_icmsdeson)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(QString TipoDoDocumento MEMBER TipoDoDocumento)
    Q_PROPERTY(qint64 finalidadeNFe MEMBER finalidadeNFe)
    Q_PROPERTY(TListaFilhos* ListaDoctoFiscalItem MEMBER FListaDoctoFiscalItem)
    Q_PROPERTY(TListaFilhos* ListaDoctoFiscalItemServico MEMBER FListaDoctoFiscalItemServico)
    Q_PROPERTY(TListaFilhos* ListaDoctoImportacao MEMBER FListaDoctoImportacao)
    Q_PROPERTY(TListaFilhos* ListaProcessoReferenciado MEMBER FListaProcessoReferenciado)
    Q_PROPERTY(TListaFilhos* ListaInformacaoComplementar MEMBER FListaInformacaoComplementar)
    Q_PROPERTY(TListaFilhos* ListaAjustesICMS MEMBER FListaAjustesICMS)

  public:
    // The municipalities are written as null when 0 (a service document has none); writes run
    // in a transaction of their own unless FlgControlaTransacao is turned off.
    Q_INVOKABLE explicit TDoctoFiscal(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TDoctoFiscal() override;

    QString flg_docto_fiscal() const { return Fflg_docto_fiscal; }
    // Stores the kind; outside integration and log reprocessing, goods and service item lists
    // need at least one row.
    void Setflg_docto_fiscal(const QString& Value);

    TListaFilhos* ListaDoctoFiscalItem() const { return FListaDoctoFiscalItem; }
    TListaFilhos* ListaDoctoFiscalItemServico() const { return FListaDoctoFiscalItemServico; }
    TListaFilhos* ListaDoctoImportacao() const { return FListaDoctoImportacao; }
    TListaFilhos* ListaProcessoReferenciado() const { return FListaProcessoReferenciado; }
    TListaFilhos* ListaInformacaoComplementar() const { return FListaInformacaoComplementar; }
    TListaFilhos* ListaAjustesICMS() const { return FListaAjustesICMS; }

    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdocto_fiscal"); }
    // Deletes (items of the kind, imports, processes, texts, adjustments) before the header
    // goes; otherwise writes items of the kind, processes, texts, imports, adjustments. Imports
    // only on entry documents (kinds 0 and 2); the other family's items are never touched.
    void ProcessarFilhos() override;
    // Stores in each goods item's vlr_icms_isentos and vlr_icms_outros the exempt part and the
    // rest of its accounting value outside its base and its own ST, FCP-ST and IPI
    // (OutrasIcmsItem).
    void AcertarOutrasDosItens();
    // That statement for this document, its key as parameters.
    TInstrucaoParametrizada SQLAcertarOutrasDosItens() const;
    // The goods items about to be inserted already hold the parts that statement would set
    // (worked out by the same split over the rows they were copied from): the next insert
    // leaves them as they are. Taken by that insert.
    void SetItensJaRepartidos(bool Repartidos) { FItensJaRepartidos = Repartidos; }
    // Many documents stored in one transaction keep the header table's statistics in step, so
    // that the items' key checks keep reaching their document by its key.
    void DepoisDeGravar() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The stored row, then the period flags of the document's own date.
    void Ler() override;
    // The insert of one header row of the import dataset; a bad number refuses the row.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The columns and values of that insert, for the bulk copy (the tenant last).
    QStringList ColunasInclusaoIntegracao() const override;
    QVariantList ValoresInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The taxpayer's documents (of TipoDoDocumento's kind, when given) within the tenant.
    QString SQLListaCadastro() override;
    // One row per item (one for a document without items) with the descriptions.
    QString SQLPesquisaPadrao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    void CarregarFiltroInconsistencia(
        const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal) override;

    // The caption of a document column; an item column's caption otherwise.
    static QString DescricaoCampo(const QString& NomeCampo);
    // Whether the establishment already holds a document with that access key (any taxpayer
    // of the object's tenant). Right after a number was drawn for a document holding a key,
    // the question for that key and establishment was already asked with the draw: its answer
    // is given once, and dropped by any write of the object.
    bool NFeIDExiste(const QString& chvnfe, const QString& codEstabelecimento);
    // The draw of the next number with NFeIDExiste's question for the document's key and
    // establishment as they now stand, as a load to go with other reads in their round trip.
    // ProximoSequencialAdiantado then takes its answer.
    TCargaSQL CargaProximoSequencial();
    // The number the load drew, when it came back with one (NFeIDExiste's answer taken with
    // it); otherwise PegarProximoSequencial.
    qint64 ProximoSequencialAdiantado();

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 cod_fdocto_fiscal = 0;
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
    QString reg_exportacao;
    // "S" for a document of the ERP integration file (written by the integration insert alone):
    // the origin that tells its rows apart where a later change needs it.
    QString flg_carga_erp;
    QString flg_consumidor_final;
    QString flg_docto_extemporaneo;
    TDateTime dta_docto_extemporaneo;
    qint64 chv_escrita = 0;
    qint64 cod_fmunicipio_est = 0;
    qint64 cod_fmunicipio_part = 0;
    double vlr_fcp = 0;
    double vlr_fcpst = 0;
    double vlr_fcpstret = 0;
    double vlr_icmsdeson = 0;
    qint64 cod_ftipo_credito = 0;
    QString TipoDoDocumento;
    qint64 finalidadeNFe = 0;

  protected:
    // A document holding an access key draws its number together with NFeIDExiste's question
    // for its key and establishment (one statement instead of two).
    QString SQLProximoSequencial() override;
    TInstrucaoParametrizada InstrucaoProximoSequencial() override;
    void ProximoSequencialLido(TClientDataSet& Resposta) override;

  private:
    // NFeIDExiste's question asked with the last number drawn, and its answer once read.
    struct TChaveVerificada {
        QString Chave;
        QString Estabelecimento;
        QString Licenca;
        bool Respondida = false;
        bool Existe = false;
    };
    // The condition of NFeIDExiste's question for the key and establishment, appended.
    void CondicaoChaveNFe(TInstrucaoMontada& Instrucao, const QString& chvnfe,
                          const QString& codEstabelecimento) const;
    TChaveVerificada FChaveVerificada;
    // The answer of the last CargaProximoSequencial, until taken.
    std::shared_ptr<TClientDataSet> FSequencialAdiantado;
    // See SetItensJaRepartidos.
    bool FItensJaRepartidos = false;
    // The header's integration values: each the insert's literal, or (ParaCopia) the value the
    // bulk copy takes for it.
    QVariantList ValoresCabecalhoIntegracao(TClientDataSet* DataSet, bool ParaCopia);

    QString Fflg_docto_fiscal;
    TListaFilhos* FListaDoctoFiscalItem = nullptr;
    TListaFilhos* FListaDoctoFiscalItemServico = nullptr;
    TListaFilhos* FListaDoctoImportacao = nullptr;
    TListaFilhos* FListaProcessoReferenciado = nullptr;
    TListaFilhos* FListaInformacaoComplementar = nullptr;
    TListaFilhos* FListaAjustesICMS = nullptr;

    // --- Totals of the items, pre-validation and automatic DIFAL adjustment rows ---
  public:
    // Period, kind, mandatory header fields, period key, NF-e access key, item totals and
    // extemporaneous date; the first failure is stored in log_msg and raised as EVorstalError
    // (an unknown kind raises the kind conversion's own EVorstalException).
    void EfetuarPreValidacao() override;
    // Sum the goods or service items not marked "E", each amount as its row stores it (rounded
    // to its column), and overwrite the header totals that the program's own documents and the
    // open books allow: every amount the items carry reaches its header column.
    void TotalizarMercadorias();
    void TotalizarServicos();
    // Writes the header totals of the kind into the dataset's fields of the same names.
    void AtualizaTotais(TClientDataSet* DataSet);
    // Replaces the ICMS adjustment rows by one row per side's code, product and rate, holding
    // the sums of the items' DIFAL (in memory; stored with the document).
    void Atualizar_Ajustes_ICMS_Automaticamente();
    // Adds the DIFAL of one side (0 origin, 1 destination) of the current item row.
    void GravarAjuste(const QString& CodigoAjusteICMS, int Origem_Destino);
    // State + assessment kind + use + sequence.
    QString MontarCodigoAjusteICMS(const QString& Contribuinte, const QString& CNPJ,
                                   const QString& Tipo_Apuracao, const QString& Sequencia, int CFOP,
                                   int Origem_Destino);
    // The establishment's state (side 0) or the state of the participant's municipality
    // (side 1); empty when none.
    QString PegarUFPeloCNPJ(const QString& Contribuinte, const QString& CNPJ, int Origem_Destino);
    // "3" when the CFOP's second digit is 2 or 5, else "0"; CFOP 0 raises a conversion error.
    static QString PegarUtilizacaoAjustePeloCFOP(int CFOP);
    // The latest validity date of the taxpayer's adjustment code; the empty date when none.
    TDateTime PegarDataVigenciaAjuste(const QString& Contribuinte, const QString& CodigoAjusteICMS);
    // The state of an IBGE municipality code; empty when none.
    QString PegarUFPeloCabecalho(qint64 CodigoMunicipio);

    // Item totals of the last totalling.
    Currency TotalItens() const { return FTValorItem; }
    Currency TotalFrete() const { return FTValorFrete; }
    Currency TotalBCIcms() const { return FTValorBCIcms; }
    Currency TotalIcms() const { return FTValorIcms; }
    Currency TotalBCIcmsST() const { return FTValorBCIcmsST; }
    Currency TotalIcmsST() const { return FTValorIcmsST; }
    Currency TotalIPI() const { return FTValorIPI; }
    Currency TotalPisItem() const { return FTValorPisItem; }
    Currency TotalCofinsItem() const { return FTValorCofinsItem; }
    // PIS and COFINS of the items whose CST withholds them.
    Currency TotalPisST() const { return FTValorPisST; }
    Currency TotalCofinsST() const { return FTValorCofinsST; }
    Currency TotalDesconto() const { return FTValorDesconto; }
    Currency TotalFCP() const { return FTValorFCP; }
    Currency TotalFCPST() const { return FTValorFCPST; }
    Currency TotalFCPSTRET() const { return FTValorFCPSTRET; }
    Currency TotalICMSDeson() const { return FTValorICMSDeson; }

  private:
    void ZerarValoresAjustesICMS();
    void GerarAjustesICMSItens();
    void ExcluirAjustesICMSZerados();
    // The item list of the document's kind (services for 0 and 1, goods for 2 and 3).
    TListaFilhos* ListaItensDoTipo() const;
    // Raises EVorstalError with the message after storing it in log_msg.
    [[noreturn]] void Recusar(const QString& Mensagem);
    // Refuses naming the column that holds the refused value.
    [[noreturn]] void RecusarCampo(const QString& Mensagem, const QString& Campo);
    // No header amount below zero; the discount and the abatement within the goods.
    void ValidarValoresCabecalho();
    // The period of the stored period key, refused when either book is closed for it.
    void ValidarPeriodoGravado();
    void ValidarTotais();

    Currency FTValorItem, FTValorBCPisItem, FTValorBCCofinsItem, FTValorPisItem, FTValorISSItem,
        FTValorCofinsItem, FTValorIPI, FTValorBCIcms, FTValorIcms, FTValorBCIcmsST, FTValorIcmsST,
        FTValorPisST, FTValorCofinsST, FTValorDesconto, FTValorFrete, FTValorOutrasDesp, FTValorFCP,
        FTValorFCPST, FTValorFCPSTRET, FTValorICMSDeson;
    // Item codes of both sides computed before the rebuild touches any row.
    QStringList FCodigosAjuste;
    TEstatisticasCarga FEstatisticasCarga{QStringLiteral("tab_fdocto_fiscal")};
};
