#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// An account of a taxpayer's chart of accounts for one accounting year (tab_conta_contabil):
// its code, number (digits only, written with the year's mask on screen), reduced number,
// parent, referential account, report number, degree and nature. Here the row and the account
// lookups, of every year or of one, that the document item windows use.
class TContaContabil : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_conta_contabil MEMBER cod_conta_contabil)
    Q_PROPERTY(qint64 cod_exercicio_contabil MEMBER cod_exercicio_contabil)
    Q_PROPERTY(QString des_conta_contabil MEMBER des_conta_contabil)
    Q_PROPERTY(QString des_num_conta_contabil MEMBER des_num_conta_contabil)
    Q_PROPERTY(QString des_num_reduzido MEMBER des_num_reduzido)
    Q_PROPERTY(qint64 cod_conta_contabil_pai MEMBER cod_conta_contabil_pai)
    Q_PROPERTY(qint64 cod_conta_ref MEMBER cod_conta_ref)
    Q_PROPERTY(QString des_num_conta_contabil_rel MEMBER des_num_conta_contabil_rel)
    Q_PROPERTY(qint64 cod_grau MEMBER cod_grau)
    Q_PROPERTY(QString cod_nat_cc MEMBER cod_nat_cc)

  public:
    // The account number is mask-controlled; a referential account 0 is written as null.
    Q_INVOKABLE explicit TContaContabil(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_conta_contabil"); }

    // The taxpayer's accounts of every accounting year whose display text (masked number,
    // description, reduced number and code joined by " - ") holds the typed text ("%" kept,
    // otherwise anywhere), case aside, within the logged tenant: CHAVE_COMBO the account code,
    // DESC_COMBO the display text; by account number.
    static QString SQLComboContaContabil(const QString& Valor, const QString& Contribuinte);
    // The lookup row of the taxpayer's account of that code; a code that is not a number finds
    // no row.
    static QString SQLComboContaContabilChave(const QString& Valor, const QString& Contribuinte);
    // The same within one accounting year; a year without accounts (0 among them) lists nothing.
    static QString SQLComboContaContabil(const QString& Valor, const QString& Contribuinte,
                                         qint64 Exercicio);
    static QString SQLComboContaContabilChave(const QString& Valor, const QString& Contribuinte,
                                              qint64 Exercicio);

    QString cod_fcontribuinte;
    qint64 cod_conta_contabil = 0;
    qint64 cod_exercicio_contabil = 0;
    QString des_conta_contabil;
    QString des_num_conta_contabil;
    QString des_num_reduzido;
    qint64 cod_conta_contabil_pai = 0;
    qint64 cod_conta_ref = 0;
    QString des_num_conta_contabil_rel;
    qint64 cod_grau = 0;
    QString cod_nat_cc;
};
