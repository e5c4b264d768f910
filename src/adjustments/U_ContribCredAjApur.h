#pragma once

#include <QString>

#include "U_ClasseNegocio.h"
#include "U_ClasseNegocioFilho.h"

class TListaFilhos;

// A manual adjustment of a taxpayer's monthly PIS/COFINS ledger (tab_fcontrib_cred_aj_apur): of
// the contributions (type "0") or of the credits ("1"), a reduction ("0") or an increase ("1"),
// with its adjustment code, reference date, complementary text, optional referenced process and
// the nature of the contribution or of the credit base. Its PIS and COFINS bases and values are
// the sums of its detail rows (TContribCredAjApurDet, at least one). Numbered by the table's
// sequence; the tenant is the login's.
class TContribCredAjApur : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 num_fcontrib_cred_aj_apur MEMBER num_fcontrib_cred_aj_apur)
    Q_PROPERTY(QString flg_tipo_aj MEMBER flg_tipo_aj)
    Q_PROPERTY(QString flg_ind_aj MEMBER flg_ind_aj)
    Q_PROPERTY(TDateTime dta_aj MEMBER dta_aj)
    Q_PROPERTY(QString cod_fcontrib_cred_aj MEMBER cod_fcontrib_cred_aj)
    Q_PROPERTY(QString des_aj MEMBER des_aj)
    Q_PROPERTY(qint64 idt_processo_ref MEMBER idt_processo_ref)
    Q_PROPERTY(double vlr_pis_aj MEMBER vlr_pis_aj)
    Q_PROPERTY(double vlr_cofins_aj MEMBER vlr_cofins_aj)
    Q_PROPERTY(qint64 cod_fnat_bc_cred MEMBER cod_fnat_bc_cred)
    Q_PROPERTY(qint64 cod_fnat_cont_rec MEMBER cod_fnat_cont_rec)
    Q_PROPERTY(double vlr_bc_pis_aj MEMBER vlr_bc_pis_aj)
    Q_PROPERTY(double vlr_bc_cofins_aj MEMBER vlr_bc_cofins_aj)

  public:
    Q_INVOKABLE explicit TContribCredAjApur(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);
    ~TContribCredAjApur() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_fcontrib_cred_aj_apur");
    }
    // The detail list, at least one row.
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // A deletion deletes every detail row of the adjustment first; otherwise the changed rows
    // are written (refused without a row).
    void ProcessarFilhos() override;
    // Number, type, indicator, date, code, PIS and COFINS values (not 0), the text of code "13",
    // then the nature the type needs.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // The taxpayer's adjustments of the logged tenant with their descriptions.
    QString SQLListaCadastro() override;
    // Not offered: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    TListaFilhos* ListaContribCredAjApurDet() const { return FListaContribCredAjApurDet; }

    QString cod_fcontribuinte;
    qint64 num_fcontrib_cred_aj_apur = 0;
    QString flg_tipo_aj;
    QString flg_ind_aj;
    TDateTime dta_aj;
    QString cod_fcontrib_cred_aj;
    QString des_aj;
    qint64 idt_processo_ref = 0;
    double vlr_pis_aj = 0;
    double vlr_cofins_aj = 0;
    qint64 cod_fnat_bc_cred = 0;
    qint64 cod_fnat_cont_rec = 0;
    double vlr_bc_pis_aj = 0;
    double vlr_bc_cofins_aj = 0;

  private:
    TListaFilhos* FListaContribCredAjApurDet = nullptr;
};

// One part of a PIS/COFINS ledger adjustment (tab_fcontrib_cred_aj_apur_det): the PIS and
// COFINS CST, base, rate and value, with the optional nature of adjustment, document,
// establishment, description, account and complementary text. It carries its adjustment's
// taxpayer, number and tenant; a new row takes its number from the table's sequence.
class TContribCredAjApurDet : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 num_fcontrib_cred_aj_apur MEMBER num_fcontrib_cred_aj_apur)
    Q_PROPERTY(qint64 num_fcontrib_cred_aj_apur_det MEMBER num_fcontrib_cred_aj_apur_det)
    Q_PROPERTY(qint64 cod_fcst_pis MEMBER cod_fcst_pis)
    Q_PROPERTY(double vlr_bc_pis MEMBER vlr_bc_pis)
    Q_PROPERTY(double alq_pis MEMBER alq_pis)
    Q_PROPERTY(double vlr_pis MEMBER vlr_pis)
    Q_PROPERTY(qint64 cod_fcst_cofins MEMBER cod_fcst_cofins)
    Q_PROPERTY(double vlr_bc_cofins MEMBER vlr_bc_cofins)
    Q_PROPERTY(double alq_cofins MEMBER alq_cofins)
    Q_PROPERTY(double vlr_cofins MEMBER vlr_cofins)
    Q_PROPERTY(QString cod_natureza_ajuste MEMBER cod_natureza_ajuste)
    Q_PROPERTY(QString num_documento MEMBER num_documento)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString desc_ajuste MEMBER desc_ajuste)
    Q_PROPERTY(qint64 cod_fplano_contas MEMBER cod_fplano_contas)
    Q_PROPERTY(QString info_complementar MEMBER info_complementar)

  public:
    Q_INVOKABLE TContribCredAjApurDet(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                      QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_fcontrib_cred_aj_apur_det");
    }
    // The adjustment's taxpayer, number and tenant; a new row's number from the sequence.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The rows of the parent adjustment.
    QString SQLListarFilhos() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // The value of a base at a rate in percent: base x rate / 100 to two decimals, ties to even.
    static Currency CalcularValor(const Currency& Base, const Currency& Aliquota);

    QString cod_fcontribuinte;
    qint64 num_fcontrib_cred_aj_apur = 0;
    qint64 num_fcontrib_cred_aj_apur_det = 0;
    qint64 cod_fcst_pis = 0;
    double vlr_bc_pis = 0;
    double alq_pis = 0;
    double vlr_pis = 0;
    qint64 cod_fcst_cofins = 0;
    double vlr_bc_cofins = 0;
    double alq_cofins = 0;
    double vlr_cofins = 0;
    QString cod_natureza_ajuste;
    QString num_documento;
    QString cod_festabelecimento;
    QString desc_ajuste;
    qint64 cod_fplano_contas = 0;
    QString info_complementar;
};
