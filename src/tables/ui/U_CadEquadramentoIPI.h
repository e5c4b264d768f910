#pragma once

#include "U_CadTabelaCodigo.h"

class TDBDateTimeEditVorstal;
class TDBEditVorstal;

// The register window of the IPI legal framing (tab_fenq_legal_ipi). A new framing takes the
// workstation's current date and time (not the server's date); the date is never edited and
// the focus stays where it is. "I&mprimir" prints the framing list.
class TF_CadEquadramentoIPI : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadEquadramentoIPI(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBDateTimeEditVorstal* DTE_Data = nullptr;
};
