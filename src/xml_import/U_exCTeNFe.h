#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// The access key of one NF-e carried by a staged CT-e (tab_edocto_ex_cte_nfe), under the CT-e's
// staged code and number. The row is numbered at insert (num_seq_linha, its key), so a row
// without key is stored too; each save puts its message in front of the log, which is not
// cleared first.
class TexCTeNFe : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(qint64 cod_edocto_cte MEMBER cod_edocto_cte)
    Q_PROPERTY(QString Flg_docto_ex MEMBER Flg_docto_ex)
    Q_PROPERTY(qint64 num_docto_ex MEMBER num_docto_ex)
    Q_PROPERTY(QString chv_nfe MEMBER chv_nfe)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(QString des_log_msg MEMBER des_log_msg)
    Q_PROPERTY(qint64 num_seq_linha MEMBER num_seq_linha)

  public:
    // With a document: taxpayer, establishment, participant, its staged code, number and kind.
    Q_INVOKABLE TexCTeNFe(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                          QObject* parent = nullptr);
    ~TexCTeNFe() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_edocto_ex_cte_nfe"); }
    // Taxpayer, establishment, participant, staged code, number, period key and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The CT-e's keys with the establishment's and the participant's names.
    QString SQLListarFilhos() override;
    // On every operation: key columns and the NF-e key; a failure is put in front of
    // des_log_msg.
    void EfetuarPreValidacao() override;
    // A new row takes the next number of SEQ_EDOCTO_EX_CTE_NFE.
    void AntesDeGravar() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fparticipante;
    qint64 cod_edocto_cte = 0;
    QString Flg_docto_ex;
    qint64 num_docto_ex = 0;
    QString chv_nfe;
    qint64 chv_escrita = 0;
    QString des_log_msg;
    qint64 num_seq_linha = 0;
};
