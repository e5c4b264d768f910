#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "U_CargaSQL.h"
#include "U_ClasseNegocioFilho.h"

class TClientDataSet;
class TConexaoServidor;
class TDataSource;
class TField;

// Asked to format each field of the control dataset after a read.
using TFormatarCamposDataSetControle = std::function<void(TField* Campo)>;

// The detail rows of one parent object, edited in memory. The control dataset holds the rows
// (the columns of the child class's SQLListarFilhos) plus status columns:
//   "IDXMestre"                  the master row's "IDX" (only for a list with a master list)
//   "IDX"                        row number within the list
//   "FLG_IMG_STATUS_MANUTENCAO"  grid image: 0 included, 1 altered, 2 marked for deletion,
//                                3 read, 4 inconsistent
//   "FLG_STATUS_MANUTENCAO"      "L" read, "I" included, "A" altered, "E" marked for deletion
//   "FLG_STATUS_PERSISTENTE"     "S" the row is stored, "N" not yet
// Nothing reaches the database until the parent is written: its ProcessarFilhos calls
// GravarFilhos (or ExcluirFilhos when the parent is deleted), inside the parent's transaction.
class TListaFilhos : public QObject {
    Q_OBJECT
    Q_PROPERTY(int NumMinItens READ NumMinItens WRITE SetNumMinItens)
    Q_PROPERTY(int NumMaxItens READ NumMaxItens WRITE SetNumMaxItens)
    Q_PROPERTY(int TotalItens READ TotalItens)

  public:
    // Creates the child object through ClassObjetoFilho's (connection, parent object)
    // constructor and builds the control dataset: the status fields, then one field per column
    // of the child's SQLListarFilhos, learnt from the query wrapped so that it returns no row.
    // With a master list, the rows follow the master's current row. A failing column query
    // passes its exception on.
    TListaFilhos(TConexaoServidor* ConexaoServidor, TListaFilhos* pListaMestre,
                 TClasseObjetoFilho ClassObjetoFilho, TClasseNegocio* ObjetoPai,
                 QObject* parent = nullptr);
    ~TListaFilhos() override;

    TClientDataSet* DataSetControle() const { return FDataSetControle; }
    TConexaoServidor* ConexaoServidor() const { return FConexaoServidor; }
    // The child object used to read and write every row (owned by the list).
    TClasseNegocioFilho* ObjetoFilho() const { return FObjetoFilho.get(); }
    // 0: no minimum.
    int NumMinItens() const { return FNumMinItens; }
    void SetNumMinItens(int v) { FNumMinItens = v; }
    // 0: no maximum.
    int NumMaxItens() const { return FNumMaxItens; }
    void SetNumMaxItens(int v) { FNumMaxItens = v; }
    // Rows not marked for deletion, as last counted (ContarItens).
    int TotalItens() const { return FTotalItens; }
    TListaFilhos* ListaMestre() const { return FListaMestre; }
    TFormatarCamposDataSetControle onFormatarCamposDataSetControle;

    // Replaces the rows by the parent's stored children ("L", image 3, "S").
    void LerFilhos();
    // LerFilhos of several lists, their queries sent together (one round trip on the direct
    // path, all lists of one connection), after the other loads `Junto` (CarregarSQLs). A
    // failure raises as LerFilhos's.
    static void LerFilhos(const QList<TListaFilhos*>& Listas,
                          const std::vector<TCargaSQL>& Junto = {});
    // Appends a new row ("I", image 0, "N") in insert state for the caller to fill and post;
    // refused by the maximum before anything is appended.
    void IncluirFilho();
    // Puts the current row in edit state, marked altered ("A", image 1), for the caller to
    // change and post. A row not yet stored stays "N" and is inserted when written.
    void AlterarFilho();
    // A row not yet stored disappears at once; a stored one is marked "E" (image 2) and posted.
    void ExcluirFilho();
    // Empties the control dataset (no database effect).
    void LimparFilho();
    // Marks the current row's image as inconsistent (4) and posts.
    void MarcarInconsistencia();
    // Writes the rows: "N" rows inserted, "A" updated, "E" deleted, "L" untouched. Refused as a
    // whole by the minimum; a failing row stops the write. The statuses stay as they are. The
    // inserts of a class that allows it (InclusaoConjunta) are prepared row by row, refusals
    // of their checks as Incluir's, and sent together (ExecutarInstrucoes): a failed one raises
    // what its row's Incluir raises, and on the direct path leaves none of them written.
    // With Confirmar, the caller commits right after this list's writes, with nothing in
    // between: when the last write is a run of inserts, the COMMIT may go with it
    // (ExecutarInstrucoesFinais) and the caller's CommitTransaction then reports its outcome.
    void GravarFilhos(bool Confirmar = false);
    // Of the lists written in this order, the last one with rows, when every list after it has
    // none and no minimum (their GravarFilhos write nothing and refuse nothing); else nullptr.
    static TListaFilhos* UltimaAGravar(const QList<TListaFilhos*>& Listas);
    // Deletes every stored child of the parent (reading them first when the list is empty).
    void ExcluirFilhos();
    // TotalItens := rows not marked "E"; the cursor ends after the last row.
    void ContarItens();
    // EVorstalAlert "O Número Máximo de Itens permitido é (n)!" when the rows counted reach it.
    void validarNumeroMaximoItens();
    // EVorstalAlert "O Número Mínimo de Itens é (n)!" when fewer rows are counted.
    void validarNumeroMinimoItens();

  private:
    // The inserts prepared and not yet sent: the statements, the rows (RecNo) they write and
    // their lines of the imported file.
    struct TInclusoesPendentes {
        std::vector<TInstrucaoParametrizada> Instrucoes;
        std::vector<int> Linhas;
        std::vector<int> LinhasArquivo;
    };
    // Sends the pending inserts in one call, after the parent's insert held back (Pai, when it
    // holds one); a failed one raises as its row's Incluir would, the parent's as the parent's
    // own insert (FalhaDoPai then set).
    // With Finais, the COMMIT of the caller's transaction goes with them.
    void EnviarInclusoes(TInclusoesPendentes& Pendentes, TClasseNegocio* Pai, bool& FalhaDoPai,
                         bool Finais = false);
    void CriarDataSetControle();
    // LerFilhos's steps for one list (in U_ListaFilhos.cpp).
    friend class TLeituraLista;
    // "IDXMestre" := the master's current "IDX" (lists with a master only).
    void AcertarIDXMestre();
    void PrepararObjetoFilho();

    TClientDataSet* FDataSetControle = nullptr;
    TConexaoServidor* FConexaoServidor;
    TNegocioPtr<TClasseNegocioFilho> FObjetoFilho;
    // The control fields before the listing's columns (the row's status).
    int FCamposStatus = 0;
    int FNumMinItens = 0;
    int FNumMaxItens = 0;
    int FTotalItens = 0;
    TListaFilhos* FListaMestre;
    TDataSource* FDSMaster = nullptr;
};
