/*
 * Declares five register classes that share one base and one set of overrides, each holding a
 * single table row in public members. The members are exposed as Qt properties under the same
 * names as the columns of the class's INSERT, so a row can be filled and read by name as well as
 * directly. A column therefore has to agree in three places: the property, the member and the SQL
 * in the implementation. In use, the key members are set, Ler fills the row and its book, and
 * EfetuarPreValidacao judges the members as they stand at that moment.
 */
#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"

// Both types appear here only as pointers, so a forward declaration is enough and users of this
// header are spared their full headers.
class TClientDataSet;
class TField;

// The period-bound registers of the EFD Contribuições blocks F and 1 keyed in by users. Each
// checks its own date against the contributions book on inclusion, alteration and deletion,
// and lists the logged taxpayer's rows of the logged tenant.

// Asset credit by acquisition value (tab_fbem, EFD F130): one row per asset and competence; the
// period guard follows the competence date.
class TBem : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fbem MEMBER cod_fbem)
    Q_PROPERTY(QDate dta_competencia MEMBER dta_competencia)
    Q_PROPERTY(QDate dta_bem_oper_aquis MEMBER dta_bem_oper_aquis)
    Q_PROPERTY(qint64 cod_fnat_bc_cred MEMBER cod_fnat_bc_cred)
    Q_PROPERTY(QString flg_bem_imob MEMBER flg_bem_imob)
    Q_PROPERTY(QString flg_orig_cred MEMBER flg_orig_cred)
    Q_PROPERTY(QString flg_util_bem_imob MEMBER flg_util_bem_imob)
    Q_PROPERTY(double vlr_oper_aquis MEMBER vlr_oper_aquis)
    Q_PROPERTY(double vlr_par_oper_nao_bc_cred MEMBER vlr_par_oper_nao_bc_cred)
    Q_PROPERTY(double vlr_bc_cred MEMBER vlr_bc_cred)
    Q_PROPERTY(QString flg_nr_parc MEMBER flg_nr_parc)
    Q_PROPERTY(qint64 cod_fcst_pis MEMBER cod_fcst_pis)
    Q_PROPERTY(double vlr_bc_pis MEMBER vlr_bc_pis)
    Q_PROPERTY(double alq_pis MEMBER alq_pis)
    Q_PROPERTY(double vlr_pis MEMBER vlr_pis)
    Q_PROPERTY(qint64 cod_fcst_cofins MEMBER cod_fcst_cofins)
    Q_PROPERTY(double vlr_bc_cofins MEMBER vlr_bc_cofins)
    Q_PROPERTY(double alq_cofins MEMBER alq_cofins)
    Q_PROPERTY(double vlr_cofins MEMBER vlr_cofins)
    Q_PROPERTY(QString cod_fccontabil MEMBER cod_fccontabil)
    Q_PROPERTY(QString cod_fccusto MEMBER cod_fccusto)
    Q_PROPERTY(QString des_bem_imob MEMBER des_bem_imob)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 flg_status_reg MEMBER flg_status_reg)

  public:
    // Q_INVOKABLE lets Qt's meta-object system create the object from its class information,
    // without naming the class in code. A parent, if given, deletes the object along with itself,
    // following the QObject ownership rule.
    Q_INVOKABLE explicit TBem(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    // The one source of the table name for the list query. The INSERT in
    // MontarSQLInclusaoIntegracao spells the table out by itself, so a renamed table has to be
    // changed in both places.
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fbem"); }
    // Throws instead of returning a result, so callers cannot ignore a refusal by accident.
    void EfetuarPreValidacao() override;
    // Besides the row, this loads the book for the row's period, so the members and that book
    // belong together until the key or the date is changed.
    void Ler() override;
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // Reads DataSet, not this object's members; the members may be empty when it is called.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fbem;
    // Decides the period, both when the row is checked and when it is read.
    QDate dta_competencia;
    // Stored and imported, but not used to choose the period.
    QDate dta_bem_oper_aquis;
    qint64 cod_fnat_bc_cred = 0;
    QString flg_bem_imob;
    QString flg_orig_cred;
    QString flg_util_bem_imob;
    // The amounts and rates are plain doubles entered or imported as they are. No method of this
    // class computes one from another, for example vlr_pis from vlr_bc_pis and alq_pis.
    double vlr_oper_aquis = 0;
    double vlr_par_oper_nao_bc_cred = 0;
    double vlr_bc_cred = 0;
    // Text, although its caption speaks of a number; the import also sends it as text, so both
    // have to change together if the type does.
    QString flg_nr_parc;
    qint64 cod_fcst_pis = 0;
    double vlr_bc_pis = 0;
    double alq_pis = 0;
    double vlr_pis = 0;
    qint64 cod_fcst_cofins = 0;
    double vlr_bc_cofins = 0;
    double alq_cofins = 0;
    double vlr_cofins = 0;
    QString cod_fccontabil;
    QString cod_fccusto;
    QString des_bem_imob;
    QString cod_fsistema;
    // The one flg_ member of this class held as an integer, and imported as such.
    qint64 flg_status_reg = 0;
};

// Asset credit by depreciation or amortisation (tab_fbem_amort_deprec, EFD F120): one row per
// asset and depreciation date; the period guard follows the depreciation date, whatever the
// competence.
class TBEMAMORTDEPREC : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fbem MEMBER cod_fbem)
    Q_PROPERTY(QDate dta_competencia MEMBER dta_competencia)
    Q_PROPERTY(QDate dta_bem_amort_deprec MEMBER dta_bem_amort_deprec)
    Q_PROPERTY(qint64 cod_fnat_bc_cred MEMBER cod_fnat_bc_cred)
    Q_PROPERTY(QString flg_bem_imob MEMBER flg_bem_imob)
    Q_PROPERTY(QString flg_orig_cred MEMBER flg_orig_cred)
    Q_PROPERTY(QString flg_util_bem_imob MEMBER flg_util_bem_imob)
    Q_PROPERTY(double vlr_oper_dep MEMBER vlr_oper_dep)
    Q_PROPERTY(double vlr_par_oper_nao_bc_cred MEMBER vlr_par_oper_nao_bc_cred)
    Q_PROPERTY(qint64 cod_fcst_pis MEMBER cod_fcst_pis)
    Q_PROPERTY(double vlr_bc_pis MEMBER vlr_bc_pis)
    Q_PROPERTY(double alq_pis MEMBER alq_pis)
    Q_PROPERTY(double vlr_pis MEMBER vlr_pis)
    Q_PROPERTY(qint64 cod_fcst_cofins MEMBER cod_fcst_cofins)
    Q_PROPERTY(double vlr_bc_cofins MEMBER vlr_bc_cofins)
    Q_PROPERTY(double alq_cofins MEMBER alq_cofins)
    Q_PROPERTY(double vlr_cofins MEMBER vlr_cofins)
    Q_PROPERTY(QString cod_fccontabil MEMBER cod_fccontabil)
    Q_PROPERTY(QString cod_fccusto MEMBER cod_fccusto)
    Q_PROPERTY(QString des_bem_imob MEMBER des_bem_imob)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 flg_status_reg MEMBER flg_status_reg)

  public:
    // Takes the same two arguments as the other register classes, so all five can be created in
    // one uniform way through the meta-object system.
    Q_INVOKABLE explicit TBEMAMORTDEPREC(TConexaoServidor* ConexaoServidor,
                                         QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fbem_amort_deprec"); }
    // Demands the depreciation date and not the competence.
    void EfetuarPreValidacao() override;
    void Ler() override;
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // Needs a dataset with a dta_bem_amort_deprec field; one shaped for TBem carries
    // dta_bem_oper_aquis in its place.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fbem;
    // May stay null as far as this class's own check goes.
    QDate dta_competencia;
    // A default QDate is null, so a new object is refused by EfetuarPreValidacao until this is
    // set.
    QDate dta_bem_amort_deprec;
    qint64 cod_fnat_bc_cred = 0;
    QString flg_bem_imob;
    QString flg_orig_cred;
    QString flg_util_bem_imob;
    // The counterpart of vlr_oper_aquis in TBem, under the column name this table uses.
    double vlr_oper_dep = 0;
    double vlr_par_oper_nao_bc_cred = 0;
    qint64 cod_fcst_pis = 0;
    double vlr_bc_pis = 0;
    double alq_pis = 0;
    double vlr_pis = 0;
    qint64 cod_fcst_cofins = 0;
    double vlr_bc_cofins = 0;
    double alq_cofins = 0;
    double vlr_cofins = 0;
    QString cod_fccontabil;
    QString cod_fccusto;
    QString des_bem_imob;
    QString cod_fsistema;
    qint64 flg_status_reg = 0;
};

// Credit on the opening stock of a taxpayer entering the non-cumulative regime
// (tab_festoque_abertura, EFD F150); the period guard follows the opening date.
class TEstoqueAbertura : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QDate dta_abertura_estoque MEMBER dta_abertura_estoque)
    Q_PROPERTY(qint64 cod_fnat_bc_cred MEMBER cod_fnat_bc_cred)
    Q_PROPERTY(double vlr_total_estoque MEMBER vlr_total_estoque)
    Q_PROPERTY(double vlr_estoque_importado MEMBER vlr_estoque_importado)
    Q_PROPERTY(double vlr_bc_estoque MEMBER vlr_bc_estoque)
    Q_PROPERTY(double vlr_bc_mensal_estoque MEMBER vlr_bc_mensal_estoque)
    Q_PROPERTY(qint64 cod_fcst_pis MEMBER cod_fcst_pis)
    Q_PROPERTY(double alq_pis MEMBER alq_pis)
    Q_PROPERTY(double vlr_cred_pis MEMBER vlr_cred_pis)
    Q_PROPERTY(qint64 cod_fcst_cofins MEMBER cod_fcst_cofins)
    Q_PROPERTY(double alq_cofins MEMBER alq_cofins)
    Q_PROPERTY(double vlr_cred_cofins MEMBER vlr_cred_cofins)
    Q_PROPERTY(QString des_estoque_abertura MEMBER des_estoque_abertura)
    Q_PROPERTY(QString cod_fconta_contabil MEMBER cod_fconta_contabil)

  public:
    // The connection is handed on to the base class and is later dereferenced when an import
    // statement is built, so a null one does not serve there.
    Q_INVOKABLE explicit TEstoqueAbertura(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_festoque_abertura"); }
    // Demands only the opening date on top of the base checks.
    void EfetuarPreValidacao() override;
    void Ler() override;
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    // Serves as both a stored value and the key to the period, there being no separate competence
    // in this class.
    QDate dta_abertura_estoque;
    qint64 cod_fnat_bc_cred = 0;
    double vlr_total_estoque = 0;
    double vlr_estoque_importado = 0;
    double vlr_bc_estoque = 0;
    // Held beside vlr_bc_estoque and not derived from it by this class, so a change to one leaves
    // the other as it was.
    double vlr_bc_mensal_estoque = 0;
    qint64 cod_fcst_pis = 0;
    double alq_pis = 0;
    double vlr_cred_pis = 0;
    qint64 cod_fcst_cofins = 0;
    double alq_cofins = 0;
    double vlr_cred_cofins = 0;
    QString des_estoque_abertura;
    // Spelled differently from cod_fccontabil in the asset classes; code that addresses properties
    // by name has to respect the difference.
    QString cod_fconta_contabil;
};

// Credit received through incorporation, merger or split (tab_fevento_sucessao, EFD F800);
// the period guard follows the computation date.
class TEventoSucessao : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_fevento_sucessao MEMBER num_fevento_sucessao)
    Q_PROPERTY(QDate dta_competencia MEMBER dta_competencia)
    Q_PROPERTY(QString flg_nat_evento MEMBER flg_nat_evento)
    Q_PROPERTY(QDate dta_evento MEMBER dta_evento)
    Q_PROPERTY(QDate dta_apuracao MEMBER dta_apuracao)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(double vlr_cred_pis MEMBER vlr_cred_pis)
    Q_PROPERTY(double vlr_cred_cofins MEMBER vlr_cred_cofins)
    Q_PROPERTY(double per_cred_cis MEMBER per_cred_cis)
    Q_PROPERTY(QString des_inf_evento_sucessao MEMBER des_inf_evento_sucessao)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 flg_status_reg MEMBER flg_status_reg)

  public:
    Q_INVOKABLE explicit TEventoSucessao(TConexaoServidor* ConexaoServidor,
                                         QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fevento_sucessao"); }
    // Examines more fields than the other overrides, including the length of the participant and
    // the link between percentage and credits.
    void EfetuarPreValidacao() override;
    void Ler() override;
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // Does not apply the rules of EfetuarPreValidacao to the imported row.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    // Not tested for zero by this class, unlike the number in TCONTRIB_SOCIAL_EXTEMP.
    qint64 num_fevento_sucessao = 0;
    QDate dta_competencia;
    QString flg_nat_evento;
    // Compulsory, but without effect on the period: an event in May computed in June is checked
    // against June.
    QDate dta_evento;
    QDate dta_apuracao;
    // A CNPJ of 14 characters without punctuation. It is text so that leading zeros survive.
    QString cod_fparticipante;
    // Zero means not chosen and is refused.
    qint64 cod_ftipo_credito = 0;
    double vlr_cred_pis = 0;
    double vlr_cred_cofins = 0;
    // Given in percent, not as a fraction: 40 means 40%, and the upper limit is 100. Above zero it
    // makes both vlr_cred_pis and vlr_cred_cofins compulsory.
    double per_cred_cis = 0;
    QString des_inf_evento_sucessao;
    QString cod_fsistema;
    qint64 flg_status_reg = 0;
};

// A PIS or COFINS contribution of an earlier period declared late (tab_fcontrib_social_extemp,
// EFD 1200/1600); the period guard follows the competence date.
class TCONTRIB_SOCIAL_EXTEMP : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_fcontrib_social_extemp MEMBER num_fcontrib_social_extemp)
    Q_PROPERTY(QString flg_tipo_contrib MEMBER flg_tipo_contrib)
    Q_PROPERTY(QDate dta_competencia MEMBER dta_competencia)
    Q_PROPERTY(QString des_contrib_social_extemp MEMBER des_contrib_social_extemp)
    Q_PROPERTY(QString cod_fnat_cont_rec MEMBER cod_fnat_cont_rec)
    Q_PROPERTY(double vlr_cont_apur MEMBER vlr_cont_apur)
    Q_PROPERTY(double vlr_cred_pis_desc MEMBER vlr_cred_pis_desc)
    Q_PROPERTY(double vlr_cont_dev MEMBER vlr_cont_dev)
    Q_PROPERTY(double vlr_out_ded MEMBER vlr_out_ded)
    Q_PROPERTY(double vlr_cont_ext MEMBER vlr_cont_ext)
    Q_PROPERTY(double vlr_multa MEMBER vlr_multa)
    Q_PROPERTY(double vlr_juros MEMBER vlr_juros)
    Q_PROPERTY(QDate dta_recolhimento MEMBER dta_recolhimento)
    Q_PROPERTY(QString flg_contrib_extemporaneo MEMBER flg_contrib_extemporaneo)
    Q_PROPERTY(QDate dta_contrib_extemporaneo MEMBER dta_contrib_extemporaneo)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 flg_status_reg MEMBER flg_status_reg)

  public:
    // The constructor also fills the base class's FCamposSetNULL with this register's two optional
    // dates, which the other four classes do not do.
    Q_INVOKABLE explicit TCONTRIB_SOCIAL_EXTEMP(TConexaoServidor* ConexaoServidor,
                                                QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_fcontrib_social_extemp");
    }
    // Requires number, type, competence, description and nature before it turns to the period.
    void EfetuarPreValidacao() override;
    void Ler() override;
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // Includes both optional dates in the column list at all times, so the dataset has to offer
    // those fields even when they are empty.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    // Zero counts as not filled in and is refused.
    qint64 num_fcontrib_social_extemp = 0;
    QString flg_tipo_contrib;
    QDate dta_competencia;
    QString des_contrib_social_extemp;
    // Text, so emptiness is tested after trimming and not by comparing with zero.
    QString cod_fnat_cont_rec;
    double vlr_cont_apur = 0;
    double vlr_cred_pis_desc = 0;
    double vlr_cont_dev = 0;
    double vlr_out_ded = 0;
    double vlr_cont_ext = 0;
    double vlr_multa = 0;
    double vlr_juros = 0;
    // Optional: named in FCamposSetNULL and not demanded by the validation.
    QDate dta_recolhimento;
    QString flg_contrib_extemporaneo;
    // Optional in the same way. The validation does not tie it to flg_contrib_extemporaneo, so one
    // may be filled without the other.
    QDate dta_contrib_extemporaneo;
    QString cod_fsistema;
    qint64 flg_status_reg = 0;
};
