#pragma once

#include "U_ClasseNegocioFilho.h"

class TClientDataSet;

// Typed copy of the twelve period columns of a dataset row into a period object: the dates as
// dates and times, num_fescrita_fiscal and cod_usuario as integers, the rest as text.
void CopiarColunasEscrita(TClasseNegocio& Destino, TClientDataSet* DataSet);

// One row of a period's history (tab_fescrita_fiscal), the child of a TControleEscrita: its
// rows are the parent tenant's rows of the parent's taxpayer and establishment. Written only by
// the status changes of the parent, never through the list.
class TControleEscritaHistorico : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_fescrita_fiscal MEMBER num_fescrita_fiscal)
    Q_PROPERTY(QString flg_livro_fiscal MEMBER flg_livro_fiscal)
    Q_PROPERTY(TDateTime dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(TDateTime dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(QString flg_status_escrita MEMBER flg_status_escrita)
    Q_PROPERTY(TDateTime dta_status_escrita MEMBER dta_status_escrita)
    Q_PROPERTY(QString flg_status_envio MEMBER flg_status_envio)
    Q_PROPERTY(QString num_recibo_envio MEMBER num_recibo_envio)
    Q_PROPERTY(QString flg_ocorrencia_escrita MEMBER flg_ocorrencia_escrita)

  public:
    // Copies the taxpayer and establishment of the parent period object (a TControleEscrita).
    Q_INVOKABLE explicit TControleEscritaHistorico(TConexaoServidor* ConexaoServidor,
                                                   TClasseNegocio* ObjetoPai,
                                                   QObject* parent = nullptr);
    ~TControleEscritaHistorico() override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 num_fescrita_fiscal = 0;
    QString flg_livro_fiscal;
    TDateTime dta_ini_escrita;
    TDateTime dta_fim_escrita;
    QString flg_status_escrita;
    TDateTime dta_status_escrita;
    QString flg_status_envio;
    QString num_recibo_envio;
    QString flg_ocorrencia_escrita;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fescrita_fiscal"); }
    // The rows of the parent's tenant, taxpayer and establishment (as the parent holds them
    // now), current and superseded.
    QString SQLListarFilhos() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
};
