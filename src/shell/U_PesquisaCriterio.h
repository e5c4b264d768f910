#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// One criterion of a saved filter (tab_pesquisa_criterio): the column compared (nom_campo), the
// comparison (flg_operador_relacional, "00" to "11"), how it joins the previous criteria
// (flg_operador_logico, "1" AND, "2" OR) and the values as typed (the second only for
// "estiver entre"). Its key is the filter's (copied from the parent filter) and num_criterio.
class TPesquisaCriterio : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString chv_pesquisa MEMBER chv_pesquisa)
    Q_PROPERTY(qint64 num_pesquisa MEMBER num_pesquisa)
    Q_PROPERTY(qint64 num_criterio MEMBER num_criterio)
    Q_PROPERTY(QString flg_operador_logico MEMBER flg_operador_logico)
    Q_PROPERTY(QString nom_campo MEMBER nom_campo)
    Q_PROPERTY(QString flg_operador_relacional MEMBER flg_operador_relacional)
    Q_PROPERTY(QString des_conteudo_busca_1 MEMBER des_conteudo_busca_1)
    Q_PROPERTY(QString des_conteudo_busca_2 MEMBER des_conteudo_busca_2)
    Q_PROPERTY(QString flg_conteudo1_vazio MEMBER flg_conteudo1_vazio)
    Q_PROPERTY(QString flg_conteudo2_vazio MEMBER flg_conteudo2_vazio)

  public:
    // Copies the parent filter's tenant, user, caller key and number.
    Q_INVOKABLE TPesquisaCriterio(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                  QObject* parent = nullptr);
    ~TPesquisaCriterio() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_pesquisa_criterio"); }
    // The criteria of the parent filter, in their order, with the descriptions of the
    // conjunction, the column and the comparison from the filter's lists.
    QString SQLListarFilhos() override;
    // The parent filter's key.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The first thing missing, in order: number, conjunction, column, comparison, values.
    void EfetuarPreValidacao() override;

    QString chv_pesquisa;
    qint64 num_pesquisa = 0;
    qint64 num_criterio = 0;
    QString flg_operador_logico;
    QString nom_campo;
    QString flg_operador_relacional;
    QString des_conteudo_busca_1;
    QString des_conteudo_busca_2;
    QString flg_conteudo1_vazio;
    QString flg_conteudo2_vazio;
};
