#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A CEST code (tab_cest, shared by every taxpayer): the seven digits and their description.
// Here the row and the lookup the item windows use; the register comes with the code tables of
// the tax adjustments.
class TCEST : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_CEST MEMBER cod_CEST)
    Q_PROPERTY(QString des_CEST MEMBER des_CEST)

  public:
    Q_INVOKABLE explicit TCEST(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_cest"); }

    // Codes whose "code - description" holds the typed text ("%" kept, otherwise anywhere),
    // case aside: chave_combo the code, desc_combo "code - description"; by code.
    static QString SQLComboCEST(const QString& valor);

    QString cod_CEST;
    QString des_CEST;
};
