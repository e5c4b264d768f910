// The pages of the staged item editor that show the NF-e as the supplier issued it: its
// taxation ("Tributos NFe", read-only, beside the entry taxation the user books) and its
// product ("Produto": code, description, GTIN, unit, packing and NCM, with the association
// to a product of the register or the registration of a new one).

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_CamposCadastro.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_GerDoctoFiscalItem.h"
#include "U_LookupComboVorstal.h"
#include "U_Produto.h"
#include "U_TIPI.h"
#include "U_UndMedida.h"

namespace {

// One edit of the read-only page: the dataset field it is bound to and the label beside it. Campo
// is read as Latin-1 and so must stay plain ASCII, while Rotulo is decoded as UTF-8 because labels
// such as "Alíquota ICMS" carry accents.
struct TCampoNFe {
    const char* Campo;
    const char* Rotulo;
};

// One titled box of edits. Campos refers to an array it does not own, which lives only as long as
// the local table that initialises it, so a TGrupoNFe must not be copied out and read after that
// table is gone.
struct TGrupoNFe {
    const char* Titulo;
    std::initializer_list<TCampoNFe> Campos;
};

}  // namespace

// Works from a table: a new field needs only another pair below, and the order of the table is the
// order on the screen. PC_Tributos must already exist, since it becomes the parent of the page and
// receives the tab.
void TF_GerDoctoFiscalItem::MontarTributosNFe() {
    const TGrupoNFe grupos[] = {{"CFOP/ICMS",
                                 {{"COD_FCFOP_DIF", "CFOP"},
                                  {"COD_FCST_ICMS_DIF", "CST ICMS"},
                                  {"VLR_BASE_CALC_ICMS_DIF", "Base ICMS"},
                                  {"ALQ_ICMS_DIF", "Alíquota ICMS"},
                                  {"VLR_ICMS_DIF", "Valor ICMS"},
                                  {"VLR_ICMS_OUTROS_DIF", "Valor Outras"},
                                  {"VLR_ICMS_ISENTOS_DIF", "Valor Isentas"}}},
                                {"ICMS ST",
                                 {{"VLR_BASE_CALC_ICMS_ST_DIF", "Base ICMS ST"},
                                  {"ALQ_ICMS_ST_DIF", "Alíquota ICMS ST"},
                                  {"VLR_ICMS_ST_DIF", "Valor ICMS ST"}}},
                                {"IPI",
                                 {{"COD_FCST_IPI_DIF", "CST IPI"},
                                  {"VLR_BASE_CALC_IPI_DIF", "Base IPI"},
                                  {"ALQ_IPI_DIF", "Alíquota IPI"},
                                  {"VLR_IPI_DIF", "Valor IPI"},
                                  {"FLG_APUR_IPI_DIF", "Tipo de Apuração"},
                                  {"COD_FENQUADRAMENTO_DIF", "Código do Enquadramento"}}},
                                {"PIS",
                                 {{"COD_FCST_PIS_DIF", "CST PIS"},
                                  {"VLR_BASE_CALC_PIS_DIF", "Base PIS"},
                                  {"ALQ_PIS_DIF", "Alíquota PIS"},
                                  {"VLR_PIS_DIF", "Valor PIS"},
                                  {"QTD_BASE_CALC_PIS_DIF", "Qtd. Base PIS"},
                                  {"ALQ_PIS_QTD_DIF", "Alíquota PIS (qtd.)"}}},
                                {"COFINS",
                                 {{"COD_FCST_COFINS_DIF", "CST COFINS"},
                                  {"VLR_BASE_CALC_COFINS_DIF", "Base COFINS"},
                                  {"ALQ_COFINS_DIF", "Alíquota COFINS"},
                                  {"VLR_COFINS_DIF", "Valor COFINS"},
                                  {"QTD_BASE_CALC_COFINS_DIF", "Qtd. Base COFINS"},
                                  {"ALQ_COFINS_QTD_DIF", "Alíquota COFINS (qtd.)"}}}};
    TS_TributosNFe = new QWidget(PC_Tributos);
    TS_TributosNFe->setObjectName(QStringLiteral("TS_TributosNFe"));
    auto* l = new QGridLayout(TS_TributosNFe);
    int posicao = 0;
    // Each box is a child of the page, so disabling the page after the loop locks the edits of all
    // the boxes at once.
    for (const TGrupoNFe& g : grupos) {
        auto* grupo = new QGroupBox(QString::fromUtf8(g.Titulo), TS_TributosNFe);
        auto* lg = new QFormLayout(grupo);
        // The edit is named after its field with "E_" in front, so COD_FCFOP_DIF gives
        // E_COD_FCFOP_DIF. No member keeps the pointer.
        for (const TCampoNFe& c : g.Campos)
            CamposCadastro::Edit(lg, DS_Dados(), QStringLiteral("E_") + QLatin1String(c.Campo),
                                 QLatin1String(c.Campo), QString::fromUtf8(c.Rotulo));
        // Two boxes to a row: positions 0 to 4 land on (0,0), (0,1), (1,0), (1,1) and (2,0), which
        // leaves COFINS alone on the third row.
        l->addWidget(grupo, posicao / 2, posicao % 2);
        ++posicao;
    }
    // What the NF-e says is never changed here.
    TS_TributosNFe->setEnabled(false);
    PC_Tributos->addTab(TS_TributosNFe, QStringLiteral("Tributos NFe"));
}

// Rows appear in the order in which they are created here. The enabled state is set at the end,
// once the controls of both modes exist.
void TF_GerDoctoFiscalItem::MontarProduto() {
    TDataSource* ds = DS_Dados();
    auto* produto = new QWidget(PC_Tributos);
    produto->setObjectName(QStringLiteral("TS_Produto"));
    auto* lp = new QFormLayout(produto);
    const auto edit = [lp, ds](const char* Nome, const char* Campo, const char* Rotulo) {
        return CamposCadastro::Edit(lp, ds, QLatin1String(Nome), QLatin1String(Campo),
                                    QString::fromUtf8(Rotulo));
    };
    E_CodProdutoNFe = edit("E_CodProdutoNFe", "cod_icprod", "Código do Produto (NFe)");
    // Stays disabled in both modes, because HabilitarNovoProduto does not touch this edit.
    E_CodProdutoNFe->setEnabled(false);
    E_DescricaoNFe = edit("E_DescricaoNFe", "des_ixprod", "Descrição do Produto (NFe)");
    E_GTINNFe = edit("E_GTINNFe", "cod_icean", "Código de Barras/GTIN (NFe)");
    E_UnidadeNFe = edit("E_UnidadeNFe", "cod_iucom", "Unidade do Produto (NFe)");
    // A second control on cod_iucom: the unit can be typed in the edit above or picked from this
    // list, and both work on the same field. The taxpayer is asked for at each query, not fixed
    // when the page is built.
    LC_UnidadeNFe = LookupItem(lp, ds, QStringLiteral("LC_UnidadeNFe"), QStringLiteral("cod_iucom"),
                               QString(), [](const QString& Valor) {
                                   return TUndMedida::SQLComboUnidade(
                                       Valor, DoctoFiscalFilhoJanela::ContribuinteLogado());
                               });
    E_EmbGTIN = edit("E_EmbGTIN", "qtd_emb_ean", "Emb. GTIN");
    LC_NCM = LookupItem(lp, ds, QStringLiteral("LC_NCM"), QStringLiteral("cod_fncm"),
                        QStringLiteral("NCM"),
                        [](const QString& Valor) { return TTIPI::SQLComboNCM(Valor); });
    // Not bound to the dataset, so moving to another row does not refresh it by itself; its text
    // has to be set by code.
    M_NCM = new QPlainTextEdit(produto);
    M_NCM->setObjectName(QStringLiteral("M_NCM"));
    M_NCM->setReadOnly(true);
    M_NCM->setMaximumHeight(60);
    lp->addRow(QString(), M_NCM);

    RB_Associar = new QRadioButton(
        QStringLiteral("Associar Produto Existente (Informe no mínimo quatro dígitos para "
                       "pesquisa)"),
        produto);
    RB_Associar->setObjectName(QStringLiteral("RB_Associar"));
    // Both radio buttons have the same parent, so Qt makes them exclusive. This initial choice
    // must agree with the HabilitarNovoProduto(false) call at the end.
    RB_Associar->setChecked(true);
    lp->addRow(RB_Associar);
    // The lambda's parameter hides the method of the same name, hence this->Valor. The item type
    // is read from the row at each query, so the list follows a change of COD_FTIPO_ATIV_ITEM.
    E_ProdutoAssociado =
        LookupItem(lp, ds, QStringLiteral("E_ProdutoAssociado"), QStringLiteral("COD_FPRODUTO"),
                   QStringLiteral("Produto"), [this](const QString& Valor) {
                       return TProduto::SQLComboProduto(
                           Valor, this->Valor(QStringLiteral("COD_FTIPO_ATIV_ITEM")),
                           DoctoFiscalFilhoJanela::ContribuinteLogado());
                   });
    RB_NovoProduto = new QRadioButton(QStringLiteral("Novo Produto"), produto);
    RB_NovoProduto->setObjectName(QStringLiteral("RB_NovoProduto"));
    lp->addRow(RB_NovoProduto);
    // Bound to a field of its own, so typing a new code does not overwrite the association held in
    // COD_FPRODUTO.
    E_ProdutoNovo = edit("E_ProdutoNovo", "COD_FPRODUTO_NOVO", "Código do Novo Produto");
    PC_Tributos->addTab(produto, QStringLiteral("Produto"));
    // Has to follow the creation of the controls above: the method dereferences eight member
    // pointers that start as nullptr, and it does not check them.
    HabilitarNovoProduto(false);
    connect(LC_NCM, &TComboValores::CloseUp, this, [this] { LC_NCMCloseUp(); });
}

// Changes only what can be edited. The values already in the row stay when the mode changes,
// including COD_FPRODUTO and COD_FPRODUTO_NOVO.
void TF_GerDoctoFiscalItem::HabilitarNovoProduto(bool Novo) {
    // The list type is spelled out because the pointers are of different classes, from which a
    // plain braced list could not deduce a common type.
    for (QWidget* w :
         std::initializer_list<QWidget*>{E_ProdutoNovo, E_DescricaoNFe, E_GTINNFe, E_UnidadeNFe,
                                         LC_UnidadeNFe, E_EmbGTIN, LC_NCM})
        w->setEnabled(Novo);
    E_ProdutoAssociado->setEnabled(!Novo);
}
