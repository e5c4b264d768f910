#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A CEST code (tab_cest, shared by every taxpayer): the seven digits and their description, its
// register and the lookups the item windows use.
class TCEST : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_CEST MEMBER cod_CEST)
    Q_PROPERTY(QString des_CEST MEMBER des_CEST)

  public:
    Q_INVOKABLE explicit TCEST(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_cest"); }
    // For every operation, deletion included: code and description.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Every code, in code order.
    QString SQLListaCadastro() override;
    // Every code, unordered.
    QString SQLListaCEST();

    // Codes whose "code - description" holds the typed text ("%" kept, otherwise anywhere),
    // case aside: chave_combo the code, desc_combo "code - description"; by code.
    static QString SQLComboCEST(const QString& valor);
    // The code whose digits make that number (100100 finds "0100100").
    static QString SQLComboCEST(qint64 valor);

    QString cod_CEST;
    QString des_CEST;
};
