#pragma once

#include <QString>
#include <QStringList>

#include "U_ClasseNegocioFilho.h"

class TEstabelecimento;

// One dated row of an establishment's descriptive data (tab_festabelecimento_historico), numbered
// 1, 2, 3... per establishment. The number is given when the row is inserted, whatever the
// caller set; every row written (inserted or altered) becomes the establishment's current data,
// inside the same transaction.
class TEstabelecimentoHistorico : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 cod_historico MEMBER cod_historico)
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
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(TDateTime dta_inativacao MEMBER dta_inativacao)

  public:
    Q_INVOKABLE TEstabelecimentoHistorico(TConexaoServidor* ConexaoServidor,
                                          TClasseNegocio* ObjetoPai, QObject* parent = nullptr);
    ~TEstabelecimentoHistorico() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_festabelecimento_historico");
    }
    // Taxpayer, establishment and tenant of the parent establishment.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    QString SQLListarFilhos() override;
    QString SQLListaCadastro() override { return QString(); }
    void EfetuarPreValidacao() override;
    // On insert, COD_HISTORICO := the next number of the establishment.
    void ManipularDadoAntesOperacao(TRecAtributo& RecAtt) override;
    // The establishment takes this row's data.
    void DepoisDeGravar() override;
    void SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Captions, and only the descriptive columns visible in grids.
    void FormatarCampoDataSet(TField* Campo) override;

    // The greatest history number of the establishment plus 1; 1 when it has none.
    qint64 PegarProximoCodigoEstabelecimento();
    // The establishment's keys, tenant and descriptive columns.
    void CopiarDoEstabelecimento(const TEstabelecimento& Estabelecimento);
    // Names of the descriptive columns shared with the establishment (CNAE, status and tenant
    // included).
    static const QStringList& ColunasDescritivas();

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 cod_historico = 0;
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
    TDateTime dta_vigencia;
    TDateTime dta_inativacao;
};
