#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A DIPAM-B code of São Paulo (tab_dipam): the code, its header and description. Official codes
// shared by every tenant: the table has no tenant column and lists every row.
class TDipam : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_dipam MEMBER cod_dipam)
    Q_PROPERTY(QString cabecalho MEMBER cabecalho)
    Q_PROPERTY(QString descricao MEMBER descricao)

  public:
    Q_INVOKABLE explicit TDipam(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_dipam"); }
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Not offered: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // The typed text ("%" kept, otherwise searched anywhere) against "code  -  first 50
    // characters of the header - description", case-sensitively: CHAVE_COMBO the code,
    // DESC_COMBO that text, then cabecalho and descricao. propriast takes no part.
    static QString SQLComboFLegal(const QString& valor, const QString& propriast);

    QString cod_dipam;
    QString cabecalho;
    QString descricao;
};
