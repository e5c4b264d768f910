#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "U_CadastroPadrao.h"

class QFormLayout;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TLookupComboVorstal;

// The register window of a code table: the standard register window with what every code table
// does alike. A table's window sets, in its constructor, the editors of its data page (built with
// the helpers below) and the parameters of this class, and in ConfigurarFormulario its business
// class, title and help key through ConfigurarTabela.
//
// - The list shows only the columns named in FColunasLista (compared without regard to case).
// - "&Incluir" fills FCampoData (when set) with the database server's current date, never the
//   workstation's, disables FEditData unless FDataEditavelNaInclusao, and puts the focus on
//   FEditCodigo.
// - "&Alterar" disables FEditsBloqueadosAlteracao (a stored date is not changed by editing) and
//   puts the focus on FEditDescricao.
// - "&Gravar" and "Manutenção de Filtros" disable FEditsBloqueadosGravacao and
//   FEditsBloqueadosPesquisa again after the base behaviour.
// - "I&mprimir" prints the list report named by ConfigurarTabela, when the table has one.
class TF_CadTabelaCodigo : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadTabelaCodigo(QWidget* parent = nullptr);

    void FormatarCamposLista(TField* Campo) override;
    void ParametrizarListaObjetosFilhos() override {}
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_GravarClick() override;
    void BB_PesquisarClick() override;

    // The list columns shown.
    const QStringList& ColunasLista() const { return FColunasLista; }

  protected:
    // The fields every code-table window sets in ConfigurarFormulario (after the base
    // behaviour): business class, title, browse mode, help key; the date column of the automatic
    // period filter (empty: none) and the list report (empty: none).
    void ConfigurarTabela(TClasseObjeto Classe, const QString& Titulo, const QString& Ajuda,
                          const QString& CampoPeriodo = QString(),
                          const QString& Relatorio = QString());

    // --- Editors of the data page, bound to a column of DS_Dados, in one form layout ---
    QFormLayout* LayoutDados();
    // The record's rows in Colunas columns side by side (after every row was added); rows added
    // afterwards go to the last column.
    void DadosEmColunas(int Colunas);
    // A text edit; TamanhoMaximo 0 leaves the length free; Maiusculas keeps upper case.
    TDBEditVorstal* NovoEdit(const QString& Nome, const QString& Campo, const QString& Rotulo,
                             int TamanhoMaximo = 0, bool Maiusculas = false);
    TDBDateTimeEditVorstal* NovaData(const QString& Nome, const QString& Campo,
                                     const QString& Rotulo);
    // A lookup combo on the data module's connection, "0" standing for no choice; the list is
    // searched once NumMinCaracteres characters are typed.
    TLookupComboVorstal* NovoLookup(const QString& Nome, const QString& Campo,
                                    const QString& Rotulo, int NumMinCaracteres);
    // Adds any other editor with its label.
    void AdicionarEditor(QWidget* Editor, const QString& Rotulo);

    QStringList FColunasLista;
    QString FCampoData;
    QWidget* FEditData = nullptr;
    bool FDataEditavelNaInclusao = false;
    QWidget* FEditCodigo = nullptr;
    QWidget* FEditDescricao = nullptr;
    QList<QWidget*> FEditsBloqueadosAlteracao;
    QList<QWidget*> FEditsBloqueadosGravacao;
    QList<QWidget*> FEditsBloqueadosPesquisa;

  private:
    static void Desabilitar(const QList<QWidget*>& Edits);
    static void Focar(QWidget* Edit);

    QFormLayout* layoutDados_ = nullptr;
};
