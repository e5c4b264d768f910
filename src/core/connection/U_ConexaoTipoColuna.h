#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <vector>

#include "U_ConexaoBlocoTextos.h"
#include "U_Field.h"

class TClientDataSet;

// The dataset field of a server column and the conversion of the column's
// text (as the server sends it, with DateStyle ISO) into the field's value:
// exact and locale-free, decided once per column.
namespace TipoColuna {

// Type identifiers of the server's catalogue.
enum : quint32 {
    oidBool = 16,
    oidBytea = 17,
    oidChar = 18,
    oidName = 19,
    oidInt8 = 20,
    oidInt2 = 21,
    oidInt4 = 23,
    oidText = 25,
    oidOid = 26,
    oidFloat4 = 700,
    oidFloat8 = 701,
    oidBpchar = 1042,
    oidVarchar = 1043,
    oidDate = 1082,
    oidTimestamp = 1114,
    oidTimestampTz = 1184,
    oidNumeric = 1700
};

// varchar/bpchar: string of the column's size; int2/int4: integer; int8: large
// integer; numeric scale 0: integer (large integer past precision 9); numeric
// scale 1-4: currency; other numeric, float4/float8: float; date; timestamp:
// date-time; text: memo; bytea: blob; bool: boolean; anything else: string.
TFieldDef Definicao(const QString& nome, quint32 oid, int modificador);

// Converts the text of one non-null cell into a value of the field's kind, as
// the field stores it (an empty text, an invalid date-time and an empty blob
// are null); raises EVorstalDBError for a value the field cannot hold.
using TConversor = QVariant (*)(const char* texto, int tamanho);
TConversor Conversor(quint32 oid, int modificador);

// The fields of a result's columns as the loads below make them (upper-case name, a repeated
// name numbered "_1", "_2"..., kind and converter by column type): worked out once and shared by
// every load of a result of the same columns.
class TColunas {
  public:
    // The next column.
    void Coluna(const QString& nome, quint32 oid, int modificador);
    int Quantidade() const { return int(Definicoes.size()); }

    std::vector<TFieldDef> Definicoes;
    std::vector<TConversor> Conversores;
    std::vector<int> Limites;  // the size of a string field, 0 for other kinds
    std::vector<char> Textos;  // a string or memo column

  private:
    QSet<QString> nomes_;
};

// Loads a query's result into a closed dataset, the same way for every access
// path: one field per column (upper-case name, a repeated name numbered "_1",
// "_2"..., kind and converter by column type), then the rows, the cursor
// ending on the first. Destroyed before Concluir (a failure), it leaves the
// dataset closed and without field definitions.
class TCarga {
  public:
    explicit TCarga(TClientDataSet& DataSet);
    ~TCarga();
    TCarga(const TCarga&) = delete;
    TCarga& operator=(const TCarga&) = delete;

    // The field of the next column; all columns come before Abrir.
    void Coluna(const QString& nome, quint32 oid, int modificador);
    // All the columns at once, worked out before; they must outlive the load.
    void Colunas(const TColunas& colunas) { colunas_ = &colunas; }
    // Creates the dataset with the fields of the columns.
    void Abrir();

    // A row: NovaLinha, the non-null cells, GravarLinha.
    void NovaLinha();
    // A cell from the server's text, through the column's converter.
    void Texto(int coluna, const char* texto, int tamanho) {
        campos_[std::size_t(coluna)]->SetValue(
            colunas_->Conversores[std::size_t(coluna)](texto, tamanho));
    }
    // A cell already of the field's kind.
    void Valor(int coluna, const QVariant& valor) { campos_[std::size_t(coluna)]->SetValue(valor); }
    void GravarLinha();
    void Concluir();

    // The same without the dataset's editing cycle, for cells whose text the column's
    // converter reads: a row is LinhaDireta, then the non-null cells by TextoDireto.
    void LinhaDireta();
    void TextoDireto(int coluna, const char* texto, int tamanho) {
        const std::size_t c = std::size_t(coluna);
        if (colunas_->Textos[c])
            TextoColuna(linha_[c], c, texto, tamanho);
        else
            linha_[c] = colunas_->Conversores[c](texto, tamanho);
    }

  private:
    // The cell of a text column (a new row's, still null): the text decoded into the column's
    // blocks, cut to the field's size as a field cuts what is written to it.
    void TextoColuna(QVariant& celula, std::size_t coluna, const char* texto, int tamanho);

    TClientDataSet& ds_;
    TColunas proprias_;  // the columns given one by one
    const TColunas* colunas_ = &proprias_;
    std::vector<TBlocoTextos> blocos_;
    QVariant* linha_ = nullptr;
    int diretas_ = 0;
    std::vector<TField*> campos_;
    bool aberta_ = false;
    bool concluida_ = false;
};

// Loads a query's rows into an open dataset whose fields already exist: each column goes into
// the field of its name (a repeated name numbered as TCarga numbers it; a column without a
// field is left out), converted as TCarga converts it and, when the field is of another kind or
// size, through the field's own conversion too. A row is NovaLinha, then the non-null cells by
// Celula; the caller ends the load (ConcluirCarga).
class TCargaExistente {
  public:
    explicit TCargaExistente(TClientDataSet& DataSet) : ds_(DataSet) {}
    TCargaExistente(const TCargaExistente&) = delete;
    TCargaExistente& operator=(const TCargaExistente&) = delete;

    // The next column of the result; all columns come before the first row.
    void Coluna(const QString& nome, quint32 oid, int modificador);
    // All the columns at once, worked out before, instead of column by column.
    void Colunas(const TColunas& colunas);
    // A new last row, its cells null: the caller may fill the cells no column feeds.
    QVariant* NovaLinha();
    // A cell of the current row from the server's text.
    void Celula(int coluna, const char* texto, int tamanho);

  private:
    struct TColuna {
        int Destino = -1;
        TConversor Conversor = nullptr;
        const TField* Conversao = nullptr;  // the field, when its kind or size differs
        bool Texto = false;
        int Limite = 0;
        TBlocoTextos Blocos;
    };
    // The column of a field definition worked out for the result.
    void Destino(const TFieldDef& def, TConversor conversor, int limite);

    TClientDataSet& ds_;
    std::vector<TColuna> colunas_;
    TColunas proprias_;  // the columns given one by one
    QVariant* linha_ = nullptr;
};

}  // namespace TipoColuna
