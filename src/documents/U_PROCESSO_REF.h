#pragma once

#include <QString>

#include "U_ClasseNegocio.h"
#include "U_TiposBasicos.h"

// A taxpayer's judicial ("1") or administrative ("2") process (tab_fprocesso_ref), numbered by
// SEQ_FPROCESSO_REF, which documents, adjustments and obligations refer to. Its register window
// is kept with the tax adjustments.
class TPROCESSO_REF : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 idt_processo_ref MEMBER idt_processo_ref)
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString flg_tipo_processo_ref MEMBER flg_tipo_processo_ref)
    Q_PROPERTY(QString num_processo_ref MEMBER num_processo_ref)
    Q_PROPERTY(QString des_processo_ref MEMBER des_processo_ref)
    Q_PROPERTY(QString num_ident_sec_jud MEMBER num_ident_sec_jud)
    Q_PROPERTY(QString num_ident_vara MEMBER num_ident_vara)
    Q_PROPERTY(QString flg_ind_nat_acao MEMBER flg_ind_nat_acao)
    Q_PROPERTY(QString des_dec_jud MEMBER des_dec_jud)
    Q_PROPERTY(TDateTime dta_sent_jud MEMBER dta_sent_jud)
    Q_PROPERTY(QString flg_ativo MEMBER flg_ativo)
    Q_PROPERTY(TDateTime dta_inativacao MEMBER dta_inativacao)
    Q_PROPERTY(QString flg_ind_orig_proc MEMBER flg_ind_orig_proc)
    Q_PROPERTY(QString flg_ind_aplic_efd MEMBER flg_ind_aplic_efd)

  public:
    Q_INVOKABLE explicit TPROCESSO_REF(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fprocesso_ref"); }
    // For every operation, deletion included: nature, type, number, description, section and
    // court are required (EVorstalAlert, the type named "1 - Judicial" or "2 - Administrativo");
    // then an active process loses its inactivation date.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The object's taxpayer's processes, of the logged tenant.
    QString SQLListaCadastro() override;
    // The process of the object's taxpayer and identifier.
    QString SQLLer() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The insert of a row of the ERP load (origin and application are not part of it).
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- Lookups of one taxpayer's processes (inactive ones too): chave_combo the identifier,
    // DESC_Combo "number [Judicial] description" (or [Administrativo]) and the process's
    // columns; by number. With a tenant, only its rows. ---
    // Typed text ("%" kept, otherwise searched anywhere), case aside.
    static QString SQLComboProcessoRef(const QString& valor, const QString& Contribuinte,
                                       const QString& Licenca = QString());
    // The process of that identifier; a value that is not a whole number finds nothing.
    static QString SQLComboProcessoRefChave(const QString& valor, const QString& Contribuinte,
                                            const QString& Licenca = QString());

    qint64 idt_processo_ref = 0;
    QString cod_fcontribuinte;
    QString flg_tipo_processo_ref;
    QString num_processo_ref;
    QString des_processo_ref;
    QString num_ident_sec_jud;
    QString num_ident_vara;
    QString flg_ind_nat_acao;
    QString des_dec_jud;
    TDateTime dta_sent_jud;
    QString flg_ativo;
    TDateTime dta_inativacao;
    QString flg_ind_orig_proc;
    QString flg_ind_aplic_efd;
};
