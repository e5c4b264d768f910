/*
 * Builds the annex editors over the base window's dataset and adds a detail page with plain copies
 * of the row and a frame of revenue bands. The annex type, read from the dataset by TipoAnexo,
 * decides which fields are visible: the button handlers, the page change and the annex combo all
 * end in AjustarCampos. The business object is the link to the bands. The key and type of the
 * current row are copied into it before its child list is read, and the band editor takes code,
 * validity and type from there.
 */
#include "U_CadSimplesNacional.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_CadSimplesNacionalFaixa.h"
#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_SimplesNacional.h"
#include "U_SimplesNacionalFaixa.h"
#include "U_TipoAnexoSN.h"

namespace {

// A plain QLineEdit with no binding to the dataset, so its text is whatever AtualizarDetalhe last
// put there.
QLineEdit* NovaCopia(QWidget* Pai, QFormLayout* Layout, const QString& Nome,
                     const QString& Rotulo) {
    auto* e = new QLineEdit(Pai);
    e->setObjectName(Nome);
    e->setReadOnly(true);
    Layout->addRow(Rotulo, e);
    return e;
}

}  // namespace

TF_CadSimplesNacional::TF_CadSimplesNacional(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadSimplesNacional"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_SIMPLES_NACIONAL"),
                        QStringLiteral("&Código"));
    DTE_Vigencia = NovaData(QStringLiteral("DTE_Vigencia"), QStringLiteral("DTA_VIGENCIA"),
                            QStringLiteral("&Vigência"));
    LBC_Anexo = new TLookupComboVorstal(P_Dados());
    LBC_Anexo->setObjectName(QStringLiteral("LBC_Anexo"));
    LBC_Anexo->SetDataSource(DS_Dados());
    LBC_Anexo->SetDataField(QStringLiteral("COD_TIPO_ANEXO_SN"));
    LBC_Anexo->SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
    LBC_Anexo->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
    LBC_Anexo->SetNumMinCaracteres(0);
    LBC_Anexo->SetOnCarregarListaOpcoes([](QString& SQLPesquisa, const QString& Valor) {
        SQLPesquisa = TTipoAnexoSN::SQLComboAnexo(Valor);
    });
    // A value that is wholly a number searches by code, anything else by text: " 12 " is trimmed
    // and reaches the qint64 overload as 12, while "12a" or an empty value fails the conversion
    // and goes to the QString overload. The list search above passes its value on as text even
    // when it is a number.
    LBC_Anexo->SetOnCarregarListaOpcoesEdit([](QString& SQLPesquisa, const QString& Valor) {
        bool numero = false;
        const qint64 codigo = Valor.trimmed().toLongLong(&numero);
        SQLPesquisa =
            numero ? TTipoAnexoSN::SQLComboAnexo(codigo) : TTipoAnexoSN::SQLComboAnexo(Valor);
    });
    AdicionarEditor(LBC_Anexo, QStringLiteral("&Anexo"));
    // Tied to the index change, not to the loss of focus, so the object and the factor fields
    // follow as soon as another annex is selected.
    connect(LBC_Anexo, &QComboBox::currentIndexChanged, this, [this] { LBC_AnexoExit(); });
    E_FatorInicial = NovoEdit(QStringLiteral("E_FatorInicial"), QStringLiteral("VLR_INI_FATOR"),
                              QStringLiteral("&Fator Inicial"));
    E_FatorFinal = NovoEdit(QStringLiteral("E_FatorFinal"), QStringLiteral("VLR_FIM_FATOR"),
                            QStringLiteral("&Fator Final"));
    E_TaxaMajorada = NovoEdit(QStringLiteral("E_TaxaMajorada"), QStringLiteral("ALQ_MAJORADA"),
                              QStringLiteral("&Taxa Majorada"));

    TS_Detalhe = new QWidget(PC_Dados());
    TS_Detalhe->setObjectName(QStringLiteral("TS_Detalhe"));
    auto* v = new QVBoxLayout(TS_Detalhe);
    auto* f = new QFormLayout();
    v->addLayout(f);
    E_CodigoDetalhe =
        NovaCopia(TS_Detalhe, f, QStringLiteral("E_CodigoDetalhe"), QStringLiteral("Código"));
    E_AnexoDetalhe =
        NovaCopia(TS_Detalhe, f, QStringLiteral("E_AnexoDetalhe"), QStringLiteral("Anexo"));
    E_VigenciaDetalhe =
        NovaCopia(TS_Detalhe, f, QStringLiteral("E_VigenciaDetalhe"), QStringLiteral("Vigência"));
    E_FatorInicialDetalhe = NovaCopia(TS_Detalhe, f, QStringLiteral("E_FatorInicialDetalhe"),
                                      QStringLiteral("Fator Inicial"));
    E_FatorFinalDetalhe = NovaCopia(TS_Detalhe, f, QStringLiteral("E_FatorFinalDetalhe"),
                                    QStringLiteral("Fator Final"));
    E_TaxaMajoradaDetalhe = NovaCopia(TS_Detalhe, f, QStringLiteral("E_TaxaMajoradaDetalhe"),
                                      QStringLiteral("Taxa Majorada"));
    FM_Faixas = new TF_FrameBase(TS_Detalhe);
    FM_Faixas->setObjectName(QStringLiteral("FM_Faixas"));
    FM_Faixas->L_TituloFilho()->setText(QStringLiteral("Faixas de Receita"));
    v->addWidget(FM_Faixas);
    PC_Dados()->addTab(TS_Detalhe, QStringLiteral("Detalhe"));
    // The copies have no data binding, so they are refilled at each page change. Connected after
    // addTab, so adding the page here does not call the handler.
    connect(PC_Dados(), &QTabWidget::currentChanged, this, [this] {
        AtualizarDetalhe();
        AjustarCampos();
    });

    FColunasLista = {QStringLiteral("COD_SIMPLES_NACIONAL"), QStringLiteral("DTA_VIGENCIA"),
                     QStringLiteral("COD_TIPO_ANEXO_SN"), QStringLiteral("ALQ_MAJORADA")};
    // The validity date, not E_Codigo, is registered as the code editor; the code itself is the
    // auto-increment field named in ConfigurarFormulario.
    FEditCodigo = DTE_Vigencia;
    FEditDescricao = E_TaxaMajorada;
}

void TF_CadSimplesNacional::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TSimplesNacional::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Simples Nacional"),
                     QStringLiteral("SimplesNacional"), QStringLiteral("DTA_VIGENCIA"));
    FNomeCampoAutoInc = QStringLiteral("COD_SIMPLES_NACIONAL");
}

// Empty when the column is missing or the dataset is closed, which callers treat as a type other
// than "5". The trimming matters because they compare the whole text: "5 " would not match.
QString TF_CadSimplesNacional::TipoAnexo() const {
    const TField* f = CDS_Dados()->FindField(QStringLiteral("COD_TIPO_ANEXO_SN"));
    return f != nullptr && CDS_Dados()->Active() ? f->AsString().trimmed() : QString();
}

// Without an open dataset that holds a row nothing is copied, and the object keeps the key it
// already had.
void TF_CadSimplesNacional::CopiarChaveParaObjeto() {
    auto* anexo = qobject_cast<TSimplesNacional*>(ObjetoNegocioFormulario());
    TClientDataSet* ds = CDS_Dados();
    if (anexo == nullptr || !ds->Active() || ds->IsEmpty())
        return;
    anexo->cod_simples_nacional =
        ds->FieldByName(QStringLiteral("COD_SIMPLES_NACIONAL"))->AsInteger();
    anexo->dta_vigencia = ds->FieldByName(QStringLiteral("DTA_VIGENCIA"))->AsTDateTime();
    anexo->cod_tipo_anexo_sn = TipoAnexo();
}

void TF_CadSimplesNacional::ParametrizarListaObjetosFilhos() {
    auto* anexo = qobject_cast<TSimplesNacional*>(ObjetoNegocioFormulario());
    if (anexo == nullptr || anexo->ListaSimplesNacionalFaixa() == nullptr)
        return;
    // The key goes into the object before the read, since LerFilhos is given no key as argument.
    CopiarChaveParaObjeto();
    TListaFilhos* lista = anexo->ListaSimplesNacionalFaixa();
    lista->LerFilhos();
    FM_Faixas->SetObjetoNegocioPai(anexo);
    FM_Faixas->SetListaFilhos(lista);
    FM_Faixas->SetClasseObjetoFilho(&TSimplesNacionalFaixa::staticMetaObject);
    FM_Faixas->SetClasseFormularioFilho(&TF_CadSimplesNacionalFaixa::staticMetaObject);
    FM_Faixas->AtualizarFrame();
}

// The type comes from the dataset field, not from the combo's index. While browsing, the object is
// left alone, as ParametrizarListaObjetosFilhos fills it from the row; the factor fields are
// refitted in either case.
void TF_CadSimplesNacional::LBC_AnexoExit() {
    if (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao)
        if (auto* anexo = qobject_cast<TSimplesNacional*>(ObjetoNegocioFormulario()))
            anexo->cod_tipo_anexo_sn = TipoAnexo();
    AjustarCampos();
}

void TF_CadSimplesNacional::AtualizarDetalhe() {
    TClientDataSet* ds = CDS_Dados();
    if (!ds->Active())
        return;
    auto texto = [ds](const char* c) {
        const TField* f = ds->FindField(QString::fromLatin1(c));
        return f != nullptr ? f->AsString() : QString();
    };
    // A null value gives an empty text rather than a formatted zero. The factors ask for two
    // decimals, the rate for four.
    auto numero = [ds](const char* c, const char* formato) {
        const TField* f = ds->FindField(QString::fromLatin1(c));
        return f != nullptr && !f->IsNull()
                   ? FormatFloat(QString::fromLatin1(formato), f->AsFloat())
                   : QString();
    };
    E_CodigoDetalhe->setText(texto("COD_SIMPLES_NACIONAL"));
    E_AnexoDetalhe->setText(texto("COD_TIPO_ANEXO_SN"));
    const TField* vigencia = ds->FindField(QStringLiteral("DTA_VIGENCIA"));
    E_VigenciaDetalhe->setText(vigencia != nullptr && !vigencia->IsNull()
                                   ? vigencia->AsDate().toString(QStringLiteral("dd/MM/yyyy"))
                                   : QString());
    E_FatorInicialDetalhe->setText(numero("VLR_INI_FATOR", "#0.00"));
    E_FatorFinalDetalhe->setText(numero("VLR_FIM_FATOR", "#0.00"));
    E_TaxaMajoradaDetalhe->setText(numero("ALQ_MAJORADA", "#0.0000"));
}

// Uses the editors of both pages without testing them for null, so it must not run before the
// constructor has created them.
void TF_CadSimplesNacional::AjustarCampos() {
    for (QLineEdit* e : {E_CodigoDetalhe, E_AnexoDetalhe, E_VigenciaDetalhe, E_FatorInicialDetalhe,
                         E_FatorFinalDetalhe, E_TaxaMajoradaDetalhe})
        e->setEnabled(false);
    const bool fatores = TipoAnexo() == QLatin1String("5");
    for (QWidget* w : std::initializer_list<QWidget*>{E_FatorInicial, E_FatorFinal,
                                                      E_FatorInicialDetalhe, E_FatorFinalDetalhe}) {
        w->setVisible(fatores);
        auto* layout = w->parentWidget() != nullptr
                           ? qobject_cast<QFormLayout*>(w->parentWidget()->layout())
                           : nullptr;
        // The detail copies sit in a form layout nested in the page's vertical layout, so the cast
        // above yields null for them. The right layout is then found among the page's children as
        // the one that has a label for the field.
        if (layout == nullptr)
            for (QFormLayout* l : w->parentWidget()->findChildren<QFormLayout*>())
                if (l->labelForField(w) != nullptr)
                    layout = l;
        // Hiding a field of a QFormLayout leaves its label on screen, so the label is switched
        // separately.
        if (QWidget* rotulo = layout != nullptr ? layout->labelForField(w) : nullptr)
            rotulo->setVisible(fatores);
    }
}

void TF_CadSimplesNacional::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // Tested because the base handler may return without having started an include, and the
    // current row must then keep its annex. In a new row the cleared type is not "5", so
    // AjustarCampos hides the factor fields.
    if (FTipoOperacao == toInclusao)
        if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_TIPO_ANEXO_SN")))
            f->Clear();
    AjustarCampos();
}

// AjustarCampos comes after the base handler so that it reads the row and type as that handler
// left them; the delete, save and close handlers keep the same order.
void TF_CadSimplesNacional::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    AjustarCampos();
}

void TF_CadSimplesNacional::BB_ExcluirClick() {
    TF_CadTabelaCodigo::BB_ExcluirClick();
    AjustarCampos();
}

void TF_CadSimplesNacional::BB_GravarClick() {
    TF_CadTabelaCodigo::BB_GravarClick();
    AjustarCampos();
}

void TF_CadSimplesNacional::BB_FecharClick() {
    TF_CadTabelaCodigo::BB_FecharClick();
    AjustarCampos();
}
