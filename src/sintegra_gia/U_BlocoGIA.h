#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "U_ClasseBasicaConexao.h"
#include "U_DialetoSQL.h"

// The base of the GIA writers: the parameters of one file (taxpayer, establishment, period,
// regime, reference, type, version, transmitted flag), where its lines go, the window's progress
// fields and the result (Gerou, MsgErro); and the record queries, one builder per record type.
// Every value enters the SQL through the connection's quoting; dates through DataToSQL. Money
// columns come back as NUMERIC with two decimals, exact.
class TBlocoGIA : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoGIA(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TBlocoGIA() override;

    QString VersaoPref = QStringLiteral("0210");
    qint64 NumLinhasProcessadas = 0;
    QString CodContribuinte;
    QString CodEstabelecimento;
    QDate DataInicial;
    QDate DataFinal;
    QString RegTrib = QStringLiteral("01");
    QString Ref;
    QString RefInicial = QStringLiteral("000000");
    QString TipoGIA = QStringLiteral("01");
    int Transmitida = 0;
    bool Gerou = false;
    QString MsgErro;
    // The adjustment entries left out of the file, one text each, for the closing message.
    QStringList AjustesFora;
    // Writes one line (its line feed added) into the open file.
    std::function<void(const QString&)> Arquivo;
    // The window's step text and percentage; either may be null.
    QString* PontoProcessamento = nullptr;
    QString* PercProcessamento = nullptr;

    // Copies every parameter, the file and the progress fields into Outro.
    void CopiarParametros(TBlocoGIA& Outro) const;

    virtual void Processar();
    virtual void AtualizarPontoProcessamento(const QString& Ponto);
    virtual void AtualizarPercentualProcessamento(int Percentual);
    static void ProcessMessages();

    // ---- Record queries ----
    static QString SQLRegistroCR01(const QString& sdata, const QString& shora,
                                   const QString& sversao, int q05);
    static QString SQLRegistroCR05(const QString& sCodContribuinte,
                                   const QString& sCodEstabelecimento, const QString& SRegTrib,
                                   const QString& SRef, const QString& SRefInicial,
                                   const QString& STipoGia, const QDate& dDataInicial,
                                   const QDate& dDataFinal, int iTransmitida, int iq10, int iq20,
                                   int iq31, TTipoBD TipoBD);
    static QString SQLRegistroCR10(const QString& sContribuinte, const QString& sEstabelecimento,
                                   const QDate& dDataInicial, const QDate& dDataFinal,
                                   TTipoBD TipoBD);
    // The per-state rows of one interstate CFOP behind the select list, without the word
    // SELECT and without grouping: completed by SQLCR14Estados and SQLCR14Contagem.
    static QString SQLRegistroCR14(const QString& sContribuinte, const QString& sEstabelecimento,
                                   const QDate& dDataInicial, const QDate& dDataFinal,
                                   const QString& sCFOP, TTipoBD TipoBD);
    // The states (UF, NOME) of the month's interstate operations whose GIA code is not filled:
    // their CR14 cannot be written.
    static QString SQLEstadosSemCodigo(const QString& sContribuinte,
                                       const QString& sEstabelecimento, const QDate& dDataInicial,
                                       const QDate& dDataFinal, TTipoBD TipoBD);
    // The CR14 rows of the CFOP, one per GIA state code in ascending order, with some amount.
    static QString SQLCR14Estados(const QString& TextoCR14);
    // The rows Q14 counts: the same states, as (CFOP, state) pairs.
    static QString SQLCR14Contagem(const QString& TextoCR14);
    // The free-trade-zone invoices with an item of the CFOP; with UFGia (a GIA state code) only
    // those whose recipient lies in that state, so each follows the CR14 of its own state.
    static QString SQLRegistroCR18(const QString& sContribuinte, const QString& sEstabelecimento,
                                   const QDate& dDataInicial, const QDate& dDataFinal,
                                   const QString& scfop, TTipoBD TipoBD, int UFGia = -1);
    static QString SQLRegistroCR20(const QString& sContribuinte, const QString& sEstabelecimento,
                                   const QDate& dDataInicial, const QDate& dDataFinal,
                                   TTipoBD TipoBD);
    // The period's adjustment entries the CR=20 cannot carry, their code having no row or its row
    // no GIA subitem: COD_AJUSTE, DATA, VALOR and SEM_CODIGO (true when the code has no row).
    static QString SQLAjustesSemSubitem(const QString& sContribuinte,
                                        const QString& sEstabelecimento, const QDate& dDataInicial,
                                        const QDate& dDataFinal, TTipoBD TipoBD);
    static QString SQLRegistroCR31(const QString& sContribuinte, const QString& sEstabelecimento,
                                   const QDate& dDataInicial, const QDate& dDataFinal,
                                   TTipoBD TipoBD);
};
