#pragma once

#include <QString>

#include "U_ClasseBasicaConexao.h"

class TClientDataSet;

// The queries of the accounting-parameter report of one taxpayer and accounting year: the header
// (establishment and taxpayer) and the four lists, built from the parameter tables alone.
//
// The CFOP, service-type and fiscal-result lists hold one row per parameter row and entry kind
// (ORDEM, LCTO), with the entry-text code and text, the accounts of the year formatted by its
// mask with their descriptions, the kind of posting ("A"/"S", not in the fiscal result) and the
// referential accounts. The participant list holds one row per participant parameter. Every
// join but the establishment's is an outer join: a row is listed even when its CFOP, service
// type, participant or accounts are missing. A given establishment only filters: a taxpayer
// without it lists no CFOP, service or fiscal-result row.
class TParamContabil : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TParamContabil(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);
    ~TParamContabil() override;

    // The list Relatorio (0 participants, 1 CFOP, 2 service types, 3 fiscal result; any other
    // does nothing) opened into DataSet, replacing its content.
    void CarregarParametro(TClientDataSet* DataSet, const QString& Contribuinte,
                           const QString& Estabelecimento, qint64 Exercicio, int Relatorio);
    void CarregarDadosContribuinte(TClientDataSet* DataSet, const QString& CodContribuinte,
                                   const QString& CodEstabelecimento);

    // The taxpayer's establishments with the taxpayer's name; only that establishment when one
    // is given.
    static QString SQLDadosContribuinte(const QString& Contribuinte,
                                        const QString& Estabelecimento);
    // By participant name; the establishment is not used.
    static QString SQLParametroParticipante(const QString& Contribuinte,
                                            const QString& Estabelecimento, qint64 Exercicio);
    // By CFOP, then kind.
    static QString SQLParametroCFOP(const QString& Contribuinte, const QString& Estabelecimento,
                                    qint64 Exercicio);
    // By service-type text (" 14.01 - description"), then kind.
    static QString SQLParametroServico(const QString& Contribuinte, const QString& Estabelecimento,
                                       qint64 Exercicio);
    // In the order of the kinds.
    static QString SQLParametroResultadoFiscal(const QString& Contribuinte,
                                               const QString& Estabelecimento, qint64 Exercicio);

    // The caption of a list column (any case); any other column keeps its own name.
    static QString RetornarDescCampo(const QString& NomeCampo);
};
