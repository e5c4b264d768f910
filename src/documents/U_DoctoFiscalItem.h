#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "U_InclusaoPorCopia.h"
#include "U_ItemFiscalEmitente.h"

class TDoctoFiscal;

// A goods line of a fiscal document (tab_fdocto_fiscal_item, activity type 0 to 8; type 9 rows
// of the same table are service items): the document's key and the item number, product,
// quantity and values, the taxes as booked and, in the "_dif" columns, as stated on the
// issuer's NF-e, with the DIFAL and FCP amounts. Credit type, account and ICMS-relief reason
// are written as null when 0, however the object is made.
class TDoctoFiscalItem : public TItemFiscalEmitente, public TInclusaoPorCopia {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fdocto_fiscal MEMBER cod_fdocto_fiscal)
    Q_PROPERTY(qint64 cod_fdocto_fiscal_item MEMBER cod_fdocto_fiscal_item)
    Q_PROPERTY(double vlr_frete MEMBER vlr_frete)
    Q_PROPERTY(double vlr_outras_despesas MEMBER vlr_outras_despesas)
    Q_PROPERTY(double vlr_seguro MEMBER vlr_seguro)
    Q_PROPERTY(double vlr_abatimento MEMBER vlr_abatimento)
    Q_PROPERTY(double vlr_ii MEMBER vlr_ii)
    Q_PROPERTY(QString cod_fcsosn MEMBER cod_fcsosn)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(qint64 cod_fplano_contas MEMBER cod_fplano_contas)
    Q_PROPERTY(double vlr_bcfcp MEMBER vlr_bcfcp)
    Q_PROPERTY(double alq_fcp MEMBER alq_fcp)
    Q_PROPERTY(double vlr_fcp MEMBER vlr_fcp)
    Q_PROPERTY(double vlr_bcfcpst MEMBER vlr_bcfcpst)
    Q_PROPERTY(double alq_fcpst MEMBER alq_fcpst)
    Q_PROPERTY(double vlr_fcpst MEMBER vlr_fcpst)
    Q_PROPERTY(double vlr_bcfcpstret MEMBER vlr_bcfcpstret)
    Q_PROPERTY(double alq_fcpstret MEMBER alq_fcpstret)
    Q_PROPERTY(double vlr_fcpstret MEMBER vlr_fcpstret)
    Q_PROPERTY(double alq_max_cons MEMBER alq_max_cons)
    Q_PROPERTY(double vlr_icmsdeson MEMBER vlr_icmsdeson)
    Q_PROPERTY(qint64 flg_motdesicms MEMBER flg_motdesicms)
    Q_PROPERTY(QString cod_fservico MEMBER cod_fservico)
    Q_PROPERTY(QString log_cod_fsituacao MEMBER log_cod_fsituacao)
    Q_PROPERTY(qint64 finalidadeNFe MEMBER finalidadeNFe)

  public:
    Q_INVOKABLE TDoctoFiscalItem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                 QObject* parent = nullptr);
    ~TDoctoFiscalItem() override;

    // A stand-alone item (imports, log reprocessing): with a document, its key.
    static TNegocioPtr<TDoctoFiscalItem> Create(TConexaoServidor* ConexaoServidor,
                                                TDoctoFiscal* ObjetoPai);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdocto_fiscal_item"); }
    // The typed copy that follows the copy of the row by column name: the issuer's "_dif" values.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The item checks; a refusal leaves its text in log_msg and raises EVorstalError.
    void EfetuarPreValidacao() override;
    void EfetuarValidacao() override {}
    // The insert of one item row of the import dataset; a bad number refuses the row.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The same row for a bulk copy: the insert's columns and values.
    QStringList ColunasInclusaoIntegracao() const override;
    QVariantList ValoresInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // The parent document's goods items (activity type other than 9) with the product's
    // description.
    QString SQLListarFilhos() override;
    // The document's key, situation and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    // The caption of an item column: "_" and the name in capitals when it has none.
    static QString DescricaoCampo(const QString& NomeCampo);
    // The taxpayer's accounting year in force at the date (dd/mm/yyyy or ISO); empty when
    // none has begun.
    static QString RetornaExercicio(const QString& Contribuinte, const QString& Data,
                                    TConexaoServidor* Conexao);
    void Calcular_Vlr_Fundo_Pobreza() {}

    qint64 cod_fdocto_fiscal = 0;
    qint64 cod_fdocto_fiscal_item = 0;
    double vlr_frete = 0;
    double vlr_outras_despesas = 0;
    // The item's own insurance (the NF-e item's vSeg).
    double vlr_seguro = 0;
    // The item's relieved ICMS its NF-e takes off the total (vICMSDeson with indDeduzDeson 1):
    // the abatement C100 VL_ABAT_NT adds up, no part of the item's accounting value.
    double vlr_abatimento = 0;
    // The item's import duty (the NF-e item's vII, or its share of the document's): part of
    // the item's accounting value, as the NF-e's vNF holds it.
    double vlr_ii = 0;
    // A Simples Nacional item: the goods origin followed by the CSOSN ("0101"); its CST column
    // stays empty.
    QString cod_fcsosn;
    qint64 cod_ftipo_credito = 0;
    qint64 cod_fplano_contas = 0;
    double vlr_bcfcp = 0;
    double alq_fcp = 0;
    double vlr_fcp = 0;
    double vlr_bcfcpst = 0;
    double alq_fcpst = 0;
    double vlr_fcpst = 0;
    double vlr_bcfcpstret = 0;
    double alq_fcpstret = 0;
    double vlr_fcpstret = 0;
    double alq_max_cons = 0;
    double vlr_icmsdeson = 0;
    qint64 flg_motdesicms = 0;
    QString cod_fservico;
    QString log_cod_fsituacao;
    qint64 finalidadeNFe = 0;

  protected:
    // The columns of the integration row and how each is written (DoctoFiscalSQL): texts,
    // whole numbers and those that must be given; every other one a number. The tenant follows.
    struct TColunasIntegracao {
        QStringList Colunas;
        QSet<QString> Textos;
        QSet<QString> Inteiros;
        QSet<QString> Obrigatorias;
    };
    // The goods item's; a subclass whose rows carry more columns appends them (one list for the
    // insert and the copy, so that a row is refused alike by both).
    virtual const TColunasIntegracao& ColunasIntegracao() const;

  private:
    // Stores the message in log_msg and raises it.
    [[noreturn]] void Recusar(const QString& Mensagem);
    // Refuses naming the column that holds the refused value.
    [[noreturn]] void RecusarCampo(const QString& Mensagem, const QString& Campo);
};
