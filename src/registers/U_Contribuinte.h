#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

class TListaFilhos;

// The taxpayer (tab_fcontribuinte): the company whose books are kept, keyed by the CNPJ of its
// head office, belonging to one tenant (cnpj_licenca).
//
// Its descriptive data is dated: inserting a taxpayer (and updating one while
// cadastrar_historico is set) adds a history row, and every history row written rewrites the
// taxpayer, inside the same transaction. Its PIS/COFINS rates and its history are child rows
// written after its own row (rates first) and deleted before it.
class TContribuinte : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString nom_contribuinte MEMBER nom_contribuinte)
    Q_PROPERTY(QString cod_fuf MEMBER cod_fuf)
    Q_PROPERTY(qint64 cod_fmunicipio MEMBER cod_fmunicipio)
    Q_PROPERTY(QString num_suframa_contribuinte MEMBER num_suframa_contribuinte)
    Q_PROPERTY(QString flg_nat_pj MEMBER flg_nat_pj)
    Q_PROPERTY(QString flg_ind_ativ MEMBER flg_ind_ativ)
    Q_PROPERTY(QString flg_inc_trib MEMBER flg_inc_trib)
    Q_PROPERTY(QString flg_apro_cred MEMBER flg_apro_cred)
    Q_PROPERTY(QString flg_tipo_cont MEMBER flg_tipo_cont)
    Q_PROPERTY(QString flg_reg_cum MEMBER flg_reg_cum)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString cod_cnae MEMBER cod_cnae)
    Q_PROPERTY(QString flg_validagtin MEMBER flg_validagtin)
    Q_PROPERTY(QString cod_ajuste_icms MEMBER cod_ajuste_icms)

  public:
    Q_INVOKABLE explicit TContribuinte(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);
    ~TContribuinte() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fcontribuinte"); }
    // The rate list and the history list.
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    void ProcessarFilhos() override;
    // After an insert (or an update with cadastrar_historico) a history row of the current data.
    void DepoisDeGravar() override;
    void EfetuarPreValidacao() override;
    // With a code, that taxpayer; without, every taxpayer of the object's tenant. Indicator
    // codes come with their descriptions.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // True when the taxpayer's history row number 1 exists.
    bool ContribuinteCadastradoNoHistorico();

    TListaFilhos* ListaINCTRIB() const { return FListaINCTRIB; }
    TListaFilhos* ListaHistorico() const { return FListaHistorico; }

    // Set by the window before an update: true adds a history row of the new data.
    bool cadastrar_historico = false;

    QString cod_fcontribuinte;
    QString nom_contribuinte;
    QString cod_fuf;
    qint64 cod_fmunicipio = 0;
    QString num_suframa_contribuinte;
    QString flg_nat_pj;
    QString flg_ind_ativ;
    QString flg_inc_trib;
    QString flg_apro_cred;
    QString flg_tipo_cont;
    QString flg_reg_cum;
    QString cod_fsistema;
    QString cod_cnae;
    QString flg_validagtin;
    QString cod_ajuste_icms;

  private:
    TListaFilhos* FListaINCTRIB = nullptr;
    TListaFilhos* FListaHistorico = nullptr;
};
