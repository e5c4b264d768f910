#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// One ordering column of a saved filter (tab_pesquisa_ordem): the column (nom_campo) and its
// direction (flg_ordem, "0" ascending, "1" descending). Its key is the filter's (copied from the
// parent filter) and num_ordem.
class TPesquisaOrdem : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString chv_pesquisa MEMBER chv_pesquisa)
    Q_PROPERTY(qint64 num_pesquisa MEMBER num_pesquisa)
    Q_PROPERTY(qint64 num_ordem MEMBER num_ordem)
    Q_PROPERTY(QString nom_campo MEMBER nom_campo)
    Q_PROPERTY(QString flg_ordem MEMBER flg_ordem)

  public:
    // Copies the parent filter's tenant, user, caller key and number.
    Q_INVOKABLE TPesquisaOrdem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                               QObject* parent = nullptr);
    ~TPesquisaOrdem() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_pesquisa_ordem"); }
    // The orderings of the parent filter, in their order, with the descriptions of the column
    // and the direction from the filter's lists.
    QString SQLListarFilhos() override;
    // The parent filter's key.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The first thing missing, in order: number, column, direction.
    void EfetuarPreValidacao() override;
    // Orderings are not imported.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString chv_pesquisa;
    qint64 num_pesquisa = 0;
    qint64 num_ordem = 0;
    QString nom_campo;
    QString flg_ordem;
};
