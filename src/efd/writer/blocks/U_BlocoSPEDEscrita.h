#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "U_BlocoSPED.h"
#include "U_LayoutBase.h"

class TLayOutSPED;
class TLayOutSPED9900;
class TLayoutBase;
class TLeituraPeriodoSPED;
class TSaidaSPED;

// Base of the writers of the EFD blocks: the helpers every block writer uses.
//
// - Lines go to Saida through GravarLinha, which counts them in NumLinhasProcessadas.
// - The opening record (x001) is held by AbrirBloco until the block shows whether it has a body:
//   it goes out with IND_MOV "0" right before the first body line, or with "1" right before the
//   closing record (GravarEncerramento) when none came. The indicator never contradicts the
//   body, whatever the query or default said.
// - Record counts for block 9 either go straight to Lista9900 as finished 9900 lines
//   (IncluirRegistro9900) or are summed per record type in a counter dataset
//   (SomarRegistro9900), written out in ascending record code by DescarregarRegistros9900.
// - AbrirRegistro opens a record query with its currency columns exact: a NUMERIC column without
//   a declared scale would otherwise reach the dataset as a binary float.
class TBlocoSPEDEscrita : public TBlocoSPED {
    Q_OBJECT
  public:
    explicit TBlocoSPEDEscrita(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TBlocoSPEDEscrita() override;

    // The file the block writes into (not owned).
    TSaidaSPED* Saida = nullptr;

    // A record layout of the kind given (the kind whose field list the record writes) in the
    // layout version of the file being written, so that the fields follow that version.
    template <class T, class... Args>
    std::unique_ptr<T> CriarLayout(Args&&... Argumentos) const {
        return TLayoutBase::Criar<T>(std::forward<Args>(Argumentos)..., Versao);
    }

    // The number of a layout version code: "003" and "3" are 3, "010" is 10; a code without
    // leading digits is 0.
    static int NumeroVersao(const QString& Versao);

    // The finished 9900 line of the record type with its count, appended to Lista9900.
    void IncluirRegistro9900(const QString& Registro, qint64 Quantidade);
    // Adds the count to the record type's row of the counter dataset (codes compared without
    // regard to case).
    void SomarRegistro9900(const QString& Registro, qint64 Quantidade);
    // Appends a 9900 line per row of the counter dataset, in ascending record code.
    void DescarregarRegistros9900();

  protected:
    // The dialect of the server the block's queries run on.
    TTipoBD TipoBD() const;
    // Writes one line of the block's body and counts it.
    void GravarLinha(const QString& Linha);
    // Holds the block's opening line (counted now, written later).
    void AbrirBloco(const QString& LinhaAbertura);
    // Writes the closing line, after the opening one when it is still held. The caller counts
    // it before formatting it, so that QTD_LIN_x includes it.
    void GravarEncerramento(const QString& Linha);
    // Writes the block's closing record (x990) from its layout: QTD_LIN_<Bloco> counts every line
    // of the block, the closing one included. The caller counts the record for block 9.
    void GravarRegistroEncerramento(TLayoutBase& Layout, QChar Bloco);
    // Writes the referenced-process lines (1x10 records of EFD Contribuições) of the record
    // Registro for the establishment, counted for block 9; nothing in the other kinds of file.
    // The query names no parent row: its lines are read once per writer and written again
    // under each parent.
    void GravarProcessosReferenciados(const QString& Registro, const QString& VersaoLayout);
    // Whether a body line followed the opening.
    bool BlocoComMovimento() const { return FComMovimento; }
    // Names, for the closing message, a document whose items lack the situation code (CST) of
    // the tax given ("ICMS", "IPI"): the field is written empty, never with a code made up.
    void AnotarCstAusente(const QString& Imposto, const QString& NumDocumento,
                          const QString& Participante);

    // Opens the record's query into Dados, the columns the layout writes as currency read
    // exactly. The query's columns are learnt once per layout class and writer (with a query
    // that returns no row), so a writer uses one record query per layout class.
    void AbrirRegistro(const QString& Sql, const TLayoutBase& Layout, TClientDataSet& Dados);
    // The line of a layout row built from the layout's defaults.
    static QString LinhaPadrao(TLayoutBase& Layout);
    // The query for a record: the empty set when the file has no movement.
    QString ConsultaRegistro(const QString& Sql) const;
    // Opens the record's query (the empty set when the file has no movement, unless Sempre) into
    // the layout's rows; false when it gave none.
    bool Carregar(const QString& Sql, TLayoutBase& Layout, bool Sempre = false);
    // Writes every row of the layout, returning how many.
    qint64 GravarLinhas(TLayoutBase& Layout);
    // Reads the record's query (as Carregar does) a batch of rows at a time into the layout's
    // rows, calling PorLinha with the layout's dataset on each row in query order; the layout
    // holds only the batch being written, so a record of the whole period costs no more memory
    // than a batch. Returns the rows read.
    qint64 Percorrer(const QString& Sql, TLayoutBase& Layout,
                     const std::function<void(TClientDataSet&)>& PorLinha, bool Sempre = false);
    // Reads the record's query the same way, calling PorLote once per batch with the layout's
    // dataset holding that batch's rows (in query order), TamanhoLote rows at most. Returns the
    // rows read.
    qint64 PercorrerLotes(const QString& Sql, TLayoutBase& Layout,
                          const std::function<void(TClientDataSet&)>& PorLote, bool Sempre = false,
                          int TamanhoLote = 1000);
    // Writes every row of the record's query that way, returning how many.
    qint64 GravarRegistro(const QString& Sql, TLayoutBase& Layout, bool Sempre = false);
    // Reads the children of many parents (a query of the batch form, each row carrying its
    // parent's key) into Leitura, replacing the rows it held.
    void LerFilhos(TLeituraPeriodoSPED& Leitura, const QString& Sql);
    // LerFilhos of several readings, their queries sent together (one round trip where the
    // connection allows it); an error raises as LerFilhos's.
    void LerFilhos(const std::vector<std::pair<TLeituraPeriodoSPED*, QString>>& Leituras);
    // Writes the rows of the parent Chave held by Leitura (none for an empty key), Antes
    // adjusting each row first and Depois running the row's children; how many.
    qint64 GravarFilhos(TLeituraPeriodoSPED& Leitura, const QString& Chave,
                        const std::function<void(TClientDataSet*)>& Antes = nullptr,
                        const std::function<void(TClientDataSet*)>& Depois = nullptr);

  private:
    // The query as AbrirRegistro runs it: the layout's currency columns read exactly.
    QString ConsultaExata(const QString& Sql, const TLayoutBase& Layout);
    void LiberarAbertura(bool ComMovimento);
    TLayOutSPED9900& Contador9900();

    QString FAbertura;
    bool FAberturaPendente = false;
    bool FComMovimento = false;
    std::unique_ptr<TLayOutSPED9900> lout9900;
    // The layout IncluirRegistro9900 formats its lines with, one row at a time.
    std::unique_ptr<TLayOutSPED9900> FLinha9900;
    // Per layout class: the select list that reads the query exactly (empty: as it stands).
    QHash<QString, QString> FListasExatas;
    // The referenced-process lines by record, layout version and query, read once per writer.
    QHash<QString, QStringList> FProcessosReferenciados;
};
