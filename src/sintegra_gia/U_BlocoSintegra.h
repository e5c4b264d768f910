#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "U_ClasseBasicaConexao.h"
#include "U_DialetoSQL.h"
#include "U_LayOutSintegra.h"

// Nature-of-operations code of record 10.
enum TTipoNaturezaOperacao {
    tnoInterestaduaisST,          // "1"
    tnoInterestaduaisComOuSemST,  // "2"
    tnoTodasOperacoes             // "3"
};

// Purpose code of record 10, as the state's validator reads it: "1", "2", "3" and "5" (code
// "4" is not used by the layout).
enum TTipoFinalidade {
    tfNormal,                // "1"
    tfRetificacaoTotal,      // "2"
    tfRetificacaoAdicional,  // "3"
    tfDesfazimento           // "5"
};

// The base of the SINTEGRA block writers: the parameters of one file (taxpayer, establishment,
// period, file codes, options), where its lines go and the window's progress fields, and the
// record queries, one builder per record type. Every value enters the SQL through the
// connection's quoting; dates through DataToSQL.
class TBlocoSintegra : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSintegra(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);
    ~TBlocoSintegra() override;

    QString CodContribuinte;
    QString CodEstabelecimento;
    QDate DataInicial;
    QDate DataFinal;
    TTipoProcessamentoSintegra TipoEstrutura = tpsAteConvVersaoAtual;
    TTipoNaturezaOperacao TipoNaturezaOperacao = tnoTodasOperacoes;
    TTipoFinalidade TipoFinalidade = tfNormal;
    bool FlgGerarMovtoECF = true;
    bool FlgGerarInventario = true;
    qint64 NumLinhasProcessadas = 0;
    // Writes one line (its line feed added) into the open file.
    std::function<void(const QString&)> Arquivo;
    // The window's step text and percentage; either may be null.
    QString* PontoProcessamento = nullptr;
    QString* PercProcessamento = nullptr;

    // Copies every parameter, the file and the progress fields into Outro.
    void CopiarParametros(TBlocoSintegra& Outro) const;

    virtual void Processar();
    virtual void AtualizarPontoProcessamento(const QString& Ponto);
    virtual void AtualizarPercentualProcessamento(int Percentual);
    static void ProcessMessages();

    // ---- Record queries ----
    static QString SQLRegistroS010(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoBD TipoBD,
                                   TTipoProcessamentoSintegra TipoEstrutura,
                                   TTipoNaturezaOperacao TipoNaturezaOperacao,
                                   TTipoFinalidade TipoFinalidade);
    static QString SQLRegistroS011(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, TTipoBD TipoBD);
    static QString SQLRegistroS050(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoBD TipoBD,
                                   TTipoNaturezaOperacao TipoNaturezaOperacao);
    static QString SQLRegistroS054(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoBD TipoBD,
                                   TTipoNaturezaOperacao TipoNaturezaOperacao);
    static QString SQLRegistroS060M(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataMovimento,
                                    TTipoBD TipoBD);
    static QString SQLRegistroS060A(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& NumeroSeriePDV, const QDate& DataMovimento,
                                    double VLR_CANCELAMENTOS, TTipoBD TipoBD);
    static QString SQLRegistroS060I(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& NumeroSeriePDV, const QDate& DataMovimento,
                                    TTipoBD TipoBD);
    static QString SQLRegistroS074(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, bool GerarMovPDV, TTipoBD TipoBD);
    static QString SQLRegistroS075(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DataInicial,
                                   const QDate& DataFinal, TTipoBD TipoBD, bool GerarMovPDV,
                                   bool GerarMovInventario,
                                   TTipoNaturezaOperacao TipoNaturezaOperacao);
    static QString SQLRegistroS090(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento);
    // The establishment and the municipality it names: no row when the establishment is
    // missing, a null municipality name when its municipality is not registered.
    static QString SQLEstabelecimentoMunicipio(const QString& CodContribuinte,
                                               const QString& CodEstabelecimento);

    // ---- Code conversions ----
    static QString TipoEstruturaToString(TTipoProcessamentoSintegra Tipo);
    static QString TipoEstruturaToDescricao(TTipoProcessamentoSintegra Tipo);
    static QString TipoNaturezaOperacaoToString(TTipoNaturezaOperacao Tipo);
    static QString TipoNaturezaOperacaoToDescricao(TTipoNaturezaOperacao Tipo);
    static QString TipoFinalidadeToString(TTipoFinalidade Tipo);
    static QString TipoFinalidadeToDescricao(TTipoFinalidade Tipo);
    static TTipoProcessamentoSintegra StringToTipoEstrutura(const QString& Codigo);
    static TTipoNaturezaOperacao StringToTipoNaturezaOperacao(const QString& Codigo);
    static TTipoFinalidade StringToTipoFinalidade(const QString& Codigo);
};
