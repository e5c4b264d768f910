#pragma once

#include <QString>
#include <functional>

#include "U_ClasseNegocio.h"

// A trading partner of a taxpayer (tab_fparticipante; key taxpayer and participant code):
// customer, supplier, carrier, insurer, broker... A Brazilian participant is keyed by its CNPJ or
// CPF and needs a municipality; a foreign one (any other country) by any identifier left-padded
// with "0" to 14 characters, filed under the municipality 9999999 "EXTERIOR". The insurer's
// coverage text is held plain here and stored as the Base64 of its Windows-1252 bytes.
class TParticipante : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString nom_participante MEMBER nom_participante)
    Q_PROPERTY(qint64 cod_fpais MEMBER cod_fpais)
    Q_PROPERTY(QString num_ie_participante MEMBER num_ie_participante)
    Q_PROPERTY(qint64 cod_fmunicipio MEMBER cod_fmunicipio)
    Q_PROPERTY(QString num_suframa_participante MEMBER num_suframa_participante)
    Q_PROPERTY(QString end_logr_participante MEMBER end_logr_participante)
    Q_PROPERTY(QString end_num_participante MEMBER end_num_participante)
    Q_PROPERTY(QString end_compl_participante MEMBER end_compl_participante)
    Q_PROPERTY(QString end_bairro_participante MEMBER end_bairro_participante)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString flg_tipo_participante MEMBER flg_tipo_participante)
    Q_PROPERTY(QString cod_susep MEMBER cod_susep)
    Q_PROPERTY(QString des_telefone MEMBER des_telefone)
    Q_PROPERTY(QString des_cobertura MEMBER des_cobertura)
    Q_PROPERTY(QString des_cep MEMBER des_cep)
    Q_PROPERTY(QString des_email MEMBER des_email)
    Q_PROPERTY(QString des_celular MEMBER des_celular)
    Q_PROPERTY(QString cod_cnae MEMBER cod_cnae)
    Q_PROPERTY(QString ID_Estrangeiro MEMBER ID_Estrangeiro)

  public:
    Q_INVOKABLE explicit TParticipante(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);
    ~TParticipante() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fparticipante"); }
    // The row's columns; the kind "P", and outside integration mode the kind, SUSEP, contacts and
    // the decoded coverage text.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Code (CPF/CNPJ for Brazil, padded identifier otherwise), municipality, name, SUFRAMA,
    // country and state registration. Each failure is also left in log_msg.
    void EfetuarPreValidacao() override;
    // On writes: the coverage as Base64, a state registration reading as zero as empty, a code
    // over 14 characters as its last 14.
    void ManipularDadoAntesOperacao(TRecAtributo& RecAtt) override;
    // The base's read, with the coverage text decoded in the object and in the read row.
    void Ler() override;
    // The insert the file import collects from the dataset's current row.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The participants of the object's taxpayer within its tenant, with taxpayer, country,
    // municipality (when any) and CNAE texts.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    // The code of a foreign participant of the taxpayer: the code of the foreign participant of
    // that name (any case) when there is one, else the next number after the greatest numeric
    // foreign code; 14 characters, left-padded with "0".
    virtual QString PegarSequencialExterior(const QString& CodContribuinte,
                                            const QString& NomeParticipante);

    // --- Lookups of one taxpayer's participants: `chave_combo` the code, `DESC_Combo` code
    // " - " name, num_ie_participante, cod_fmunicipio; ordered by name ---
    static QString SQLComboParticipante(const QString& Valor, const QString& CodContribuinte);
    static QString SQLComboParticipante(const QString& Contribuinte);
    static QString SQLComboParticipante(const QString& Valor, const QString& CodContribuinte,
                                        const QString& Tipo);
    // The one participant of that exact code.
    static QString SQLComboParticipanteChave(const QString& Valor, const QString& CodContribuinte);

    // For a non-blank value: the integer of its first 7 characters followed by its characters 8
    // to 14; a blank value comes back trimmed.
    static QString ParticionarValor(const QString& Valor);

    // The coverage text of its stored form (Base64 of its Windows-1252 bytes); a value that is
    // not Base64 comes back as it stands.
    static QString DecodificarCobertura(const QString& Base64);
    // The coverage column of every row of a dataset read from the table (the register list, a
    // row read again) made plain text, so that a row copied into the object and saved is
    // encoded once.
    static void DecodificarCoberturaDataSet(TClientDataSet* DataSet);

    // The query of the participant's debit and credit accounts per accounting year; the
    // accounting area provides it (taxpayer, participant). Until it does, no accounts.
    using TProvedorSQLContaContabil =
        std::function<QString(const QString& Contribuinte, const QString& Participante)>;
    static void RegistrarProvedorContaContabil(TProvedorSQLContaContabil Provedor);
    // Opens the provider's query into DataSet through Conexao; without a provider the dataset
    // is left closed.
    static void ListarContaContabil(const QString& Contribuinte, const QString& Participante,
                                    TClientDataSet* DataSet, TConexaoServidor* Conexao);

    QString cod_fcontribuinte;
    QString cod_fparticipante;
    QString nom_participante;
    qint64 cod_fpais = 0;
    QString num_ie_participante;
    qint64 cod_fmunicipio = 0;
    QString num_suframa_participante;
    QString end_logr_participante;
    QString end_num_participante;
    QString end_compl_participante;
    QString end_bairro_participante;
    QString cod_fsistema;
    QString flg_tipo_participante;
    QString cod_susep;
    QString des_telefone;
    QString des_cobertura;
    QString des_cep;
    QString des_email;
    QString des_celular;
    QString cod_cnae;
    QString ID_Estrangeiro = QStringLiteral("N");
};
