#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseBasicaConexao.h"
#include "U_DialetoSQL.h"
#include "U_TiposFiscaisDocumentos.h"

class TClientDataSet;

// The statements and loaders behind the tax summaries and the fiscal books. Every SQL...
// operation returns a statement as text; every Carregar... operation builds the statement of
// the same name and opens it into the caller's dataset. Values from the caller enter the
// statements only as quoted literals.
class TResumoImpostos : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TResumoImpostos(TConexaoServidor* ConexaoServidor,
                                         QObject* parent = nullptr);
    ~TResumoImpostos() override;

    // --- Analytic base: one row per item of fiscal documents, other documents and ECF ---
    QString SQLBaseAnaliticaResumo(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DtaInicial,
                                   const QDate& DtaFinal, bool FlgListarServicos) const;
    // Only the items whose CFOP has accounting parameters in the accounting year; no ECF.
    QString SQLBaseAnaliticaResumo(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, int Exercicio,
                                   const QDate& DtaInicial, const QDate& DtaFinal,
                                   bool FlgListarServicos) const;

    QString SQLDadosContribuinte(const QString& CodContribuinte,
                                 const QString& CodEstabelecimento) const;
    void CarregarDadosContribuinte(TClientDataSet* DataSet, const QString& CodContribuinte,
                                   const QString& CodEstabelecimento);

// The summaries over the analytic base: a builder and a loader each.
#define LEDRAVON_RESUMO_IMPOSTOS(Nome)                                                           \
    QString SQL##Nome(const QString& CodContribuinte, const QString& CodEstabelecimento,         \
                      const QDate& DtaInicial, const QDate& DtaFinal, TTipoIndOper TipoOperacao, \
                      bool FlgListarServicos) const;                                             \
    void Carregar##Nome(TClientDataSet* DataSet, const QString& CodContribuinte,                 \
                        const QString& CodEstabelecimento, const QDate& DtaInicial,              \
                        const QDate& DtaFinal, TTipoIndOper TipoOperacao, bool FlgListarServicos);

    LEDRAVON_RESUMO_IMPOSTOS(IcmsXCfop)
    LEDRAVON_RESUMO_IMPOSTOS(IcmsXCfopXCST)
    LEDRAVON_RESUMO_IMPOSTOS(IcmsXCfopXCSTXAliq)
    LEDRAVON_RESUMO_IMPOSTOS(IcmsXCfopXAliq)
    LEDRAVON_RESUMO_IMPOSTOS(IcmsXCfopXUF)
    LEDRAVON_RESUMO_IMPOSTOS(IcmsXUFXNCMXCSTXAliquota)
    LEDRAVON_RESUMO_IMPOSTOS(IPIXCfop)
    LEDRAVON_RESUMO_IMPOSTOS(IPIXCfopXCST)
    LEDRAVON_RESUMO_IMPOSTOS(IPIXCfopXCSTXAliq)
    LEDRAVON_RESUMO_IMPOSTOS(IPIXNCMXCSTXAliq)
    LEDRAVON_RESUMO_IMPOSTOS(PISXCfopXCSTXAliq)
    LEDRAVON_RESUMO_IMPOSTOS(PISXCfopXCST)
    LEDRAVON_RESUMO_IMPOSTOS(PISXCfop)
    LEDRAVON_RESUMO_IMPOSTOS(PISXNCMXCSTXAliq)
    LEDRAVON_RESUMO_IMPOSTOS(COFINSXCfopXCSTXAliq)
    LEDRAVON_RESUMO_IMPOSTOS(COFINSXCfopXCST)
    LEDRAVON_RESUMO_IMPOSTOS(COFINSXCfop)
    LEDRAVON_RESUMO_IMPOSTOS(COFINSXNCMXCSTXAliq)
#undef LEDRAVON_RESUMO_IMPOSTOS

    // --- Entry and exit register books ---
    // TipoOperacao 0 selects the document kinds 0 and 2, any other value 1 and 3; TipoAgrup
    // 0 detail lines, 1 by CFOP, 2 and 3 by state, 4 by rate (anything else: empty text).
    // D1 and D2 are dates as DD/MM/YYYY. TipoAtiv changes nothing.
    QString PegarSQLPrincipalEntrada(const QString& CodContribuinte,
                                     const QString& CodEstabelecimento, const QString& UF,
                                     const QString& CFOP, const QString& Fornecedor,
                                     const QString& D1, const QString& D2, int TipoOperacao,
                                     int TipoAgrup, int TipoAtiv) const;
    QString PegarSQLPrincipalSaida(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& UF,
                                   const QString& CFOP, const QString& Fornecedor,
                                   const QString& D1, const QString& D2, int TipoOperacao,
                                   int TipoAgrup, int TipoAtiv) const;

// DtaInicial, DtaFinal, FlgListarServicos, TipoAtiv, FolhaIni, TipoImposto and Cab are taken
// for the callers and change nothing.
#define LEDRAVON_LIVRO_REGISTRO(Nome)                                                           \
    QString SQL##Nome(const QString& CodContribuinte, const QString& CodEstabelecimento,        \
                      const QDate& DtaInicial, const QDate& DtaFinal, int TipoOperacao,         \
                      bool FlgListarServicos, int TipoAgrup, const QString& UF,                 \
                      const QString& CFOP, const QString& Fornecedor, const QString& D1,        \
                      const QString& D2, int TipoAtiv, int FolhaIni, int TipoImposto, bool Cab) \
        const;                                                                                  \
    void Carregar##Nome(TClientDataSet* DataSet, const QString& CodContribuinte,                \
                        const QString& CodEstabelecimento, const QDate& DtaInicial,             \
                        const QDate& DtaFinal, int TipoOperacao, bool FlgListarServicos,        \
                        int TipoAgrup, const QString& UF, const QString& CFOP,                  \
                        const QString& Fornecedor, const QString& D1, const QString& D2,        \
                        int TipoAtiv, int FolhaIni, int TipoImposto, bool Cab);

    LEDRAVON_LIVRO_REGISTRO(LivroRegEnt)
    LEDRAVON_LIVRO_REGISTRO(LivroRegSai)
#undef LEDRAVON_LIVRO_REGISTRO

    // --- IPI apuration book (per CFOP) and the gross sales of the Simples Nacional ---
    // FlgListarServicos changes nothing.
    QString SQLLivroApuraIPI(const QString& CodContribuinte, const QString& CodEstabelecimento,
                             const QDate& DtaInicial, const QDate& DtaFinal, int TipoOperacao,
                             bool FlgListarServicos) const;
    void CarregarLivroApuraIPI(TClientDataSet* DataSet, const QString& CodContribuinte,
                               const QString& CodEstabelecimento, const QDate& DtaInicial,
                               const QDate& DtaFinal, int TipoOperacao, bool FlgListarServicos);
    QString SQLValorBrutoSimples(const QString& CodContribuinte, const QString& CodEstabelecimento,
                                 const QDate& DtaInicial, const QDate& DtaFinal) const;
    void CarregarValorBrutoSimples(TClientDataSet* DataSet, const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QDate& DtaInicial,
                                   const QDate& DtaFinal);

  private:
    // Opens the statement into the dataset (closed first); an empty statement leaves it closed.
    void Abrir(const QString& Sql, TClientDataSet* DataSet);
    TTipoBD TipoBD() const;
};
