#include "U_CadTabelaCodigo.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include "U_AjusteTela.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"

namespace {

// The average characters a field of the record page shows at least, when its rows are spread
// over columns.
constexpr int kCaracteresCampo = 30;

// Keeps what is typed in upper case.
class TValidadorMaiusculas : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};

}  // namespace

TF_CadTabelaCodigo::TF_CadTabelaCodigo(QWidget* parent) : TF_CadastroPadrao(parent) {}

void TF_CadTabelaCodigo::ConfigurarTabela(TClasseObjeto Classe, const QString& Titulo,
                                          const QString& Ajuda, const QString& CampoPeriodo,
                                          const QString& Relatorio) {
    FClasseObjeto = Classe;
    FTituloFormulario = Titulo;
    FTipoOperacao = toBrowser;
    FHelpContext = Ajuda;
    FNomeRelatorio = Relatorio;
    E_NomeCampoFiltroPeriodoAutomatico()->setText(CampoPeriodo);
}

void TF_CadTabelaCodigo::FormatarCamposLista(TField* Campo) {
    TF_CadastroPadrao::FormatarCamposLista(Campo);
    if (Campo == nullptr)
        return;
    bool mostrar = false;
    for (const QString& c : FColunasLista)
        mostrar = mostrar || CampoExiste(Campo, c);
    if (!mostrar)
        Campo->SetVisible(false);
}

void TF_CadTabelaCodigo::BB_IncluirClick() {
    TF_CadastroPadrao::BB_IncluirClick();
    if (!FCampoData.isEmpty()) {
        if (TField* f = CDS_Dados()->FindField(FCampoData))
            f->SetAsDate(ConexaoServidor()->PegarDataServidorBD());
    }
    if (FEditData != nullptr && !FDataEditavelNaInclusao)
        FEditData->setEnabled(false);
    Focar(FEditCodigo);
}

void TF_CadTabelaCodigo::BB_AlterarClick() {
    TF_CadastroPadrao::BB_AlterarClick();
    Desabilitar(FEditsBloqueadosAlteracao);
    Focar(FEditDescricao);
}

void TF_CadTabelaCodigo::BB_GravarClick() {
    TF_CadastroPadrao::BB_GravarClick();
    Desabilitar(FEditsBloqueadosGravacao);
}

void TF_CadTabelaCodigo::BB_PesquisarClick() {
    TF_CadastroPadrao::BB_PesquisarClick();
    Desabilitar(FEditsBloqueadosPesquisa);
}

void TF_CadTabelaCodigo::Desabilitar(const QList<QWidget*>& Edits) {
    for (QWidget* w : Edits)
        if (w != nullptr)
            w->setEnabled(false);
}

void TF_CadTabelaCodigo::Focar(QWidget* Edit) {
    if (Edit != nullptr && Edit->isEnabled() && Edit->isVisible())
        Edit->setFocus();
}

// ------------------------------------------------------------------ editors

QFormLayout* TF_CadTabelaCodigo::LayoutDados() {
    if (layoutDados_ == nullptr)
        layoutDados_ = new QFormLayout(P_Dados());
    return layoutDados_;
}

void TF_CadTabelaCodigo::DadosEmColunas(int Colunas) {
    // Each field holds a value of common length whole (a CNPJ, a firm's name, a combo's option);
    // a label too long to leave it that room puts it under the label.
    const QList<QFormLayout*> formularios =
        AjusteTela::FormularioEmColunas(LayoutDados(), Colunas, kCaracteresCampo);
    layoutDados_ = formularios.last();
}

void TF_CadTabelaCodigo::AdicionarEditor(QWidget* Editor, const QString& Rotulo) {
    auto* rotulo = new QLabel(Rotulo, P_Dados());
    rotulo->setBuddy(Editor);
    LayoutDados()->addRow(rotulo, Editor);
}

TDBEditVorstal* TF_CadTabelaCodigo::NovoEdit(const QString& Nome, const QString& Campo,
                                             const QString& Rotulo, int TamanhoMaximo,
                                             bool Maiusculas) {
    auto* e = new TDBEditVorstal(P_Dados());
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    if (TamanhoMaximo > 0)
        e->setMaxLength(TamanhoMaximo);
    if (Maiusculas)
        e->setValidator(new TValidadorMaiusculas(e));
    AdicionarEditor(e, Rotulo);
    return e;
}

TLookupComboVorstal* TF_CadTabelaCodigo::NovoLookup(const QString& Nome, const QString& Campo,
                                                    const QString& Rotulo, int NumMinCaracteres) {
    auto* combo = new TLookupComboVorstal(P_Dados());
    combo->setObjectName(Nome);
    combo->SetDataSource(DS_Dados());
    combo->SetDataField(Campo);
    if (DM_Dados != nullptr)
        combo->SetZQConector(DM_Dados->ZQC_Dados());
    combo->SetNumMinCaracteres(NumMinCaracteres);
    combo->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
    AdicionarEditor(combo, Rotulo);
    return combo;
}

TDBDateTimeEditVorstal* TF_CadTabelaCodigo::NovaData(const QString& Nome, const QString& Campo,
                                                     const QString& Rotulo) {
    auto* e = new TDBDateTimeEditVorstal(P_Dados());
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    AdicionarEditor(e, Rotulo);
    return e;
}
