#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseBasicaConexao.h"

class TClientDataSet;

// The queries of the chart-of-accounts report: the header (establishment and taxpayer) and the
// accounts of one year, whole or one branch, with masked numbers.
class TPlanoContasDiario : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TPlanoContasDiario(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);

    // The taxpayer's establishments joined with the taxpayer (only that establishment when one
    // is given).
    static QString SQLDadosContribuinte(const QString& Contribuinte,
                                        const QString& Estabelecimento);
    void CarregarDadosContribuinte(TClientDataSet* DataSet, const QString& CodContribuinte,
                                   const QString& CodEstabelecimento);
    // The year's accounts by masked report number; an account other than "" or "0" narrows them
    // to its branch, and then OrdemAlfabetica orders them by the group after it and by
    // description. Encadernacao does not change the rows.
    static QString SQLPlanoContas(const QString& Contribuinte, const QString& Estabelecimento,
                                  qint64 Exercicio, const QString& Conta, bool OrdemAlfabetica,
                                  bool Encadernacao);
    void CarregarPlanoContas(TClientDataSet* DataSet, const QString& Contribuinte,
                             const QString& Estabelecimento, qint64 Exercicio, const QString& Conta,
                             bool OrdemAlfabetica, bool Encadernacao);

    // The month and year of a date as the report prints them ("Março/2024"), whatever the
    // machine's locale.
    static QString MesAno(const QDate& Data);
};
