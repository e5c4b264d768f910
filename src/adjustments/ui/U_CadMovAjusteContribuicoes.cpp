/*
 * Edits adjustments of PIS and COFINS contributions or credits, each with detail rows shown in a
 * frame on a second tab. The adjustment type decides which of two nature lookups applies, and a
 * change of its field reaches cb_TipoAjusteChange through DataChange. The four value fields are
 * not typed: when the frame's dataset returns to browse state, CDS_DadosAfterPost adds up the
 * detail rows and writes the totals into the entry being edited. For that reason the handlers end
 * by disabling the four editors again. ParametrizarListaObjetosFilhos connects the frame to the
 * business object and its list of children.
 */
#include "U_CadMovAjusteContribuicoes.h"

#include <QVBoxLayout>

#include "U_CadContribCredAjApurDet.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ContribCredAj.h"
#include "U_ContribCredAjApur.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_NatBcCredito.h"
#include "U_NatContRec.h"
#include "U_PROCESSO_REF.h"
#include "U_SessaoAjustes.h"
#include "U_TiposFiscais.h"

namespace {

// These names serve both to bind the lookups and to build the semicolon-ended lists given to
// HabilitarFramesFilhos, so a renamed field has to be changed only here.
const QString kNaturezaCredito = QStringLiteral("COD_FNAT_BC_CRED");
const QString kNaturezaContribuicao = QStringLiteral("COD_FNAT_CONT_REC");

// A null cell counts as an empty amount. A value that is already Currency is returned as it is,
// without passing through floating point; only other types are converted from double.
Currency MoedaDaCelula(const QVariant& v) {
    if (v.isNull())
        return Currency();
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::FromDouble(v.toDouble());
}

}  // namespace

TF_CadMovAjusteContribuicoes::TF_CadMovAjusteContribuicoes(QWidget* parent)
    : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadMovAjusteContribuicoes"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("num_fcontrib_cred_aj_apur"),
                        QStringLiteral("&Lançamento"));
    E_Codigo->setToolTip(QStringLiteral("Refere-se ao código do sistema"));
    QStringList itens;
    QStringList valores;
    TiposFiscais::MontarComboTipoAjusteContrib(itens, valores);
    cb_TipoAjuste =
        JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("cb_TipoAjuste"),
                                  QStringLiteral("flg_tipo_aj"), itens, valores);
    AdicionarEditor(cb_TipoAjuste, QStringLiteral("Tipo Ajuste"));
    TiposFiscais::MontarComboIndicadorModalidadeAjuste(itens, valores);
    cb_ModalidadeAjuste =
        JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("cb_ModalidadeAjuste"),
                                  QStringLiteral("flg_ind_aj"), itens, valores);
    AdicionarEditor(cb_ModalidadeAjuste, QStringLiteral("Modalidade Ajuste"));
    E_DataAjuste = NovaData(QStringLiteral("E_DataAjuste"), QStringLiteral("dta_aj"),
                            QStringLiteral("Data Referência"));
    LCB_Ajuste = NovoLookup(QStringLiteral("LCB_Ajuste"), QStringLiteral("cod_fcontrib_cred_aj"),
                            QStringLiteral("Código do Ajuste"), 0);
    // Each lookup gets two queries: this one builds the list of options from the text received,
    // and the Edit one finds the option that belongs to a key.
    LCB_Ajuste->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TContribCredAj::SQLComboTipoAjusteContribuicoes(Valor);
    });
    LCB_Ajuste->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TContribCredAj::SQLComboTipoAjusteContribuicoesChave(Valor);
    });
    CB_NatBase = NovoLookup(QStringLiteral("CB_NatBase"), kNaturezaCredito,
                            QStringLiteral("Natureza Base de Cálculo de Crédito"), 0);
    CB_NatBase->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TNatBcCredito::SQLComboNatBcCred(Valor); });
    // The key arrives as text but the query takes an integer. When ChaveInteira refuses the text,
    // the SQL is left empty instead of being built with the zero in n. CB_ContribRecolher follows
    // the same rule.
    CB_NatBase->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        qint64 n = 0;
        SQL = JanelasAjustes::ChaveInteira(Valor, n) ? TNatBcCredito::SQLComboNatBcCred(n)
                                                     : QString();
    });
    CB_ContribRecolher = NovoLookup(QStringLiteral("CB_ContribRecolher"), kNaturezaContribuicao,
                                    QStringLiteral("Contribuição Social Apurada"), 0);
    CB_ContribRecolher->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TNatContRec::SQLComboNatContRec(Valor); });
    CB_ContribRecolher->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        qint64 n = 0;
        SQL =
            JanelasAjustes::ChaveInteira(Valor, n) ? TNatContRec::SQLComboNatContRec(n) : QString();
    });
    E_VLR_BC_AJ_PIS = NovoEdit(QStringLiteral("E_VLR_BC_AJ_PIS"), QStringLiteral("vlr_bc_pis_aj"),
                               QStringLiteral("Valor Base de Calc. Ajuste PIS"));
    E_VLR_AJ_PIS = NovoEdit(QStringLiteral("E_VLR_AJ_PIS"), QStringLiteral("vlr_pis_aj"),
                            QStringLiteral("Valor do Ajuste PIS"));
    E_VLR_BC_AJ_COFINS =
        NovoEdit(QStringLiteral("E_VLR_BC_AJ_COFINS"), QStringLiteral("vlr_bc_cofins_aj"),
                 QStringLiteral("Valor Base de Calc. Ajuste COFINS"));
    E_VLR_AJ_COFINS = NovoEdit(QStringLiteral("E_VLR_AJ_COFINS"), QStringLiteral("vlr_cofins_aj"),
                               QStringLiteral("Valor do Ajuste COFINS"));
    LCB_Processo_Ref =
        NovoLookup(QStringLiteral("LCB_Processo_Ref"), QStringLiteral("IDT_PROCESSO_REF"),
                   QStringLiteral("Processo Referenciado"), 0);
    // The session is read inside the callback, so the taxpayer and licence are those in force when
    // the options are loaded, not those at the time the window was built.
    LCB_Processo_Ref->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRef(Valor, SessaoAjustes::ContribuinteLogado(),
                                                 SessaoAjustes::LicencaLogada());
    });
    LCB_Processo_Ref->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRefChave(Valor, SessaoAjustes::ContribuinteLogado(),
                                                      SessaoAjustes::LicencaLogada());
    });
    M_Complemento = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Complemento"),
                                             QStringLiteral("des_aj"));
    AdicionarEditor(M_Complemento, QStringLiteral("Texto Complementar"));

    TS_Detalhamento = new QWidget(PC_Dados());
    TS_Detalhamento->setObjectName(QStringLiteral("TS_Detalhamento"));
    auto* c = new QVBoxLayout(TS_Detalhamento);
    FRM_DetalheAjuste = new TF_FrameBase(TS_Detalhamento);
    FRM_DetalheAjuste->setObjectName(QStringLiteral("FRM_DetalheAjuste"));
    FRM_DetalheAjuste->L_TituloFilho()->setText(QStringLiteral("Detalhamento de Ajustes"));
    c->addWidget(FRM_DetalheAjuste);
    PC_Dados()->addTab(TS_Detalhamento, QStringLiteral("Detalhamento"));
    // The page made by the base class keeps index 0, as the detail tab is added after it; the
    // title is set here because it now has a neighbour to be told apart from.
    PC_Dados()->setTabText(0, QStringLiteral("Dados Principais"));

    // The comparison ignores case because the combo is bound to "flg_tipo_aj" while other places
    // spell the field in capitals. Notifications without a field do nothing.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this](TField* Campo) {
        if (Campo != nullptr &&
            Campo->FieldName().compare(QLatin1String("FLG_TIPO_AJ"), Qt::CaseInsensitive) == 0)
            cb_TipoAjusteChange();
    });
    // A detail row posted (or its edit given up) leaves the frame's dataset in browse state.
    connect(FRM_DetalheAjuste->DS_Dados(), &TDataSource::StateChange, this, [this] {
        const TClientDataSet* ds = FRM_DetalheAjuste->DS_Dados()->DataSet();
        if (ds != nullptr && ds->State() == dsBrowse)
            CDS_DadosAfterPost();
    });

    FColunasLista = {QStringLiteral("NUM_FCONTRIB_CRED_AJ_APUR"),
                     QStringLiteral("DES_TIPO_AJ"),
                     QStringLiteral("DES_IND_AJ"),
                     QStringLiteral("DTA_AJ"),
                     QStringLiteral("DES_CONTRIB_CRED_AJ"),
                     QStringLiteral("DES_AJ"),
                     QStringLiteral("DES_PROCESSO_REF"),
                     QStringLiteral("VLR_BC_PIS_AJ"),
                     QStringLiteral("VLR_BC_COFINS_AJ"),
                     QStringLiteral("VLR_PIS_AJ"),
                     QStringLiteral("VLR_COFINS_AJ"),
                     QStringLiteral("COD_FNAT_BC_CRED"),
                     QStringLiteral("COD_FNAT_CONT_REC")};
    // The type combo, not E_Codigo, is given to the base class as the code editor: the entry
    // number is the automatic field named in ConfigurarFormulario.
    FEditCodigo = cb_TipoAjuste;
    FEditDescricao = M_Complemento;
}

void TF_CadMovAjusteContribuicoes::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TContribCredAjApur::staticMetaObject,
                     QStringLiteral("Módulo de Lançamento de Ajustes para Apuração de "
                                    "Contribuições ou Créditos"),
                     QStringLiteral("MovAjusteContribuicoes"), QStringLiteral("dta_aj"));
    FNomeCampoAutoInc = QStringLiteral("NUM_FCONTRIB_CRED_AJ_APUR");
}

// Null when the form has no business object or it is of another class, so callers must test the
// result.
TContribCredAjApur* TF_CadMovAjusteContribuicoes::Ajuste() const {
    return qobject_cast<TContribCredAjApur*>(ObjetoNegocioFormulario());
}

bool TF_CadMovAjusteContribuicoes::EmEdicao() const {
    return CDS_Dados()->State() == dsInsert || CDS_Dados()->State() == dsEdit;
}

// The four amounts are results of the detail rows, and a typed value would be overwritten by the
// next sum. It is called after each base handler so that the editors end up disabled whatever the
// base did to them.
void TF_CadMovAjusteContribuicoes::DesabilitarValores() {
    for (QWidget* w :
         {static_cast<QWidget*>(E_VLR_BC_AJ_PIS), static_cast<QWidget*>(E_VLR_AJ_PIS),
          static_cast<QWidget*>(E_VLR_BC_AJ_COFINS), static_cast<QWidget*>(E_VLR_AJ_COFINS)})
        w->setEnabled(false);
}

void TF_CadMovAjusteContribuicoes::showEvent(QShowEvent* event) {
    TF_CadTabelaCodigo::showEvent(event);
    DesabilitarValores();
}

void TF_CadMovAjusteContribuicoes::ParametrizarListaObjetosFilhos() {
    TContribCredAjApur* a = Ajuste();
    if (a == nullptr || a->ListaContribCredAjApurDet() == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    // Outside an insertion the current row goes into the object first, so that LerFilhos works for
    // the entry on screen and not for one loaded earlier. An empty or closed dataset has no row to
    // copy.
    if (FTipoOperacao != toInclusao && ds->Active() && !ds->IsEmpty())
        a->DataSetToAtributo(ds);
    TListaFilhos* lista = a->ListaContribCredAjApurDet();
    // A new entry starts with an empty list; otherwise the rows of the entry seen before would
    // remain in the frame.
    if (FTipoOperacao == toInclusao)
        lista->LimparFilho();
    else
        lista->LerFilhos();
    // The parent, the list and the two classes are all set before AtualizarFrame, which comes last
    // so that it works with the new settings.
    FRM_DetalheAjuste->SetObjetoNegocioPai(a);
    FRM_DetalheAjuste->SetListaFilhos(lista);
    FRM_DetalheAjuste->SetClasseObjetoFilho(&TContribCredAjApurDet::staticMetaObject);
    FRM_DetalheAjuste->SetClasseFormularioFilho(&TF_CadContribCredAjApurDet::staticMetaObject);
    FRM_DetalheAjuste->AtualizarFrame();
}

void TF_CadMovAjusteContribuicoes::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (FTipoOperacao == toInclusao) {
        if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
            f->SetAsString(SessaoAjustes::ContribuinteLogado());
        // No type has been chosen yet, so both natures get the treatment of the one that does not
        // apply: the list is "COD_FNAT_BC_CRED;COD_FNAT_CONT_REC;" with false and true. Choosing a
        // type then brings one of them back through cb_TipoAjusteChange.
        HabilitarFramesFilhos(
            kNaturezaCredito + QLatin1Char(';') + kNaturezaContribuicao + QLatin1Char(';'), false,
            true);
    }
    DesabilitarValores();
}

void TF_CadMovAjusteContribuicoes::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    // Opening a stored entry does not by itself change the type field, so the rule is applied by
    // hand to make the lookups match the type already saved.
    if (FTipoOperacao == toAlteracao)
        cb_TipoAjusteChange();
    DesabilitarValores();
}

void TF_CadMovAjusteContribuicoes::BB_ExcluirClick() {
    TF_CadTabelaCodigo::BB_ExcluirClick();
    DesabilitarValores();
}

void TF_CadMovAjusteContribuicoes::cb_TipoAjusteChange() {
    if (EmEdicao()) {
        const TField* tipo = CDS_Dados()->FindField(QStringLiteral("FLG_TIPO_AJ"));
        // Only "1" selects the credit nature. Any other value, an empty type or a missing field
        // selects the contribution nature. With "1", COD_FNAT_BC_CRED; goes with true and false,
        // and COD_FNAT_CONT_REC; with false and true.
        const bool credito = tipo != nullptr && tipo->AsString() == QLatin1String("1");
        const QString ligada = credito ? kNaturezaCredito : kNaturezaContribuicao;
        const QString desligada = credito ? kNaturezaContribuicao : kNaturezaCredito;
        HabilitarFramesFilhos(ligada + QLatin1Char(';'), true, false);
        HabilitarFramesFilhos(desligada + QLatin1Char(';'), false, true);
    }
    DesabilitarValores();
}

// Recomputes the totals from all rows instead of adding a difference, so inserting, changing or
// deleting a row is handled alike. It leaves without writing unless the entry itself is in insert
// or edit, so a frame that merely loads its rows while browsing alters nothing.
void TF_CadMovAjusteContribuicoes::CDS_DadosAfterPost() {
    const TClientDataSet* linhas = FRM_DetalheAjuste->DS_Dados()->DataSet();
    if (linhas == nullptr || !linhas->Active() || !EmEdicao())
        return;
    // Columns are looked up by name once, before the loop, and are then used by index; -1 marks a
    // field the dataset does not have.
    const auto coluna = [linhas](const char* nome) {
        const TField* f = linhas->FindField(QString::fromLatin1(nome));
        return f != nullptr ? f->Index() : -1;
    };
    const int status = coluna("FLG_STATUS_MANUTENCAO");
    // The order here must match that of totais below, since position i of one is summed into
    // position i of the other.
    const int colunas[] = {coluna("VLR_PIS"), coluna("VLR_COFINS"), coluna("VLR_BC_PIS"),
                           coluna("VLR_BC_COFINS")};
    Currency somas[4];
    // Rows are read by number, without moving the dataset's current row. For example, VLR_PIS of
    // 10.00 and 5.50 plus a row of 4.00 with status "E" gives 15.50. Without a status column,
    // every row counts.
    for (int linha = 0; linha < linhas->LinhasVisao(); ++linha) {
        // A row marked for deletion no longer counts.
        if (status >= 0 && linhas->ValorVisao(linha, status).toString() == QLatin1String("E"))
            continue;
        for (int i = 0; i < 4; ++i)
            somas[i] += MoedaDaCelula(linhas->ValorVisao(linha, colunas[i]));
    }
    const char* totais[] = {"VLR_PIS_AJ", "VLR_COFINS_AJ", "VLR_BC_PIS_AJ", "VLR_BC_COFINS_AJ"};
    // The totals are written even when no row was counted, so removing the last detail replaces
    // the old amounts instead of leaving them in the entry. A total whose field is absent is
    // skipped.
    for (int i = 0; i < 4; ++i)
        if (TField* f = CDS_Dados()->FindField(QString::fromLatin1(totais[i])))
            f->SetAsCurrency(somas[i]);
}
