#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

#include "U_TiposFiscais.h"

class TClientDataSet;
class TListaFilhos;

// An establishment of a taxpayer (tab_festabelecimento): its head office or a
// branch, one CNPJ sharing the taxpayer's CNPJ root, keyed by the taxpayer code
// and the establishment code. Nearly every window offers an establishment
// lookup, built from SQLComboEstabelecimento.
//
// Its descriptive data is dated: inserting an establishment (and updating one while
// cadastrar_historico is set) adds a history row, and every history row written rewrites the
// establishment, inside the same transaction. Its child rows (ECF units, block-1 indicators,
// substitute-taxpayer registrations, certificates and history) are written with it, in that
// order, and deleted before it.
// The tenant key (cnpj_licenca) and the row status (flg_status_reg) are
// properties of the base.
class TEstabelecimento : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString nom_estabelecimento MEMBER nom_estabelecimento)
    Q_PROPERTY(QString cod_fuf MEMBER cod_fuf)
    Q_PROPERTY(QString num_ie_estabelecimento MEMBER num_ie_estabelecimento)
    Q_PROPERTY(qint64 cod_fmunicipio MEMBER cod_fmunicipio)
    Q_PROPERTY(QString num_im_estabelecimento MEMBER num_im_estabelecimento)
    Q_PROPERTY(QString num_suframa_estabelecimento MEMBER num_suframa_estabelecimento)
    Q_PROPERTY(QString flg_ind_escri MEMBER flg_ind_escri)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString end_logr_estabelecimento MEMBER end_logr_estabelecimento)
    Q_PROPERTY(QString end_num_estabelecimento MEMBER end_num_estabelecimento)
    Q_PROPERTY(QString end_compl_estabelecimento MEMBER end_compl_estabelecimento)
    Q_PROPERTY(QString end_bairro_estabelecimento MEMBER end_bairro_estabelecimento)
    Q_PROPERTY(QString end_cep MEMBER end_cep)
    Q_PROPERTY(QString end_contato MEMBER end_contato)
    Q_PROPERTY(QString end_fone MEMBER end_fone)
    Q_PROPERTY(QString end_fax MEMBER end_fax)
    Q_PROPERTY(QString flg_perfil MEMBER flg_perfil)
    Q_PROPERTY(QString flg_ind_atividade MEMBER flg_ind_atividade)
    Q_PROPERTY(QString nom_email MEMBER nom_email)
    Q_PROPERTY(QString nom_fantasia MEMBER nom_fantasia)
    Q_PROPERTY(QString cod_cnae MEMBER cod_cnae)
    Q_PROPERTY(QString cod_clas_estab_ind MEMBER cod_clas_estab_ind)

  public:
    Q_INVOKABLE explicit TEstabelecimento(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);
    ~TEstabelecimento() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_festabelecimento"); }
    // The five child lists, in the order they are written.
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    void ProcessarFilhos() override;
    // After an insert (or an update with cadastrar_historico) a history row of the current data.
    void DepoisDeGravar() override;
    void EfetuarPreValidacao() override;
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // True when the establishment's history row number 1 exists.
    bool EstabelecimentoCadastradoNoHistorico();

    // The establishments of one taxpayer with their descriptions.
    static QString SQLListaCadastroClassFunction(const QString& cod_fcontribuinte);

    // The lookup of a taxpayer's establishments, ordered by code: CHAVE_COMBO
    // (the establishment code), DESC_COMBO ("code - name - Perfil X"), then
    // NUM_IE_ESTABELECIMENTO, COD_FCONTRIBUINTE, NOM_ESTABELECIMENTO,
    // DES_MUNICIPIO, the four address columns, FLG_IND_ATIVIDADE, the
    // taxpayer's FLG_IND_ATIV and FLG_INC_TRIB, and COD_FMUNICIPIO. Only the
    // establishments whose description holds the value in any case (a value
    // with "%" is the pattern itself; an empty one lists all), inactive ones
    // too.
    // Kept to the logged tenant's taxpayers (the overload without Licenca); with an empty
    // Licenca the taxpayer alone filters.
    static QString SQLComboEstabelecimento(const QString& cod_fcontribuinte, const QString& valor);
    static QString SQLComboEstabelecimento(const QString& cod_fcontribuinte, const QString& valor,
                                           const QString& Licenca);
    // The lookup row of one establishment: CHAVE_COMBO, DESC_COMBO, COD_FCONTRIBUINTE,
    // COD_FESTABELECIMENTO, COD_FMUNICIPIO.
    static QString SQLComboEstabelecimentoChave(const QString& cod_fcontribuinte,
                                                const QString& cod_festabelecimento);

    static QString ApuracaoCreditoToString(TTipoApuracaoCredito v);
    static QString ApuracaoCreditoToDescricao(TTipoApuracaoCredito v);
    static QString IndicadorAtividadeFiscalToString(TTipoIndicadorAtividadeFiscal v);
    static QString IndicadorAtividadeFiscalToDescricao(TTipoIndicadorAtividadeFiscal v);
    static QString IndicadorPerfilToString(TTipoIndicadorPerfil v);
    static QString IndicadorPerfilToDescricao(TTipoIndicadorPerfil v);
    // One CHAVE_COMBO / DESC_COMBO row per value, in declaration order. A missing dataset, or an
    // open one without CHAVE_COMBO, raises EVorstalAlert; an open one is emptied first; a closed
    // one is created.
    static void MontarDataSetApuracaoCredito(TClientDataSet* DataSet);
    static void MontarDataSetIndicadorAtividadeFiscal(TClientDataSet* DataSet);
    static void MontarDataSetIndicadorPerfil(TClientDataSet* DataSet);

    TListaFilhos* ListaECF() const { return FListaECF; }
    TListaFilhos* ListaEscrita() const { return FListaEscrita; }
    TListaFilhos* ListaSubstitutosIE() const { return FListaSubstitutosIE; }
    TListaFilhos* ListaCertificado() const { return FListaCertificado; }
    TListaFilhos* ListaHistorico() const { return FListaHistorico; }

    // Set by the window before an update: true adds a history row of the new data.
    bool cadastrar_historico = false;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString nom_estabelecimento;
    QString cod_fuf;
    QString num_ie_estabelecimento;
    qint64 cod_fmunicipio = 0;
    QString num_im_estabelecimento;
    QString num_suframa_estabelecimento;
    QString flg_ind_escri;
    QString cod_fsistema;
    QString end_logr_estabelecimento;
    QString end_num_estabelecimento;
    QString end_compl_estabelecimento;
    QString end_bairro_estabelecimento;
    QString end_cep;
    QString end_contato;
    QString end_fone;
    QString end_fax;
    QString flg_perfil;
    QString flg_ind_atividade;
    QString nom_email;
    QString nom_fantasia;
    QString cod_cnae;
    // The industrial classification (table 4.5.5) of an industrial establishment
    // (flg_ind_atividade "0"); kept empty for the others.
    QString cod_clas_estab_ind;

  private:
    TListaFilhos* FListaECF = nullptr;
    TListaFilhos* FListaEscrita = nullptr;
    TListaFilhos* FListaSubstitutosIE = nullptr;
    TListaFilhos* FListaCertificado = nullptr;
    TListaFilhos* FListaHistorico = nullptr;
};
