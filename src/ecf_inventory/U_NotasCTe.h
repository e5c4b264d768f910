#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// An NF-e access key carried by a freight document's CT-e (tab_fdocto_ex_cte_nfe), under the
// freight document's taxpayer, establishment, participant, code (cod_fdocto_cte) and number.
class TNotasCTe : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(qint64 cod_fdocto_cte MEMBER cod_fdocto_cte)
    Q_PROPERTY(QString flg_docto_ex MEMBER flg_docto_ex)
    Q_PROPERTY(qint64 num_docto_ex MEMBER num_docto_ex)
    Q_PROPERTY(QString chv_nfe MEMBER chv_nfe)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(QString des_log_msg MEMBER des_log_msg)

  public:
    // With a freight document, its taxpayer, establishment, participant, kind, code and number.
    Q_INVOKABLE TNotasCTe(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                          QObject* parent = nullptr);
    ~TNotasCTe() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdocto_ex_cte_nfe"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The six required values (taxpayer, establishment, document code, participant, number,
    // key): the first missing one raises EVorstalError.
    void EfetuarPreValidacao() override;
    // The insert of one key row of a dataset; a value that must be a number and is not refuses
    // the row with EVorstalErrorIntegration naming the column.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Every key stored under the document's taxpayer, establishment, participant, code and
    // number (any kind or period), with the names of establishment and participant.
    QString SQLListarFilhos() override;
    // The document's key, number, period and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    // The caption of a key-list column; empty when it has none.
    static QString DescricaoCampo(const QString& NomeCampo);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fparticipante;
    qint64 cod_fdocto_cte = 0;
    QString flg_docto_ex;
    qint64 num_docto_ex = 0;
    QString chv_nfe;
    qint64 chv_escrita = 0;
    QString des_log_msg;
};
