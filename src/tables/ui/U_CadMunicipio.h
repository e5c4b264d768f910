#pragma once

#include "U_CadTabelaCodigo.h"

class QLineEdit;
class QPushButton;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The register window of the municipalities (tab_fmunicipio), with the page "Importação de
// arquivo" that loads the table from the IBGE municipality file.
//
// Besides the standard operation the window keeps a mode of its own (ModoImportacao): include,
// alter and delete set theirs, "&Importar Arquivo" sets toImportar1 (the import page, with the
// other operations disabled), "&Voltar" and a save set toImportar2 (the list again);
// ConfigurarTela applies it after the standard screen set-up.
class TF_CadMunicipio : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadMunicipio(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void ConfigurarTela() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_GravarClick() override;

    // --- The import page ---
    void BB_ImportarArquivoClick();
    void BB_AbrirArquivoClick();
    void BB_ImportarClick();
    void BB_VoltarClick();
    // Every change of the path: "&Importar" only while it names an existing file.
    void E_CaminhoChange();

    TTipoOperacao ModoImportacao() const { return FModoImportacao; }

    // Record page.
    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Data = nullptr;
    // Operations group.
    QPushButton* BB_ImportarArquivo = nullptr;
    // Import page.
    QWidget* TS_Importacao = nullptr;
    QLineEdit* E_Caminho = nullptr;
    QPushButton* BB_AbrirArquivo = nullptr;
    QPushButton* BB_Importar = nullptr;
    QPushButton* BB_Voltar = nullptr;

  private:
    QWidget* MontarImportacao();
    void AplicarModoImportacao();
    // Runs the import of the file; the message shown says how it ended.
    void Importar(const QString& Caminho);

    TTipoOperacao FModoImportacao = toBrowser;
};
