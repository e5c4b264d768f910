/*
 * Edits fiscal observations together with the rules that apply them, which sit in a frame on a tab
 * of their own. Two decisions keep record and rules consistent. The tab is visible only while
 * taxpayer, code, type and validity are all filled, and it is checked again as these fields
 * change. In turn, code, type and validity are locked when the observation is not new or already
 * has rules, and this is checked after the frame's include and delete buttons.
 */
#include "U_CadObservacaoFiscal.h"

#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_CadObservacaoFiscalRegra.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_ListaFilhos.h"
#include "U_ObservacaoFiscal.h"
#include "U_ObservacaoFiscalRegra.h"
#include "U_SessaoAjustes.h"
#include "U_TiposFiscais.h"

TF_CadObservacaoFiscal::TF_CadObservacaoFiscal(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadObservacaoFiscal"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("cod_observacao_fiscal"),
                        QStringLiteral("&Código"));
    M_Descricao = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Descricao"),
                                           QStringLiteral("des_observacao"));
    AdicionarEditor(M_Descricao, QStringLiteral("&Descrição"));
    M_Legal = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Legal"),
                                       QStringLiteral("des_legal"));
    AdicionarEditor(M_Legal, QStringLiteral("Dispositivo &Legal"));
    DTE_Vigencia = NovaData(QStringLiteral("DTE_Vigencia"),
                            QStringLiteral("dta_vigencia_observacao"), QStringLiteral("&Vigência"));
    CB_OrgaoPublico = JanelasAjustes::NovaCaixa(
        P_Dados(), DS_Dados(), QStringLiteral("CB_OrgaoPublico"),
        QStringLiteral("Aplicar Para Orgão Publico?"), QStringLiteral("flg_aplicar_orgao_publico"));
    // The check box carries its own text, so its row gets an empty caption.
    AdicionarEditor(CB_OrgaoPublico, QString());
    CB_Ativo = JanelasAjustes::NovaCaixa(P_Dados(), DS_Dados(), QStringLiteral("CB_Ativo"),
                                         QStringLiteral("Ativo?"), QStringLiteral("flg_ativo"));
    AdicionarEditor(CB_Ativo, QString());
    DTE_Inativacao = NovaData(QStringLiteral("DTE_Inativacao"), QStringLiteral("dta_inativacao"),
                              QStringLiteral("&Inativação"));
    QStringList itens;
    QStringList valores;
    TiposFiscais::MontarComboTipoObservacaoFiscal(itens, valores);
    CB_Tipo = JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("CB_Tipo"),
                                        QStringLiteral("flg_tipo_observacao"), itens, valores);
    AdicionarEditor(CB_Tipo, QStringLiteral("Tipo de Observação Fiscal "));

    TS_Regras = new QWidget(PC_Dados());
    TS_Regras->setObjectName(QStringLiteral("TS_Regras"));
    auto* c = new QVBoxLayout(TS_Regras);
    FM_Regras = new TF_FrameBase(TS_Regras);
    FM_Regras->setObjectName(QStringLiteral("FM_Regras"));
    FM_Regras->L_TituloFilho()->setText(QStringLiteral("Regras para Aplicação de Ajustes"));
    c->addWidget(FM_Regras);
    PC_Dados()->addTab(TS_Regras, QStringLiteral("Regras para Aplicação de Ajustes"));
    // Stays hidden until AtualizarAbaRegras finds the key complete.
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_Regras), false);
    // After the frame's own action.
    connect(FM_Regras->TB_Incluir(), &QToolButton::clicked, this,
            [this] { AtualizarBloqueioChave(); });
    // Including and deleting are the actions that change the number of rules, on which the lock
    // depends.
    connect(FM_Regras->TB_Excluir(), &QToolButton::clicked, this,
            [this] { AtualizarBloqueioChave(); });
    // The key's fields decide the rules tab.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this](TField* Campo) {
        // A change notice without a field is ignored here; loading the children and starting an
        // include call AtualizarAbaRegras themselves.
        if (Campo == nullptr)
            return;
        // The editors name their columns in lower case, so the name is put in upper case before it
        // is compared.
        const QString n = Campo->FieldName().toUpper();
        if (n == QLatin1String("COD_OBSERVACAO_FISCAL") ||
            n == QLatin1String("DTA_VIGENCIA_OBSERVACAO") ||
            n == QLatin1String("FLG_TIPO_OBSERVACAO"))
            AtualizarAbaRegras();
    });

    FColunasLista = {QStringLiteral("COD_OBSERVACAO_FISCAL"),
                     QStringLiteral("DES_OBSERVACAO"),
                     QStringLiteral("FLG_ATIVO"),
                     QStringLiteral("DTA_VIGENCIA_OBSERVACAO"),
                     QStringLiteral("DTA_INATIVACAO"),
                     QStringLiteral("FLG_APLICAR_ORGAO_PUBLICO"),
                     QStringLiteral("FLG_TIPO_OBSERVACAO")};
    FEditCodigo = E_Codigo;
    FEditDescricao = M_Descricao;
}

void TF_CadObservacaoFiscal::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TObservacaoFiscal::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Observações Fiscais"),
                     QStringLiteral("ObservacaoFiscal"), QStringLiteral("dta_vigencia_observacao"));
}

TObservacaoFiscal* TF_CadObservacaoFiscal::Observacao() const {
    return qobject_cast<TObservacaoFiscal*>(ObjetoNegocioFormulario());
}

// Gives an empty string for an absent field, a closed dataset, a null or mere blanks, which lets
// AtualizarAbaRegras test for a filled column with isEmpty alone.
QString TF_CadObservacaoFiscal::Texto(const char* Campo) const {
    const TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo));
    return f != nullptr && CDS_Dados()->Active() && !f->IsNull() ? f->AsString().trimmed()
                                                                 : QString();
}

void TF_CadObservacaoFiscal::ParametrizarListaObjetosFilhos() {
    TObservacaoFiscal* obs = Observacao();
    if (obs == nullptr || obs->ListaObservacaoFiscalRegra() == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    // The object takes the current row's values first, because the rules read below are those of
    // this observation.
    if (ds->Active() && !ds->IsEmpty())
        obs->DataSetToAtributo(ds);
    TListaFilhos* lista = obs->ListaObservacaoFiscalRegra();
    // A new observation begins without rules; any other operation reads the stored ones.
    if (FTipoOperacao == toInclusao)
        lista->LimparFilho();
    else
        lista->LerFilhos();
    FM_Regras->SetObjetoNegocioPai(obs);
    FM_Regras->SetListaFilhos(lista);
    FM_Regras->SetClasseObjetoFilho(&TObservacaoFiscalRegra::staticMetaObject);
    FM_Regras->SetClasseFormularioFilho(&TF_CadObservacaoFiscalRegra::staticMetaObject);
    FM_Regras->AtualizarFrame();
    // The tab is judged last, once the frame holds the rules of the current observation.
    AtualizarAbaRegras();
}

void TF_CadObservacaoFiscal::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (FTipoOperacao != toInclusao)
        return;
    TClientDataSet* ds = CDS_Dados();
    // Writes a column if the dataset has it and passes over it otherwise.
    const auto definir = [ds](const char* campo, const QVariant& valor) {
        if (TField* f = ds->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    definir("COD_FCONTRIBUINTE", SessaoAjustes::ContribuinteLogado());
    definir("FLG_ATIVO", QStringLiteral("S"));
    definir("FLG_APLICAR_ORGAO_PUBLICO", QStringLiteral("N"));
    // The validity starts at the database server's date, not at the workstation's.
    definir("DTA_VIGENCIA_OBSERVACAO", ConexaoServidor()->PegarDataServidorBD());
    // Runs after the defaults because it reads the taxpayer and the validity set above.
    AtualizarAbaRegras();
}

// Shows the rules tab when every part of the key is usable. A code of "0" counts as not filled,
// and so does a validity of 30/12/1899, the zero of Delphi-style dates. For example, code 12 with
// a type and a validity of 01/01/2024 shows the tab, and clearing the type hides it again.
void TF_CadObservacaoFiscal::AtualizarAbaRegras() {
    const TField* vigencia = CDS_Dados()->FindField(QStringLiteral("DTA_VIGENCIA_OBSERVACAO"));
    const bool comVigencia = vigencia != nullptr && CDS_Dados()->Active() && !vigencia->IsNull() &&
                             vigencia->AsDateTime().date() > QDate(1899, 12, 30);
    const bool mostrar = !Texto("COD_FCONTRIBUINTE").isEmpty() &&
                         !Texto("COD_OBSERVACAO_FISCAL").isEmpty() &&
                         Texto("COD_OBSERVACAO_FISCAL") != QLatin1String("0") &&
                         !Texto("FLG_TIPO_OBSERVACAO").isEmpty() && comVigencia;
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_Regras), mostrar);
}

bool TF_CadObservacaoFiscal::AbaRegrasVisivel() const {
    return PC_Dados()->isTabVisible(PC_Dados()->indexOf(TS_Regras));
}

// Keeps the key fields from changing under rules that belong to them. On include with no rules
// they are open, the first rule locks them, and deleting the last one opens them again. In any
// other operation they are locked whatever the count.
void TF_CadObservacaoFiscal::AtualizarBloqueioChave() {
    TObservacaoFiscal* obs = Observacao();
    TListaFilhos* lista = obs != nullptr ? obs->ListaObservacaoFiscalRegra() : nullptr;
    int regras = 0;
    if (lista != nullptr) {
        // The list is counted anew before its total is read, so that a rule just included or
        // deleted is taken into account.
        lista->ContarItens();
        regras = lista->TotalItens();
    }
    const bool bloquear = FTipoOperacao != toInclusao || regras > 0;
    // The casts give the three editors one common pointer type, which the braced list needs for
    // the loop.
    for (QWidget* w : {static_cast<QWidget*>(E_Codigo), static_cast<QWidget*>(CB_Tipo),
                       static_cast<QWidget*>(DTE_Vigencia)})
        w->setEnabled(!bloquear);
}
