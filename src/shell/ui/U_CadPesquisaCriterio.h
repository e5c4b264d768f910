#pragma once

#include <QString>

#include "U_CadastroFilhoPadrao.h"

class QTabWidget;
class TDBComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TPesquisa;

// The editor of one criterion of a saved filter: conjunction, column and comparison from the
// filter's lists, and the value editors suited to the column's type: two text editors or two
// date editors (the second value only for "estiver entre"), none for the null comparisons. The
// value editors are bound to a dataset of the window's own (typed by the column), whose values
// go into the criterion row as text on "Confirmar".
class TF_CadPesquisaCriterio : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    Q_INVOKABLE TF_CadPesquisaCriterio(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                       TClasseNegocio* ObjetoPai);
    ~TF_CadPesquisaCriterio() override;

    // --- Components ---
    TDBComboBoxVorstal* cbcCondicao() const { return cbcCondicao_; }
    TDBComboBoxVorstal* cbcCampo() const { return cbcCampo_; }
    TDBComboBoxVorstal* cbcCriterio() const { return cbcCriterio_; }
    QTabWidget* PC_ConteudoCampoPesquisa() const { return pcConteudo_; }
    QWidget* TS_Edicao1() const { return tsEdicao1_; }
    QWidget* TS_Edicao2() const { return tsEdicao2_; }
    QWidget* TS_EdicaoData1() const { return tsEdicaoData1_; }
    QWidget* TS_EdicaoData2() const { return tsEdicaoData2_; }
    TDBEditVorstal* edtConteudo1() const { return edtConteudo1_; }
    TDBEditVorstal* edtConteudo2() const { return edtConteudo2_; }
    TDBEditVorstal* edtConteudo3() const { return edtConteudo3_; }
    TDBDateTimeEditVorstal* de_Conteudo1() const { return deConteudo1_; }
    TDBDateTimeEditVorstal* de_Conteudo2() const { return deConteudo2_; }
    TDBDateTimeEditVorstal* de_Conteudo3() const { return deConteudo3_; }
    TDataSource* DS_CampoFormatado() const { return dsCampoFormatado_; }
    // The values being typed: des_conteudo_busca_1 and des_conteudo_busca_2.
    TClientDataSet* DataSetConteudoCampos() const { return FDataSetConteudoCampos; }

    // --- Overrides ---
    void ConfigurarFormulario() override;
    // Fills the combos; an alteration prepares the value editors for the row's column and
    // takes its values; an inclusion gives the row the filter's key and the next criterion
    // number, AND, the first column and "for diferente <> Nulo".
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;
    // The combos' texts and the typed values into the row, then the base's confirmation.
    void BB_ConfirmarClick() override;

    // --- Handlers ---
    // A new column: the first value of both text pages is cleared.
    void cbcCampoChange();
    // Leaving the column: the value editors are prepared for it when it is another column than
    // the one they were prepared for (typed values stay while the column stays).
    void cbcCampoExit();
    // Leaving the comparison: the value page is chosen for it.
    void cbcCriterioExit();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

  private:
    void MontarComponentes();
    TPesquisa* Pesquisa() const;
    // The row's current column and comparison.
    QString CampoAtual() const;
    QString CriterioAtual() const;
    // A new value dataset typed by the column, bound to the date or to the text editors.
    void PrepararEdicao();
    // The page of the value editors for the comparison; hidden for the null comparisons.
    void EscolherPagina();

    TClientDataSet* FDataSetConteudoCampos = nullptr;
    QString FTipoCampo;
    QString FCampoPreparado;
    TDataSource* dsCampoFormatado_ = nullptr;
    TDataSource* dsConjuncao_ = nullptr;
    TDataSource* dsCriterio_ = nullptr;
    TDataSource* dsCampo_ = nullptr;
    TDBComboBoxVorstal* cbcCondicao_ = nullptr;
    TDBComboBoxVorstal* cbcCampo_ = nullptr;
    TDBComboBoxVorstal* cbcCriterio_ = nullptr;
    QTabWidget* pcConteudo_ = nullptr;
    QWidget* tsEdicao1_ = nullptr;
    QWidget* tsEdicao2_ = nullptr;
    QWidget* tsEdicaoData1_ = nullptr;
    QWidget* tsEdicaoData2_ = nullptr;
    TDBEditVorstal* edtConteudo1_ = nullptr;
    TDBEditVorstal* edtConteudo2_ = nullptr;
    TDBEditVorstal* edtConteudo3_ = nullptr;
    TDBDateTimeEditVorstal* deConteudo1_ = nullptr;
    TDBDateTimeEditVorstal* deConteudo2_ = nullptr;
    TDBDateTimeEditVorstal* deConteudo3_ = nullptr;
};
