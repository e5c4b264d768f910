#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

class TClientDataSet;

// The qualification of an accountant: "C" contador, "T" técnico.
enum TTipoIndicadorQualificacao { QuaContador, QuaTecnico };

// An accountant responsible for a taxpayer's books during a period (tab_fcontabilista; key
// taxpayer and the accountant's CPF): name, CRC registration and its state, the accounting firm,
// address and contacts, identity document, qualification and the activity's dates (no end date
// while active). Municipality and the two IBGE state codes hold 0 when not chosen.
class TContabilista : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_fcontabilista MEMBER cod_fcontabilista)
    Q_PROPERTY(QString nom_contabilista MEMBER nom_contabilista)
    Q_PROPERTY(QString num_crc_contabilista MEMBER num_crc_contabilista)
    Q_PROPERTY(QString num_cnpj_contabilidade MEMBER num_cnpj_contabilidade)
    Q_PROPERTY(QString nom_contabilidade MEMBER nom_contabilidade)
    Q_PROPERTY(QString cod_fcep MEMBER cod_fcep)
    Q_PROPERTY(QString end_log_contabilista MEMBER end_log_contabilista)
    Q_PROPERTY(QString end_num_contabilista MEMBER end_num_contabilista)
    Q_PROPERTY(QString end_compl_contabilista MEMBER end_compl_contabilista)
    Q_PROPERTY(QString end_bairro_contabilista MEMBER end_bairro_contabilista)
    Q_PROPERTY(QString num_fone_contabilista MEMBER num_fone_contabilista)
    Q_PROPERTY(QString num_fax_contabilista MEMBER num_fax_contabilista)
    Q_PROPERTY(QString des_email_contabilista MEMBER des_email_contabilista)
    Q_PROPERTY(qint64 cod_fmunicipio MEMBER cod_fmunicipio)
    Q_PROPERTY(TDateTime dat_ini_contabilista MEMBER dat_ini_contabilista)
    Q_PROPERTY(TDateTime dat_fim_contabilista MEMBER dat_fim_contabilista)
    Q_PROPERTY(double num_registro MEMBER num_registro)
    Q_PROPERTY(QString des_orgao_expedicao MEMBER des_orgao_expedicao)
    Q_PROPERTY(qint64 cod_uf_rg MEMBER cod_uf_rg)
    Q_PROPERTY(qint64 cod_uf_crc MEMBER cod_uf_crc)
    Q_PROPERTY(QString flg_qualificacao MEMBER flg_qualificacao)

  public:
    Q_INVOKABLE explicit TContabilista(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);
    ~TContabilista() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fcontabilista"); }
    // The base's check, then taxpayer, dates, CPF, name, CRC, firm CNPJ, CEP and e-mail.
    void EfetuarPreValidacao() override;
    // The accountants of the object's taxpayer within its tenant.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Edit masks only (not the base formatting): CPF, CNPJ, CEP, telephone and fax.
    void FormatarCampoDataSet(TField* Campo) override;

    // The accountants of the taxpayer whose activity covers Data and whose text (CPF " - " name
    // " - " firm " - " firm CNPJ) matches the typed search. Data is an SQL date expression the
    // caller builds through the connection (DataNowBD or a date literal), never a person's text;
    // it is read once, and an open end date counts as that same instant. Licenca, when given,
    // keeps to the rows the tenant wrote.
    static QString SQLComboContabilista(const QString& Valor, const QString& Data,
                                        const QString& Contribuinte,
                                        const QString& Licenca = QString());

    static QString TipoQualificacaoToString(TTipoIndicadorQualificacao Tipo);
    static QString TipoQualificacaoToDescricao(TTipoIndicadorQualificacao Tipo);
    // The two qualifications as CHAVE_COMBO (text, 1) and DESC_COMBO (text, 100).
    static void MontarDataSetTipoQualificacao(TClientDataSet* DataSet);

    QString cod_fcontribuinte;
    QString cod_fcontabilista;
    QString nom_contabilista;
    QString num_crc_contabilista;
    QString num_cnpj_contabilidade;
    QString nom_contabilidade;
    QString cod_fcep;
    QString end_log_contabilista;
    QString end_num_contabilista;
    QString end_compl_contabilista;
    QString end_bairro_contabilista;
    QString num_fone_contabilista;
    QString num_fax_contabilista;
    QString des_email_contabilista;
    qint64 cod_fmunicipio = 0;
    TDateTime dat_ini_contabilista;
    TDateTime dat_fim_contabilista;
    double num_registro = 0;
    QString des_orgao_expedicao;
    qint64 cod_uf_rg = 0;
    qint64 cod_uf_crc = 0;
    QString flg_qualificacao;
};
