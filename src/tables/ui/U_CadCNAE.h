#pragma once

#include <QList>

#include "U_CadTabelaCodigo.h"

class QGroupBox;
class TDBCheckBoxVorstal;
class TDBEditVorstal;

// The register window of the CNAE codes (tab_cnae). The five questions about the service are
// editable only while "Inscrição Estadual Obrigatória caso: " is ticked (clearing it clears
// them), and ticking any of them ticks "Inscrição Estadual Obrigatória"; clearing questions
// never clears it.
class TF_CadCNAE : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadCNAE(QWidget* parent = nullptr);

    void ConfigurarFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;

    // --- Handlers ---
    void CB_DependeQuestoesClick();
    void CB_QuestaoClick();
    void CB_InscricaoObrigatoriaExit();

    TDBEditVorstal* E_Codigo = nullptr;
    TDBEditVorstal* E_Descricao = nullptr;
    TDBCheckBoxVorstal* CB_InscricaoObrigatoria = nullptr;
    TDBCheckBoxVorstal* CB_DependeQuestoes = nullptr;
    QGroupBox* G_Questoes = nullptr;
    TDBCheckBoxVorstal* CB_ForneceMaterial = nullptr;
    TDBCheckBoxVorstal* CB_TranspIntermunicipal = nullptr;
    TDBCheckBoxVorstal* CB_FornecePecas = nullptr;
    TDBCheckBoxVorstal* CB_TranspInternacional = nullptr;
    TDBCheckBoxVorstal* CB_ForneceAlimentoBebida = nullptr;

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    bool Editando() const;
    QList<TDBCheckBoxVorstal*> Questoes() const;
    // The questions enabled while the dependence is ticked.
    void HabilitarQuestoes();
    // Writes a flag into the row being edited and into the business object.
    void GravarFlag(const QString& Campo, const QString& Valor);
    TDBCheckBoxVorstal* NovaCaixa(const QString& Nome, const QString& Campo, const QString& Texto,
                                  QWidget* Pai);
};
