#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "U_ClasseNegocio.h"
#include "U_ListaFilhos.h"

// An item (goods or service) of a taxpayer as its documents, inventories and registers know it
// (tab_fproduto; key taxpayer, code and item type): description, NCM and TIPI exception, genre,
// service type, unit, packing, default rates and Simples Nacional annex. A product without NCM
// is filed under NCM "77000000", genre 77, EX 0. Its GTIN bar codes (TGTIN) are child rows
// written with it.
class TProduto : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(QString des_produto MEMBER des_produto)
    Q_PROPERTY(QString cod_barras MEMBER cod_barras)
    Q_PROPERTY(QString cod_anterior MEMBER cod_anterior)
    Q_PROPERTY(QString und_produto MEMBER und_produto)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QString cod_fncm MEMBER cod_fncm)
    Q_PROPERTY(qint64 cod_ftipi MEMBER cod_ftipi)
    Q_PROPERTY(qint64 cod_fgenero MEMBER cod_fgenero)
    Q_PROPERTY(qint64 cod_ftp_servico MEMBER cod_ftp_servico)
    Q_PROPERTY(double alq_icms MEMBER alq_icms)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(double emb_produto MEMBER emb_produto)
    Q_PROPERTY(double alq_ipi MEMBER alq_ipi)
    Q_PROPERTY(double alq_rb_icms MEMBER alq_rb_icms)
    Q_PROPERTY(double vlr_bc_icms_st MEMBER vlr_bc_icms_st)
    Q_PROPERTY(QString cod_tipo_anexo_sn MEMBER cod_tipo_anexo_sn)
    Q_PROPERTY(TListaFilhos* ListaEAN READ ListaEAN)
    Q_PROPERTY(bool flg_validar_gtin MEMBER flg_validar_gtin)

  public:
    // A service type or an NCM of 0 is written as null; the bar code is checked.
    Q_INVOKABLE explicit TProduto(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TProduto() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fproduto"); }
    // The GTIN list, made with the product and freed with it.
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // On include and alter, the GTIN rows changed in the list are written with the product.
    void ProcessarFilhos() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Item type, NCM (none: "77000000", genre 77, EX 0), code, description, taxpayer, unit,
    // packing (at least 1), service type of a service, bar code (none: "00000000000000").
    void EfetuarPreValidacao() override;
    // The genre as the two digits of the genre table.
    void ManipularDadoAntesOperacao(TRecAtributo& RecAtt) override;
    // The insert the file import collects from the dataset's current row; the NCM and EX are
    // those of the TIPI ("77000000" and 0 when the pair is not there).
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The products of the object's taxpayer within its tenant, with item type and NCM texts;
    // by item type, then code.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Rates and the ICMS-ST base with two decimals.
    void FormatarCampoDataSet(TField* Campo) override;

    TListaFilhos* ListaEAN() const { return FListaEAN; }

    // --- Lookups of one taxpayer's products: `chave_combo` the code, `DESC_Combo` code " - "
    // item type " - " description; the GTIN rows joined (one row per code); by description ---
    // Typed text, one item type.
    static QString SQLComboProduto(const QString& Valor, const QString& Tipo,
                                   const QString& Contribuinte);
    // The code (any case), one item type.
    static QString SQLComboProduto(const QString& Valor, qint64 Tipo, const QString& Contribuinte);
    // Typed text, every item type; with the GTIN's packing and code.
    static QString SQLComboProduto(const QString& Valor, const QString& Contribuinte);
    // A numeric code; `desc_combo` code " - " description.
    static QString SQLComboProduto(qint64 Valor, const QString& Contribuinte);
    static QString SQLComboProduto(qint64 Valor, const QString& Tipo, const QString& Contribuinte);
    // Typed text, only products of the items of one staged document of the establishment;
    // each product once.
    static QString SQLComboProdutoNota(const QString& Valor, const QString& Contribuinte,
                                       const QString& Estabelecimento, qint64 CodDocto);

    QString cod_fcontribuinte;
    QString cod_fproduto;
    QString des_produto;
    QString cod_barras;
    QString cod_anterior;
    QString und_produto;
    qint64 cod_ftipo_ativ_item = 0;
    QString cod_fncm;
    qint64 cod_ftipi = 0;
    qint64 cod_fgenero = 0;
    qint64 cod_ftp_servico = 0;
    double alq_icms = 0;
    QString cod_fsistema;
    double emb_produto = 0;
    double alq_ipi = 0;
    double alq_rb_icms = 0;
    double vlr_bc_icms_st = 0;
    QString cod_tipo_anexo_sn;
    bool flg_validar_gtin = true;

  private:
    // NCM and EX of the import row as the TIPI has them; false when the pair is not there.
    bool ResolverNCM(const QString& NCM, const QString& EX, QString& NCMResolvido,
                     qint64& EXResolvido);

    TListaFilhos* FListaEAN = nullptr;
    // The EX codes of each NCM looked up during one import.
    QHash<QString, QList<qint64>> FExcecoesNCM;
};
