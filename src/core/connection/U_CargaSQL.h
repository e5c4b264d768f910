#pragma once

#include <QString>
#include <QVariant>
#include <functional>

#include "U_InstrucaoParametrizada.h"

class TClientDataSet;

// One query's rows for a dataset, in a batch of queries sent together
// (TConexaoServidor::CarregarSQLs).
struct TCargaSQL {
    // Fills, for a load, the cells no column feeds of each new row (in field order).
    using TAoLerLinha = std::function<void(QVariant* Linha)>;

    QString SQL;
    TClientDataSet* DataSet = nullptr;
    TAoLerLinha AoLer;
    // The dataset is opened with the query's columns, as AbrirSQL opens it, instead of its rows
    // being loaded into the fields it has (AoLer unused).
    bool Abrir = false;
    // The same query with its values apart (its Literal is SQL), where the caller built it so: a
    // path that binds parameters sends it prepared once per session, the others run SQL. Logs
    // and messages show SQL.
    TInstrucaoParametrizada Instrucao = {};

    // A load that opens `Resposta` with the rows of `Sql`, sent as its text.
    static TCargaSQL Abrindo(const QString& Sql, TClientDataSet& Resposta) {
        TCargaSQL carga;
        carga.SQL = Sql;
        carga.DataSet = &Resposta;
        carga.Abrir = true;
        return carga;
    }
    // The same for a query built with its values apart.
    static TCargaSQL Abrindo(const TInstrucaoParametrizada& Consulta, TClientDataSet& Resposta) {
        TCargaSQL carga = Abrindo(Consulta.Literal, Resposta);
        carga.Instrucao = Consulta;
        return carga;
    }
};
