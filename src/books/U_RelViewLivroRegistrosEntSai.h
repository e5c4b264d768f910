#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "U_ClasseBasica.h"
#include "U_Relatorio.h"

class TClientDataSet;

// The header and filters of an entry or exit register book.
struct TParamRelEnt {
    QString COMPETENCIA;   // "MM/YYYY"
    QString UF;            // state filter (empty: all)
    QString CFOP;          // CFOP filter (empty: all)
    QString FORNECEDOR;    // participant key filter (empty: all)
    QString D1;            // first day of the lines, "dd/mm/yyyy"
    QString D2;            // last day of the lines, "dd/mm/yyyy"
    int TIPOATIV = 0;      // the taxpayer's activity indicator
    int FOLHAINI = 0;      // first page number
    int MOVIMENTACAO = 0;  // rows of the line dataset
    QString SIMPLES;
};

// The entry and exit register books (Livro Registro de Entradas / de Saídas): the template the
// caller names, over the datasets it binds, with the header variables. A document prints one line
// per CFOP, tax and rate; its identification (the text objects "mDtEnt", "mEsp", "mSer",
// "mNumero", "mDtDoc", "mCodEmit" and "mUF") prints on its first line only, a document being the
// date text of "mDtEnt" with the number of "mNumero"; every line prints its own values, its
// accounting value ("mValContabil") included. A template without both keys prints every line
// whole.
class TF_RelViewLivroRegistrosEntSai : public TClasseBasica {
    Q_OBJECT
  public:
    // The template of a book: Entradas true for the entry book; the activity indicator picks the
    // form of the taxpayers with activity ("Com").
    static QString NomeModelo(bool Entradas, int TipoAtividade);

    explicit TF_RelViewLivroRegistrosEntSai(QObject* parent = nullptr);

    TParamRelEnt FParamRelEnt;
    TRelatorio RPT_RegistrosEntSai;
    // The keys of the previous and of the current printed line.
    QString FLinhaAnterior;
    QString FLinhaAtual;

    // Binds one of the book's datasets (RDS_Entradas, RDS_Saidas, RDS_Estabelecimento,
    // RDS_RESUMO, ...) by its report name; not owned.
    void VincularDataSet(const QString& Nome, const TClientDataSet* DataSet);
    void RPT_RegistrosEntSaiGetValue(const QString& VarName, QVariant& Value) const;
    void RPT_RegistrosEntSaiBeforePrint(TBandaImpressa& Banda);
    void RPT_RegistrosEntSaiAfterPrint(TBandaImpressa& Banda);

    // Loads the template by the books' rule and lays the book out; nothing when it is missing.
    std::optional<TRelatorioPreparado> Preparar(const QString& NomeModelo);
    // Lays out the template already in RPT_RegistrosEntSai, from a first line with no
    // previous document.
    TRelatorioPreparado Diagramar();

  private:
    // The document's key when the band holds both key objects; false otherwise.
    static bool Chave(TBandaImpressa& Banda, QString& Chave);
    // The visibility of the document columns on the last line that had a key.
    bool FVisivel = true;
};
