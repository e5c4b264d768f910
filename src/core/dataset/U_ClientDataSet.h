#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "U_Field.h"

class TDataSource;
class TDataLink;

// A row's bookmark: stays valid while the row exists, whatever other rows come and go.
// 0 is no bookmark.
using TBookmark = qint64;

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// The in-memory client dataset: field definitions and fields, rows, a cursor with the browse,
// edit and insert states, locate, sort (IndexFieldNames), a record filter and a master-detail
// range. Rows live in blocks of cells (one QVariant per cell, no object per row or cell); views
// read them in place through the "Visao" functions.
//
// Errors are EVorstalError with a Portuguese message; a failed operation leaves the dataset as
// it was.
class TClientDataSet : public QObject {
    Q_OBJECT
  public:
    // Decides whether the record under evaluation passes; read it through the fields.
    using TFilterRecordEvent = std::function<bool(TClientDataSet& dataSet)>;

    explicit TClientDataSet(QObject* parent = nullptr);
    ~TClientDataSet() override;

    // --- Structure ---
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }
    int FieldCount() const { return int(campos_.size()); }
    // The fields are the dataset's own, whatever its constness (as they always were).
    TField* Fields(int i) const { return const_cast<TField*>(&campos_[std::size_t(i)]); }
    // Case-insensitive look-up; nullptr when absent.
    TField* FindField(const QString& nome) const;
    // Raises EVorstalError "Campo 'X' não encontrado" when absent.
    TField* FieldByName(const QString& nome) const;
    // Removes the fields of a closed dataset (they go with Close anyway).
    void ClearFields();
    // Names the present fields: it changes whenever the fields change, and no other dataset's
    // fields, now or later, bear the same number.
    quint64 Estrutura() const { return estrutura_; }
    // Creates the fields from the definitions and an empty set of rows; an open dataset is
    // closed first.
    void CreateDataSet();
    // Opens a closed dataset with its definitions (empty, as after CreateDataSet).
    void Open();
    // Drops rows and fields (the definitions stay); pending edits are discarded.
    void Close();
    bool Active() const { return estado_ != dsInactive; }
    void SetActive(bool v);
    TDataSetState State() const { return estado_; }
    // Accepted for compatibility; the dataset keeps no change log.
    bool LogChanges() const { return logChanges_; }
    void SetLogChanges(bool v) { logChanges_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    // A field was set since Edit, Append or Insert.
    bool Modified() const { return modificado_; }

    // --- Cursor (over the rows the index, filter and master range leave) ---
    void First();
    void Next();
    void Prior();
    void Last();
    // Both true when there is no row; Eof after Next on the last row, Bof after Prior on the
    // first and after First.
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // From 1; -1 without a current row.
    int RecNo() const;
    void SetRecNo(int n);
    int RecordCount() const;
    // No row and not inserting one.
    bool IsEmpty() const;
    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark b) const;
    // Raises EVorstalError "Registro não encontrado" when the row is gone or not in view.
    void GotoBookmark(TBookmark b);
    // `campos` separated by ";"; `valores` one value, or a QVariantList for several fields.
    // Moves to the first matching row and returns true; otherwise stays and returns false.
    bool Locate(const QString& campos, const QVariant& valores, TLocateOptions opcoes = 0);
    // Deletes every row (of the whole dataset, not only the visible ones).
    void EmptyDataSet();

    // --- Editing (in memory only) ---
    void Append();
    void Insert();
    // On an empty dataset Edit inserts, as the platform does.
    void Edit();
    // Refuses a null required field ("Campo 'X' deve ser informado") and stays in its state.
    void Post();
    void Cancel();
    // In insert state Delete cancels the new row.
    void Delete();
    // Posts a modified row, cancels an untouched one.
    void CheckBrowseMode();

    // --- Controls ---
    // Nest; while disabled no event reaches data sources; EnableControls sends one refresh.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return desativacoes_ > 0; }

    // --- Order and subsets ---
    // Fields separated by ";", ascending (texts in Portuguese order, nulls first); empty
    // restores the insertion order. Setting it on an open dataset raises for a missing field;
    // when a dataset opens, names its structure lacks are left out.
    const QString& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const QString& v);
    // The same for rows that already stand in that order (the query sorted them): the index
    // is taken without sorting them again.
    void SetIndexFieldNamesAplicado(const QString& v);
    // The same fields in descending order (texts from Z to A, nulls last); rows with equal
    // keys keep the order they were added in. The one-argument form sorts ascending.
    void SetIndexFieldNames(const QString& v, bool Descendente);
    bool IndexDescendente() const { return indexDescendente_; }
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool v);
    void SetOnFilterRecord(TFilterRecordEvent f);
    // Master-detail: the rows whose leading index fields (without an index, the fields named
    // like the master's) equal the master's current MasterFields; an appended row gets those
    // values. An inactive or disabled master source shows every row.
    TDataSource* MasterSource() const;
    void SetMasterSource(TDataSource* fonte);
    const QString& MasterFields() const { return masterFields_; }
    void SetMasterFields(const QString& v);

    // --- Hand-over and copy ---
    // Takes the origin's definitions, fields and rows without copying them; the origin is left
    // closed, without fields or definitions.
    void AssumirDados(TClientDataSet& origem);
    // A full independent copy of the origin's definitions, fields and posted rows.
    void CopiarDados(const TClientDataSet& origem);

    // --- Loading (result sets of the connection) ---
    // A new last row of an open dataset with no row pending, its cells null, to be written in
    // place with values already of the fields' kinds: no conversion, no checks, no events.
    // ConcluirCarga ends a load.
    QVariant* NovaLinhaCarga();
    // Puts the loaded rows in view (index, filter, range) and tells the views.
    void ConcluirCarga();
    // The cells of a posted row of a dataset in browse state, in view numbering, for a load that
    // takes their values over: a cell moved out is left null. nullptr out of range or in
    // another state.
    QVariant* CelulasCarga(int linha);

    // --- Views (grids read the rows in place) ---
    // Rows as views show them: the visible rows plus the row being inserted.
    int LinhasVisao() const;
    // The current row in view numbering, -1 without one.
    int LinhaAtualVisao() const;
    // A cell as stored (the edit buffer for the row being edited); null out of range. O(1).
    const QVariant& ValorVisao(int linha, int coluna) const;
    // Moves the cursor to a view row (posting or cancelling a pending row first).
    void IrParaLinhaVisao(int linha);

  private:
    friend class TField;
    friend class TDataSource;
    class TLinkMestre;
    friend class TLinkMestre;

    // Storage
    // A slot holding a copy of (or, with `mover`, the values moved from) the n_ cells at
    // `fonte`; null cells without `fonte`.
    int NovoSlot(QVariant* fonte, bool mover);
    void LiberarSlot(int slot);
    bool SlotVivo(int slot) const;
    QVariant* Celulas(int slot) const {
        const std::size_t s = std::size_t(slot);
        return blocos_[s >> deslocBloco_].get() +
               (s & ((std::size_t(1) << deslocBloco_) - 1)) * std::size_t(n_);
    }
    int SlotNaVisao(int i) const {
        return visaoPropria_ ? visao_[std::size_t(i)] : naturais_[std::size_t(i)];
    }
    int ContagemVisao() const { return int(visaoPropria_ ? visao_.size() : naturais_.size()); }
    int PosicaoNaVisao(int slot) const;
    void LimparLinhas();

    // Values
    const QVariant& ValorCampo(int coluna) const;
    const QVariant& ValorAntigoCampo(int coluna) const;
    void DefinirValor(TField* campo, QVariant&& v, bool verificarSomenteLeitura) {
        QVariant& c = CelulaParaEscrita(campo, verificarSomenteLeitura);
        c = std::move(v);
        ValorEscrito(campo);
    }
    // Writes QVariant(valor) into the field's cell of the row being written, building it in
    // place when the cell is empty (the usual case of a new row).
    template <class T>
    void EscreverValor(TField* campo, const T& valor) {
        QVariant& c = CelulaParaEscrita(campo, true);
        const QVariant::DataPtr& d = c.data_ptr();
        if (!d.is_shared && d.packedType == 0)
            new (&c) QVariant(valor);  // a null cell holds nothing to release
        else
            c = QVariant(valor);
        ValorEscrito(campo);
    }
    QVariant& CelulaParaEscrita(const TField* campo, bool verificarSomenteLeitura) {
        if (estado_ != dsEdit && estado_ != dsInsert)
            ErroForaDeEdicao();
        if (verificarSomenteLeitura && campo->ReadOnly())
            ErroSomenteLeitura(campo);
        return registro_[campo->Index()];
    }
    void ValorEscrito(TField* campo) {
        modificado_ = true;
        if (!fontes_.empty())
            NotificarRegistro(campo);
    }
    [[noreturn]] static void ErroForaDeEdicao();
    [[noreturn]] static void ErroSomenteLeitura(const TField* campo);

    // View: filter, master range and index
    bool PassaFiltro(int slot);
    bool PassaFaixa(int slot) const;
    bool UsaVisaoPropria() const;
    void ReconstruirVisao(int slotPreferido);
    int PosicaoOrdenada(int slot) const;
    bool MenorQue(int slotA, int slotB) const;
    std::vector<int> ResolverCampos(const QString& lista) const;
    void AplicarConfiguracaoVisao();
    void MestreMudou(bool forcar);
    std::vector<int> CamposDetalhe() const;

    // Cursor
    void PosicionarEm(int pos);
    void RolouPara(int pos);
    void VerificarAtivo() const;
    void VerificarModificavel() const;
    void IniciarInsercao(bool anexar);

    // Notifications
    template <class F>
    void Notificar(F f, int tipo);
    void NotificarAntesMudancaGeral();
    void NotificarMudancaGeral();
    void NotificarAtivo();
    void NotificarRegistro(TField* campo);
    void NotificarRolagem();
    void NotificarEstado();
    void Registrar(TDataSource* fonte);
    void Desregistrar(TDataSource* fonte);

    void TrocarEstrutura(TFieldDefs defs, std::vector<TField> campos);
    // indiceNomes_ for the present fields.
    void IndexarNomes() const;
    static quint64 NovaEstrutura();

    TFieldDefs fieldDefs_;
    // The fields side by side (one allocation; the vector is never grown, so a field's address
    // holds while the dataset keeps it, and a move hands the same fields over).
    std::vector<TField> campos_;
    // The fields of a wide row by the hash of their name without case, then by position: made
    // by CreateDataSet (or on the first look-up) and dropped whenever the fields change.
    mutable std::vector<std::pair<std::size_t, int>> indiceNomes_;
    quint64 estrutura_ = NovaEstrutura();
    TDataSetState estado_ = dsInactive;
    bool logChanges_ = true;
    bool readOnly_ = false;
    bool modificado_ = false;

    // Rows: the n_ cells of each row slot lie side by side in blocks of 2^deslocBloco_ slots
    // (blocks never move, so growing needs no copy). The cells of the slots below
    // geracao_.size() are constructed, the rest of a block is raw memory. A freed slot is
    // reused with a new generation, which keeps old bookmarks from finding the new row.
    struct TLiberaBloco {
        void operator()(QVariant* p) const noexcept;
    };
    int n_ = 0;
    int deslocBloco_ = 4;
    std::vector<std::unique_ptr<QVariant, TLiberaBloco>> blocos_;
    std::vector<quint32> geracao_;  // per slot; 0 = free
    quint32 proximaGeracao_ = 1;
    std::vector<int> livres_;
    std::vector<int> naturais_;  // live slots in insertion order
    std::vector<int> visao_;     // visible slots in view order, when visaoPropria_
    bool visaoPropria_ = false;
    bool ordemAplicada_ = false;  // the next view rebuild keeps the rows' order

    // Cursor and editing
    int pos_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    std::vector<QVariant> buffer_;  // the row being edited
    QVariant* registro_ = nullptr;  // cells being written: buffer_, or the new row's slot
    int slotInsercao_ = -1;         // the slot of the row being inserted
    int slotEdicao_ = -1;
    int posInsercao_ = -1;             // view row of the row being inserted
    int posAntesInsercao_ = -1;        // cursor to return to on Cancel
    int slotReferenciaInsercao_ = -1;  // Insert goes before this slot in insertion order
    int slotAvaliado_ = -1;            // the record a filter is deciding on

    // Controls
    int desativacoes_ = 0;
    bool pendenteDados_ = false;
    bool pendenteRolagem_ = false;
    bool pendenteEstado_ = false;
    std::vector<TDataSource*> fontes_;

    // Order and subsets
    QString indexFieldNames_;
    bool indexDescendente_ = false;
    std::vector<int> camposIndice_;
    bool filtered_ = false;
    TFilterRecordEvent onFilterRecord_;
    QString masterFields_;
    std::unique_ptr<TLinkMestre> linkMestre_;
    bool faixaAtiva_ = false;
    std::vector<int> camposDetalhe_;
    std::vector<QVariant> chaveMestre_;
};
