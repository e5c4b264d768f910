/*
 * Edits one goods item of a fiscal document, with a read-only view of the header above the item's
 * fields and a tab for each tax subject. The constructor builds the editors bound to one row, then
 * wires the lookups. When shown, the window reads the parent document to decide which tabs and
 * columns are open. Leaving a registered editor passes through the event filter to the action
 * stored for it, which fills product data or completes a base, rate and value. Choosing a PIS
 * situation also drives the COFINS one. Confirming first updates the final consumer flag kept in
 * the document.
 */
#include "U_CadDoctoFiscalItem.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_AjusteTela.h"
#include "U_CEST.h"
#include "U_CFOP.h"
#include "U_CST_COFINS.h"
#include "U_CST_ICMS.h"
#include "U_CST_IPI.h"
#include "U_CST_PIS.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ContaContabil.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalItem.h"
#include "U_DoctoFiscalItemCalculos.h"
#include "U_DoctoFiscalItemJanela.h"
#include "U_EnquadramentoIPI.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_MotivoEscritaFechada.h"
#include "U_Participante.h"
#include "U_Produto.h"
#include "U_Sistema.h"
#include "U_TIPI.h"
#include "U_TiposFiscais.h"
#include "U_UndMedida.h"

using namespace DoctoFiscalItemJanela;
namespace Calculos = DoctoFiscalItemCalculos;

namespace {

// Columns locked in alteration when the bookkeeping is no longer active.
const QString kCamposEscritaAtiva = QStringLiteral(
    "COD_FDOCTO_FISCAL_ITEM;COD_FPRODUTO;DES_COMPLEMENTAR;UND_ITEM;QTD_ITEM;VLR_ITEM;"
    "VLR_DESCONTO;FLG_MOVTO;COD_FCFOP;VLR_FRETE;VLR_SEGURO;VLR_OUTRAS_DESPESAS;COD_FCST_IPI;"
    "FLG_APUR_IPI;COD_FENQUADRAMENTO;VLR_BASE_CALC_IPI;ALQ_IPI;VLR_IPI;VLR_BASE_CALC_ICMS_ST;"
    "ALQ_ICMS_ST;VLR_ICMS_ST;COD_FPLANO_CONTAS;");
// ... when the contributions bookkeeping does not accept writes.
const QString kCamposContribuicoes = QStringLiteral(
    "COD_FCST_PIS;VLR_BASE_CALC_PIS;ALQ_PIS;VLR_PIS;QTD_BASE_CALC_PIS;ALQ_PIS_QTD;"
    "COD_FNAT_REC_PIS;COD_FCST_COFINS;VLR_BASE_CALC_COFINS;ALQ_COFINS;VLR_COFINS;"
    "QTD_BASE_CALC_COFINS;ALQ_COFINS_QTD;COD_FNAT_REC_COFINS;");
// ... when the fiscal bookkeeping does not accept writes.
const QString kCamposFiscal = QStringLiteral(
    "COD_FCST_ICMS;VLR_BASE_CALC_ICMS;ALQ_ICMS;VLR_ICMS;VLR_ICMS_ISENTOS;VLR_ICMS_OUTROS;"
    "ALQ_FCP;ALQ_FCPST;ALQ_FCPSTRET;VLR_BCFCP;VLR_BCFCPST;VLR_BCFCPSTRET;VLR_FCP;VLR_FCPST;"
    "VLR_FCPSTRET;VLR_ICMSDESON;FLG_MOTDESICMS;");

// The page is created as a child of the tab widget, which therefore owns it. Tabs appear in the
// order of these calls, and FormShowItem later finds a page by its widget rather than by a fixed
// index.
QWidget* NovaPagina(QTabWidget* Abas, const QString& Nome, const QString& Titulo) {
    auto* p = new QWidget(Abas);
    p->setObjectName(Nome);
    Abas->addTab(p, Titulo);
    return p;
}

// Adds a titled box to the layout and returns the form inside it, ready for rows. The box itself
// is handed back only when Grupo is given, as for the origin and destination boxes, whose titles
// are changed each time the window is shown.
QFormLayout* NovoGrupo(QWidget* Pai, QLayout* Layout, const QString& Nome, const QString& Titulo,
                       QGroupBox** Grupo = nullptr) {
    auto* g = new QGroupBox(Titulo, Pai);
    g->setObjectName(Nome);
    Layout->addWidget(g);
    if (Grupo != nullptr)
        *Grupo = g;
    return new QFormLayout(g);
}

}  // namespace

// The building order matters twice: blocks put in P_Dados stack from top to bottom, and tabs
// follow the order in which they are added. No document data is read here; whatever depends on the
// parent document waits for FormShowItem or for a lookup to load its list.
TF_CadDoctoFiscalItem::TF_CadDoctoFiscalItem(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadDoctoFiscalItem"));
    setWindowTitle(QStringLiteral("Cadastro de Itens Produto do Documento Fiscal"));
    auto* l = new QVBoxLayout(P_Dados());
    l->setContentsMargins(0, 0, 0, 0);
    L_SomenteLeitura = new QLabel(P_Dados());
    L_SomenteLeitura->setObjectName(QStringLiteral("L_SomenteLeitura"));
    L_SomenteLeitura->setWordWrap(true);
    L_SomenteLeitura->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4c2; color: #5a4500; border: 1px solid #d9b84a; "
                       "padding: 4px; }"));
    // Hidden until FormShowItem has a text for it, so an item that is fully open shows no empty
    // banner.
    L_SomenteLeitura->hide();
    l->addWidget(L_SomenteLeitura);
    MontarCabecalho();
    MontarPrincipal();
    // The stretch follows the two blocks placed directly in P_Dados and keeps them at the top. The
    // methods called after it add pages to PC_Dados, so they are not pushed down by it.
    l->addStretch(1);
    MontarIcmsIpi();
    MontarPisCofins();
    MontarNFe();
    MontarDifalFcp();
    // Must come after the building methods: it uses the lookup members they assign, and it finds
    // the NF-e lookups by the object names MontarNFe gives them.
    LigarLookups();
}

TF_CadDoctoFiscalItem::~TF_CadDoctoFiscalItem() = default;

// Shows the header columns that are copied into each new item row, so the user sees which document
// the item belongs to without being able to change it here.
void TF_CadDoctoFiscalItem::MontarCabecalho() {
    QFormLayout* f = NovoGrupo(P_Dados(), P_Dados()->layout(), QStringLiteral("GB_Cabecalho"),
                               QStringLiteral("Dados do Cabeçalho do Documento Fiscal"));
    E_Estabelecimento = NovoLookup(P_Dados(), DS_Dados(), QStringLiteral("E_Estabelecimento"),
                                   QStringLiteral("COD_FESTABELECIMENTO"));
    f->addRow(QStringLiteral("Estabelecimento"), E_Estabelecimento);
    cb_Participante = NovoLookup(P_Dados(), DS_Dados(), QStringLiteral("cb_Participante"),
                                 QStringLiteral("COD_FPARTICIPANTE"));
    f->addRow(QStringLiteral("Participante"), cb_Participante);
    LBC_Sistema = NovoLookup(P_Dados(), DS_Dados(), QStringLiteral("LBC_Sistema"),
                             QStringLiteral("cod_fsistema"));
    f->addRow(QStringLiteral("Sistema"), LBC_Sistema);
    // The two lists run in parallel: for each position, one holds the text shown and the other the
    // value stored in the column.
    QStringList textos, valores;
    TiposFiscais::MontarComboTipoDoctoFiscal(textos, valores);
    cb_IndDocto = NovoComboFixo(P_Dados(), DS_Dados(), QStringLiteral("cb_IndDocto"),
                                QStringLiteral("FLG_DOCTO_FISCAL"), textos, valores);
    f->addRow(QStringLiteral("Tipo Documento"), cb_IndDocto);
    E_CodDocto = NovoEdit(P_Dados(), DS_Dados(), QStringLiteral("COD_FDOCTO_FISCAL"),
                          QStringLiteral("COD_FDOCTO_FISCAL"));
    f->addRow(QStringLiteral("Cód. Docto."), E_CodDocto);
    // The element type is spelt out because the editors have different classes, from which a plain
    // braced list could not deduce one. They are disabled since their values belong to the
    // document and reach the row through AcertarChaveObjetoFilho.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Estabelecimento, cb_Participante,
                                                      LBC_Sistema, cb_IndDocto, E_CodDocto})
        w->setEnabled(false);
    // Two columns, and the item's own fields below in two more: the page fits a 1366x768
    // screen without scrolling.
    AjusteTela::FormularioEmColunas(f, 2);
}

// Builds the item's own fields in a panel below the header block: number, product, quantity,
// amounts and CFOP. The taxes go to the tabs.
void TF_CadDoctoFiscalItem::MontarPrincipal() {
    auto* painel = new QWidget(P_Dados());
    painel->setObjectName(QStringLiteral("P_Principal"));
    P_Dados()->layout()->addWidget(painel);
    auto* f = new QFormLayout(painel);
    // Creates an editor bound to a column and adds its captioned row in one step. It captures the
    // locals by reference, which holds because it is used only while this method runs; the lookup
    // helper below works the same way.
    const auto edit = [&](const char* nome, const char* campo, const QString& legenda) {
        TDBEditVorstal* e =
            NovoEdit(painel, DS_Dados(), QString::fromLatin1(nome), QString::fromLatin1(campo));
        f->addRow(legenda, e);
        return e;
    };
    const auto lookup = [&](const char* nome, const char* campo, const QString& legenda) {
        TLookupComboVorstal* c =
            NovoLookup(painel, DS_Dados(), QString::fromLatin1(nome), QString::fromLatin1(campo));
        f->addRow(legenda, c);
        return c;
    };
    E_Item = edit("E_Item", "COD_FDOCTO_FISCAL_ITEM", QStringLiteral("Item"));
    E_Produto = lookup("E_Produto", "COD_FPRODUTO",
                       QStringLiteral("Produto (Informe no mínimo quatro dígitos para pesquisa)"));
    // Keep this number in step with the caption above, which tells the user to type at least four
    // digits.
    E_Produto->SetNumMinCaracteres(4);
    E_DescricaoCompl =
        edit("E_DescricaoCompl", "DES_COMPLEMENTAR", QStringLiteral("Descrição Complementar"));
    LC_NCM = lookup("LC_NCM", "cod_fncm", QStringLiteral("NCM"));
    // The NCM is not chosen by hand: E_ProdutoCloseUp copies it from the product's lookup row.
    LC_NCM->setEnabled(false);
    LC_Cest = lookup("LC_Cest", "cod_cest", QStringLiteral("CEST"));
    lcc_Unidade = lookup("lcc_Unidade", "UND_ITEM", QStringLiteral("Unidade"));
    E_Quantidade = edit("E_Quantidade", "QTD_ITEM", QStringLiteral("Quantidade"));
    // Despite its name, this editor holds the item's total and not a unit price. VLR_ITEM is also
    // the column offered as a substitute base for IPI and, less the discount, for PIS and COFINS.
    E_ValorUnitario = edit("E_ValorUnitario", "VLR_ITEM", QStringLiteral("$ Total Item"));
    E_ValorDesconto = edit("E_ValorDesconto", "VLR_DESCONTO", QStringLiteral("$ Desconto"));
    // Freight and insurance share a row.
    edtVLR_FRETE =
        NovoEdit(painel, DS_Dados(), QStringLiteral("edtVLR_FRETE"), QStringLiteral("VLR_FRETE"));
    edtVLR_SEGURO =
        NovoEdit(painel, DS_Dados(), QStringLiteral("edtVLR_SEGURO"), QStringLiteral("VLR_SEGURO"));
    // A form row takes a single field, so both editors go into one horizontal layout. The row's
    // caption covers the freight, and the insurance gets a label and buddy of its own.
    auto* freteSeguro = new QHBoxLayout();
    freteSeguro->addWidget(edtVLR_FRETE);
    auto* legendaSeguro = new QLabel(QStringLiteral("$ Seguro"), painel);
    legendaSeguro->setBuddy(edtVLR_SEGURO);
    freteSeguro->addWidget(legendaSeguro);
    freteSeguro->addWidget(edtVLR_SEGURO);
    f->addRow(QStringLiteral("$ Frete"), freteSeguro);
    edtVLR_OUTRAS_DESPESAS =
        edit("edtVLR_OUTRAS_DESPESAS", "VLR_OUTRAS_DESPESAS", QStringLiteral("$ Outras Despesas"));
    QStringList textos, valores;
    TiposFiscais::MontarComboTipoIndMovtacaoFisicaItem(textos, valores);
    cb_TipoMovto = NovoComboFixo(painel, DS_Dados(), QStringLiteral("cb_TipoMovto"),
                                 QStringLiteral("FLG_MOVTO"), textos, valores);
    f->addRow(QStringLiteral("Move Estoque?"), cb_TipoMovto);
    CB_OperPrest = lookup("CB_OperPrest", "COD_FCFOP", QStringLiteral("CFOP"));
    // Called once the rows are in the form, since it rearranges those already there.
    AjusteTela::FormularioEmColunas(f, 2);
}

// Builds the ICMS and IPI tabs. Each calculated tax needs three parts that must agree: the columns
// given to the editors here, the exit action registered for base and rate, and the column names in
// the matching Calcular method.
void TF_CadDoctoFiscalItem::MontarIcmsIpi() {
    TS_ICMS = NovaPagina(PC_Dados(), QStringLiteral("TS_ICMS"), QStringLiteral("ICMS"));
    auto* li = new QVBoxLayout(TS_ICMS);
    auto* fi = new QFormLayout();
    li->addLayout(fi);
    CB_CSTICMS = NovoLookup(TS_ICMS, DS_Dados(), QStringLiteral("CB_CSTICMS"),
                            QStringLiteral("COD_FCST_ICMS"));
    fi->addRow(QStringLiteral("Código da Situação Tributária"), CB_CSTICMS);
    const auto edit = [this](QWidget* pai, QFormLayout* f, const char* nome, const char* campo,
                             const QString& legenda) {
        TDBEditVorstal* e =
            NovoEdit(pai, DS_Dados(), QString::fromLatin1(nome), QString::fromLatin1(campo));
        f->addRow(legenda, e);
        return e;
    };
    E_BaseCalcIcms =
        edit(TS_ICMS, fi, "E_BaseCalcIcms", "VLR_BASE_CALC_ICMS", QStringLiteral("Base Cálculo"));
    E_AliqIcms = edit(TS_ICMS, fi, "E_AliqIcms", "ALQ_ICMS", QStringLiteral("Alíquota"));
    E_ValorIcms = edit(TS_ICMS, fi, "E_ValorIcms", "VLR_ICMS", QStringLiteral("Valor"));
    E_ValorIcmsOutros =
        edit(TS_ICMS, fi, "E_ValorIcmsOutros", "VLR_ICMS_OUTROS", QStringLiteral("Valor Outras"));
    E_ValorIcmsIsentos = edit(TS_ICMS, fi, "E_ValorIcmsIsentos", "VLR_ICMS_ISENTOS",
                              QStringLiteral("Valor Isentas"));
    QFormLayout* fs =
        NovoGrupo(TS_ICMS, li, QStringLiteral("GB_IcmsSt"), QStringLiteral(" ICMS ST "));
    E_BaseCalcIcmsSt = edit(TS_ICMS, fs, "E_BaseCalcIcmsSt", "VLR_BASE_CALC_ICMS_ST",
                            QStringLiteral("Base Cálculo"));
    E_AliqIcmsSt = edit(TS_ICMS, fs, "E_AliqIcmsSt", "ALQ_ICMS_ST", QStringLiteral("Alíquota"));
    E_ValorIcmsSt = edit(TS_ICMS, fs, "E_ValorIcmsSt", "VLR_ICMS_ST", QStringLiteral("Retido"));
    // Only the base and the rate start the calculation. Leaving the value, the exempt and other
    // amounts or the ICMS ST group computes nothing, so an amount typed there stays until the base
    // or rate is changed.
    AoSairCalcular(E_BaseCalcIcms, &TF_CadDoctoFiscalItem::CalcularAlqValorICMS);
    AoSairCalcular(E_AliqIcms, &TF_CadDoctoFiscalItem::CalcularAlqValorICMS);

    TS_IPI = NovaPagina(PC_Dados(), QStringLiteral("TS_IPI"), QStringLiteral("IPI"));
    auto* fp = new QFormLayout(TS_IPI);
    E_BaseCalcIpi =
        edit(TS_IPI, fp, "E_BaseCalcIpi", "VLR_BASE_CALC_IPI", QStringLiteral("Base Cálculo"));
    E_AliqIpi = edit(TS_IPI, fp, "E_AliqIpi", "ALQ_IPI", QStringLiteral("Alíquota"));
    E_ValorIpi = edit(TS_IPI, fp, "E_ValorIpi", "VLR_IPI", QStringLiteral("Valor"));
    QStringList textos, valores;
    TiposFiscais::MontarComboTipoIndPeriodoApuracaoIPI(textos, valores);
    cb_TipoApurIpi = NovoComboFixo(TS_IPI, DS_Dados(), QStringLiteral("cb_TipoApurIpi"),
                                   QStringLiteral("FLG_APUR_IPI"), textos, valores);
    fp->addRow(QStringLiteral("Apuração"), cb_TipoApurIpi);
    lcc_CodSitTrib = NovoLookup(TS_IPI, DS_Dados(), QStringLiteral("lcc_CodSitTrib"),
                                QStringLiteral("COD_FCST_IPI"));
    fp->addRow(QStringLiteral("Código da Situação Tributária"), lcc_CodSitTrib);
    lcc_CodEnquadramento = NovoLookup(TS_IPI, DS_Dados(), QStringLiteral("lcc_CodEnquadramento"),
                                      QStringLiteral("COD_FENQUADRAMENTO"));
    fp->addRow(QStringLiteral("Enquadramento"), lcc_CodEnquadramento);
    // As for ICMS, base and rate are the triggers, but CalcularAlqValorIPI also names the item's
    // total as a substitute base.
    AoSairCalcular(E_BaseCalcIpi, &TF_CadDoctoFiscalItem::CalcularAlqValorIPI);
    AoSairCalcular(E_AliqIpi, &TF_CadDoctoFiscalItem::CalcularAlqValorIPI);
}

// Builds the PIS and COFINS groups side by side from one template, then the accounting tab.
void TF_CadDoctoFiscalItem::MontarPisCofins() {
    TS_PisCofins =
        NovaPagina(PC_Dados(), QStringLiteral("TS_PisCofins"), QStringLiteral("PIS/COFINS"));
    auto* l = new QHBoxLayout(TS_PisCofins);
    // Builds one group, composing object and column names from the tax name. With pis false, t is
    // "COFINS" and s is "Cofins", so the base editor becomes E_BaseCalcCofins on
    // VLR_BASE_CALC_COFINS. A column added here must therefore exist for both taxes under the same
    // pattern.
    const auto montar = [&](bool pis) {
        const QString t = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
        QFormLayout* f = NovoGrupo(TS_PisCofins, l, QStringLiteral("GB_") + t, t);
        const auto edit = [&](const QString& nome, const QString& campo, const QString& legenda) {
            TDBEditVorstal* e = NovoEdit(TS_PisCofins, DS_Dados(), nome, campo);
            f->addRow(legenda, e);
            return e;
        };
        TLookupComboVorstal* cst = NovoLookup(
            TS_PisCofins, DS_Dados(),
            pis ? QStringLiteral("lcc_CodSitTribPis") : QStringLiteral("lcc_CodSitTribCofins"),
            QStringLiteral("COD_FCST_") + t);
        f->addRow(QStringLiteral("Código da Situação Tributária"), cst);
        const QString s = pis ? QStringLiteral("Pis") : QStringLiteral("Cofins");
        TDBEditVorstal* base =
            edit(QStringLiteral("E_BaseCalc") + s, QStringLiteral("VLR_BASE_CALC_") + t,
                 QStringLiteral("$ BC ") + t + QStringLiteral(" (=)"));
        TDBEditVorstal* aliq = edit(QStringLiteral("E_Aliq") + s, QStringLiteral("ALQ_") + t,
                                    QStringLiteral("% ") + t);
        TDBEditVorstal* valor = edit(QStringLiteral("E_Valor") + s, QStringLiteral("VLR_") + t,
                                     QStringLiteral("$ ") + t + QStringLiteral(" (=)"));
        TDBEditVorstal* qtd =
            edit(QStringLiteral("E_QtdBaseCalc") + s, QStringLiteral("QTD_BASE_CALC_") + t,
                 QStringLiteral("Qtde. BC ") + t);
        TDBEditVorstal* aliqQtd = edit(QStringLiteral("E_Aliq") + s + QStringLiteral("Qtd"),
                                       QStringLiteral("ALQ_") + t + QStringLiteral("_QTD"),
                                       QStringLiteral("Alíq. ") + t + QStringLiteral(" (Qtde.)"));
        // The two object names are written out because they do not follow the pattern: the COFINS
        // one ends in a lower-case "cofins".
        TDBEditVorstal* nat =
            edit(pis ? QStringLiteral("E_Nat_Rec_Pis") : QStringLiteral("E_Nat_Rec_cofins"),
                 QStringLiteral("COD_FNAT_REC_") + t, QStringLiteral("Natureza da Receita"));
        // The widgets just built are stored in the members of their tax, since the rest of the
        // class reaches them through those members and not by name.
        if (pis) {
            lcc_CodSitTribPis = cst;
            E_BaseCalcPis = base;
            E_AliqPis = aliq;
            E_ValorPis = valor;
            E_QtdBaseCalcPis = qtd;
            E_AliqPisQtd = aliqQtd;
            E_Nat_Rec_Pis = nat;
        } else {
            lcc_CodSitTribCofins = cst;
            E_BaseCalcCofins = base;
            E_AliqCofins = aliq;
            E_ValorCofins = valor;
            E_QtdBaseCalcCofins = qtd;
            E_AliqCofinsQtd = aliqQtd;
            E_Nat_Rec_cofins = nat;
        }
    };
    montar(true);
    montar(false);
    // The COFINS situation is not picked directly; SeguirSituacaoPis sets it to the PIS code.
    lcc_CodSitTribCofins->setEnabled(false);
    AoSairCalcular(E_BaseCalcPis, &TF_CadDoctoFiscalItem::CalcularAliqValorPIS);
    AoSairCalcular(E_AliqPis, &TF_CadDoctoFiscalItem::CalcularAliqValorPIS);
    AoSairCalcular(E_BaseCalcCofins, &TF_CadDoctoFiscalItem::CalcularAlqValorCOFINS);
    AoSairCalcular(E_AliqCofins, &TF_CadDoctoFiscalItem::CalcularAlqValorCOFINS);
    // The PIS situation reacts to two events with different work. Closing its list opens or closes
    // the dependent editors and carries the code over to COFINS; leaving it carries the code too
    // and proposes the rates that are still zero.
    AoSair(lcc_CodSitTribPis, [this] { lcc_CodSitTribPisExit(); });
    connect(lcc_CodSitTribPis, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { lcc_CodSitTribPisCloseUp(); }); });
    connect(lcc_CodSitTribCofins, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { lcc_CodSitTribCofinsCloseUp(); }); });

    // Added here, the accounting tab falls between PIS/COFINS and the NF-e taxation.
    TS_Contabil = NovaPagina(PC_Dados(), QStringLiteral("TS_Contabil"), QStringLiteral("Contábil"));
    auto* fc = new QFormLayout(TS_Contabil);
    LC_cod_fplano_contas =
        NovoLookup(TS_Contabil, DS_Dados(), QStringLiteral("LC_cod_fplano_contas"),
                   QStringLiteral("cod_fplano_contas"));
    fc->addRow(QStringLiteral("Plano de Contas"), LC_cod_fplano_contas);
}

// Builds the tab with the NF-e's own taxation from a table of groups and columns. Each editor is
// named after its column, "LC_" for a lookup and "E_" for a plain editor, and kept in no member,
// so other code must find it by that name.
void TF_CadDoctoFiscalItem::MontarNFe() {
    TS_TributacaoNFe = NovaPagina(PC_Dados(), QStringLiteral("TS_TributacaoNFe"),
                                  QStringLiteral("Tributação NFe"));
    auto* l = new QGridLayout(TS_TributacaoNFe);
    struct Grupo {
        const char* titulo;
        QStringList colunas;
    };
    const Grupo grupos[] = {
        {"PIS",
         {"VLR_BASE_CALC_PIS_DIF", "ALQ_PIS_DIF", "VLR_PIS_DIF", "QTD_BASE_CALC_PIS_DIF",
          "ALQ_PIS_QTD_DIF", "COD_FCST_PIS_DIF"}},
        {"COFINS",
         {"VLR_BASE_CALC_COFINS_DIF", "ALQ_COFINS_DIF", "VLR_COFINS_DIF",
          "QTD_BASE_CALC_COFINS_DIF", "ALQ_COFINS_QTD_DIF", "COD_FCST_COFINS_DIF"}},
        {"IPI",
         {"VLR_BASE_CALC_IPI_DIF", "ALQ_IPI_DIF", "VLR_IPI_DIF", "FLG_APUR_IPI_DIF",
          "COD_FCST_IPI_DIF", "COD_FENQUADRAMENTO_DIF"}},
        {"ICMS ST", {"VLR_BASE_CALC_ICMS_ST_DIF", "ALQ_ICMS_ST_DIF", "VLR_ICMS_ST_DIF"}},
        {"ICMS",
         {"VLR_BASE_CALC_ICMS_DIF", "ALQ_ICMS_DIF", "VLR_ICMS_DIF", "VLR_ICMS_OUTROS_DIF",
          "VLR_ICMS_ISENTOS_DIF", "COD_FCST_ICMS_DIF", "COD_FCFOP_DIF"}},
    };
    // Columns listed here get a lookup and the others a plain editor. LigarLookups finds each of
    // these by name to give it its query, so a column added to this list needs its query there,
    // and one removed must lose it there.
    const QStringList comLookup = {
        QStringLiteral("COD_FCST_PIS_DIF"), QStringLiteral("COD_FCST_COFINS_DIF"),
        QStringLiteral("COD_FCST_IPI_DIF"), QStringLiteral("COD_FCST_ICMS_DIF"),
        QStringLiteral("COD_FCFOP_DIF")};
    // Each field captioned in words by what it holds.
    const auto legenda = [](QString c) {
        // The suffix goes first so that the test on the ending below works: ALQ_PIS_QTD_DIF
        // becomes ALQ_PIS_QTD, which ends in "_QTD" and gets the caption for a rate per unit.
        c.remove(QStringLiteral("_DIF"));
        // The first matching prefix wins, so the general "VLR_" must stay last. VLR_BASE_CALC_IPI
        // meets "VLR_BASE_CALC_" first and is captioned as a base, while VLR_IPI falls through to
        // the plain value.
        static const struct {
            const char* Prefixo;
            const char* Legenda;
        } kLegendas[] = {{"VLR_BASE_CALC_", "Base de Cálculo"},
                         {"QTD_BASE_CALC_", "Quantidade Base"},
                         {"VLR_ICMS_OUTROS", "Outras"},
                         {"VLR_ICMS_ISENTOS", "Isentas/Não Trib."},
                         {"COD_FCST_", "CST"},
                         {"COD_FCFOP", "CFOP"},
                         {"FLG_APUR_IPI", "Período de Apuração"},
                         {"COD_FENQUADRAMENTO", "Enquadramento"},
                         {"VLR_", "Valor"}};
        if (c.startsWith(QLatin1String("ALQ_")))
            return c.endsWith(QLatin1String("_QTD")) ? QStringLiteral("Alíquota por Unidade")
                                                     : QStringLiteral("Alíquota (%)");
        for (const auto& l : kLegendas)
            if (c.startsWith(QLatin1String(l.Prefixo)))
                return QString::fromUtf8(l.Legenda);
        // A column that no prefix covers is captioned with its own name, without the suffix.
        return c;
    };
    // Three groups a row, so that the page fits a small screen's width.
    int posicao = 0;
    for (const Grupo& g : grupos) {
        const QString titulo = QString::fromLatin1(g.titulo);
        auto* caixa = new QGroupBox(titulo, TS_TributacaoNFe);
        caixa->setObjectName(QStringLiteral("GB_NFe_") + titulo);
        // Position divided by three gives the row and the remainder gives the column. The fourth
        // group, ICMS ST, has position 3 and starts the second row; ICMS, at position 4, stands
        // beside it.
        l->addWidget(caixa, posicao / 3, posicao % 3, Qt::AlignTop);
        auto* f = new QFormLayout(caixa);
        f->setRowWrapPolicy(QFormLayout::WrapLongRows);
        ++posicao;
        for (const QString& coluna : g.colunas) {
            QWidget* w = nullptr;
            if (comLookup.contains(coluna))
                w = NovoLookup(TS_TributacaoNFe, DS_Dados(), QStringLiteral("LC_") + coluna,
                               coluna);
            else
                w = NovoEdit(TS_TributacaoNFe, DS_Dados(), QStringLiteral("E_") + coluna, coluna);
            // The IPI the supplier charged is keyed here, whatever the entry credits of it
            // (its own IPI code and value): an IPI not credited is this one with none of its
            // own. The other groups show what the NF-e brought.
            w->setEnabled(titulo == QLatin1String("IPI"));
            f->addRow(legenda(coluna), w);
        }
    }
}

// Builds the tabs for the rate differential, the FCP and the relieved ICMS. Some differential
// editors share columns with other tabs: the base and the destination rate are those of the NF-e
// ICMS group, and the first rate is the item's ALQ_ICMS. A change made in one place is thus a
// change to the same field elsewhere.
void TF_CadDoctoFiscalItem::MontarDifalFcp() {
    TS_Difal =
        NovaPagina(PC_Dados(), QStringLiteral("TS_Difal"), QStringLiteral("Diferencial Alíquota"));
    auto* l = new QVBoxLayout(TS_Difal);
    const auto edit = [this](QWidget* pai, QFormLayout* f, const char* nome, const char* campo,
                             const QString& legenda) {
        TDBEditVorstal* e =
            NovoEdit(pai, DS_Dados(), QString::fromLatin1(nome), QString::fromLatin1(campo));
        f->addRow(legenda, e);
        return e;
    };
    QFormLayout* fp = NovoGrupo(TS_Difal, l, QStringLiteral("GB_FundoPobreza"),
                                QStringLiteral(" Fundo de Combate a Pobreza "));
    E_AliqFundoPobreza =
        edit(TS_Difal, fp, "E_AliqFundoPobreza", "ALQ_FUNDO_POBREZA", QStringLiteral("%"));
    E_ValorFundoPobreza =
        edit(TS_Difal, fp, "E_ValorFundoPobreza", "VLR_FUNDO_POBREZA", QStringLiteral("Valor"));
    QFormLayout* fb = NovoGrupo(TS_Difal, l, QStringLiteral("GB_BaseDifal"), QString());
    E_BaseCalcDifal = edit(TS_Difal, fb, "E_BaseCalcDifal", "VLR_BASE_CALC_ICMS_DIF",
                           QStringLiteral("Base Cálculo"));
    // This label and the participant's below are kept in members because FormShowItem completes
    // them with the UF of each side when the window opens.
    L_AliqEstabelecimento = new QLabel(QStringLiteral("Alíq. "), TS_Difal);
    L_AliqEstabelecimento->setObjectName(QStringLiteral("L_AliqEstabelecimento"));
    E_AliqIcmsDifal = NovoEdit(TS_Difal, DS_Dados(), QStringLiteral("E_AliqIcmsDifal"),
                               QStringLiteral("ALQ_ICMS"));
    fb->addRow(L_AliqEstabelecimento, E_AliqIcmsDifal);
    L_AliqParticipante = new QLabel(QStringLiteral("Alíq. "), TS_Difal);
    L_AliqParticipante->setObjectName(QStringLiteral("L_AliqParticipante"));
    E_AliqIcmsDestino = NovoEdit(TS_Difal, DS_Dados(), QStringLiteral("E_AliqIcmsDestino"),
                                 QStringLiteral("ALQ_ICMS_DIF"));
    fb->addRow(L_AliqParticipante, E_AliqIcmsDestino);
    auto* partilha = new QGroupBox(QStringLiteral(" Partilha "), TS_Difal);
    partilha->setObjectName(QStringLiteral("GB_Partilha"));
    l->addWidget(partilha);
    auto* lp = new QHBoxLayout(partilha);
    // The origin and destination boxes are handed back through the last argument so that
    // FormShowItem can put the UF in their titles.
    QFormLayout* fo = NovoGrupo(partilha, lp, QStringLiteral("GB_Origem"),
                                QStringLiteral(" Origem "), &GB_Origem);
    E_AliqRecolhimentoOrigem = edit(partilha, fo, "E_AliqRecolhimentoOrigem",
                                    "ALQ_RECOLHIMENTO_DIFAL", QStringLiteral("%"));
    E_ValorDifalOrigem =
        edit(partilha, fo, "E_ValorDifalOrigem", "VLR_DIFAL", QStringLiteral("Valor"));
    QFormLayout* fd = NovoGrupo(partilha, lp, QStringLiteral("GB_Destino"),
                                QStringLiteral(" Destino "), &GB_Destino);
    E_AliqRecolhimentoDestino = edit(partilha, fd, "E_AliqRecolhimentoDestino",
                                     "ALQ_RECOLHIMENTO_DIFAL_DEST", QStringLiteral("%"));
    E_ValorDifalDestino =
        edit(partilha, fd, "E_ValorDifalDestino", "VLR_DIFAL_DEST", QStringLiteral("Valor"));
    // A change in any of these five editors recomputes the whole share-out, which works on the row
    // and not on a single base, rate and value; hence AoSair with its own change test.
    // Dereferencing Linha() relies on EditorDeixado, which returns before running an action when
    // there is no active dataset.
    for (TDBEditVorstal* e : {E_BaseCalcDifal, E_AliqIcmsDifal, E_AliqIcmsDestino,
                              E_AliqRecolhimentoOrigem, E_AliqRecolhimentoDestino})
        AoSair(e, [this, e] {
            if (TField* c = e->Field(); c != nullptr && Calculos::CampoAlterado(*c))
                Calculos::CalcularPartilhaDifal(*Linha());
        });
    // The poverty fund is recomputed only from its own percentage, again only when that field was
    // changed.
    AoSair(E_AliqFundoPobreza, [this] {
        if (TField* c = E_AliqFundoPobreza->Field(); c != nullptr && Calculos::CampoAlterado(*c))
            Calculos::CalcularFundoPobreza(*Linha());
    });

    TS_FCP = NovaPagina(PC_Dados(), QStringLiteral("TS_FCP"), QStringLiteral("FCP"));
    auto* lf = new QVBoxLayout(TS_FCP);
    QFormLayout* f1 = NovoGrupo(TS_FCP, lf, QStringLiteral("GB_Fcp"), QStringLiteral("FCP "));
    E_BaseFcp = edit(TS_FCP, f1, "E_BaseFcp", "vlr_bcfcp", QStringLiteral("Base Cálculo"));
    E_AliqFcp = edit(TS_FCP, f1, "E_AliqFcp", "alq_fcp", QStringLiteral("Alíquota"));
    E_ValorFcp = edit(TS_FCP, f1, "E_ValorFcp", "vlr_fcp", QStringLiteral("Valor"));
    // This box holds two separate sets, FCP ST and FCP ST withheld, each with its own base, rate
    // and value.
    QFormLayout* f2 = NovoGrupo(TS_FCP, lf, QStringLiteral("GB_FcpSt"), QStringLiteral("FCP ST"));
    E_BaseFcpSt = edit(TS_FCP, f2, "E_BaseFcpSt", "vlr_bcfcpst", QStringLiteral("Base Cálculo ST"));
    E_AliqFcpSt = edit(TS_FCP, f2, "E_AliqFcpSt", "alq_fcpst", QStringLiteral("Alíquota ST"));
    E_ValorFcpSt = edit(TS_FCP, f2, "E_ValorFcpSt", "vlr_fcpst", QStringLiteral("Valor ST"));
    E_BaseFcpStRet =
        edit(TS_FCP, f2, "E_BaseFcpStRet", "vlr_bcfcpstret", QStringLiteral("Base Cálculo ST Ret"));
    E_AliqFcpStRet =
        edit(TS_FCP, f2, "E_AliqFcpStRet", "alq_fcpstret", QStringLiteral("Alíquota ST Ret"));
    E_ValorFcpStRet =
        edit(TS_FCP, f2, "E_ValorFcpStRet", "vlr_fcpstret", QStringLiteral("Valor ST Ret"));
    // Each of the three sets is wired to its own calculation, so changing the base or rate of one
    // leaves the values of the other two alone.
    AoSairCalcular(E_BaseFcp, &TF_CadDoctoFiscalItem::CalcularAlqValorFCP);
    AoSairCalcular(E_AliqFcp, &TF_CadDoctoFiscalItem::CalcularAlqValorFCP);
    AoSairCalcular(E_BaseFcpSt, &TF_CadDoctoFiscalItem::CalcularAlqValorFCPST);
    AoSairCalcular(E_AliqFcpSt, &TF_CadDoctoFiscalItem::CalcularAlqValorFCPST);
    AoSairCalcular(E_BaseFcpStRet, &TF_CadDoctoFiscalItem::CalcularAlqValorFCPSTRET);
    AoSairCalcular(E_AliqFcpStRet, &TF_CadDoctoFiscalItem::CalcularAlqValorFCPSTRET);

    TS_IcmsDesonerado = NovaPagina(PC_Dados(), QStringLiteral("TS_IcmsDesonerado"),
                                   QStringLiteral(" ICMS Desonerado"));
    auto* fdes = new QFormLayout(TS_IcmsDesonerado);
    E_ValorIcmsDeson =
        edit(TS_IcmsDesonerado, fdes, "E_ValorIcmsDeson", "VLR_ICMSDESON", QStringLiteral("Valor"));
    QStringList textos, valores;
    TiposFiscais::MontarComboTipoDesoneracaoICMS(textos, valores);
    cb_tipoDesoneacaoICMS =
        NovoComboFixo(TS_IcmsDesonerado, DS_Dados(), QStringLiteral("cb_tipoDesoneacaoICMS"),
                      QStringLiteral("flg_motdesicms"), textos, valores);
    fdes->addRow(QStringLiteral("Motivo da Desoneração do ICMS"), cb_tipoDesoneacaoICMS);
}

// Gives each lookup the queries that fill its list. A lookup has two callbacks: one for the list
// being searched and one for showing the value already on the row. The callbacks run later, when a
// list is loaded, so they read the document and the row as they are at that moment.
void TF_CadDoctoFiscalItem::LigarLookups() {
    // For lookups whose search and current value use the same query; the others set the two
    // callbacks separately.
    const auto ambos = [](TLookupComboVorstal* c, TOnCarregarListaOpcoes f) {
        c->SetOnCarregarListaOpcoes(f);
        c->SetOnCarregarListaOpcoesEdit(f);
    };
    ambos(E_Estabelecimento, [](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(ContribuinteLogado(), Valor);
    });
    ambos(cb_Participante, [](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, ContribuinteLogado());
    });
    ambos(LBC_Sistema,
          [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    ambos(E_Produto, [](QString& SQL, const QString& Valor) {
        SQL = TProduto::SQLComboProduto(Valor, ContribuinteLogado());
    });
    // The NCM search within the product's genre (two digits).
    const auto genero = [this] {
        // Padding on the left turns genre "1" into "01" and an empty text into "00"; a text of two
        // or more characters is left as it is.
        const QString g = TextoDaLinha(LinhaDoLookup(E_Produto), "COD_FGENERO");
        return g.rightJustified(2, QLatin1Char('0'));
    };
    // The genre helper is copied into both NCM callbacks, because the local one is gone by the
    // time they run. Each load calls it again, so the list follows the product chosen at that
    // time.
    LC_NCM->SetOnCarregarListaOpcoes([genero](QString& SQL, const QString& Valor) {
        SQL = TTIPI::SQLComboNCM(genero(), Valor);
    });
    // For the value already on the row, its COD_FTIPI is passed as well as the genre and the code.
    LC_NCM->SetOnCarregarListaOpcoesEdit([this, genero](QString& SQL, const QString& Valor) {
        SQL = TTIPI::SQLComboNCM(Campo("COD_FTIPI")->AsInteger(), genero(), Valor);
    });
    ambos(LC_Cest, [](QString& SQL, const QString& Valor) { SQL = TCEST::SQLComboCEST(Valor); });
    ambos(lcc_Unidade, [](QString& SQL, const QString& Valor) {
        SQL = TUndMedida::SQLComboUnidade(Valor, ContribuinteLogado());
    });
    // The search is narrowed to the document's kind, while the callback for the current value
    // receives only the code. An empty or non-numeric text becomes 0 in that conversion.
    CB_OperPrest->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TCFOP::SQLComboCfopPorTipoDocto(Documento()->flg_docto_fiscal(), Valor);
    });
    CB_OperPrest->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TCFOP::SQLComboCfop(Valor.toLongLong()); });
    CB_CSTICMS->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TCST_ICMS::SQLCombocst_icms(Valor); });
    CB_CSTICMS->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TCST_ICMS::SQLCombocst_icms_edit(Valor); });
    ambos(lcc_CodSitTrib,
          [](QString& SQL, const QString& Valor) { SQL = TCST_IPI::SQLCombocst_ipi(Valor); });
    ambos(lcc_CodEnquadramento, [](QString& SQL, const QString& Valor) {
        SQL = TEnquadramentoIPI::SQLComboEnqIPI(Valor);
    });
    // The list depends on the document's kind, issuer flag and taxpayer. The document is used
    // without a null test, so these lookups may load only while the parent object is a fiscal
    // document.
    ambos(lcc_CodSitTribPis, [this](QString& SQL, const QString& Valor) {
        const TDoctoFiscal* d = Documento();
        SQL = TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(d->flg_docto_fiscal(), d->flg_emitente,
                                                         Valor, d->cod_fcontribuinte);
    });
    lcc_CodSitTribCofins->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        const TDoctoFiscal* d = Documento();
        SQL = TCST_COFINS::SQLComboCSTcofinsPorTipoDoctoFiscal(
            d->flg_docto_fiscal(), d->flg_emitente, Valor, d->cod_fcontribuinte);
    });
    // The current COFINS code is looked up by the code alone, without the kind and issuer
    // conditions of the search above.
    lcc_CodSitTribCofins->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TCST_COFINS::SQLCombocst_cofins(Valor.toLongLong());
    });
    ambos(LC_cod_fplano_contas, [](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabil(Valor, ContribuinteLogado());
    });
    // Replaces the second callback that the call just above has set, so it has to stay after it:
    // the search goes by the text typed and the current value by its key.
    LC_cod_fplano_contas->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabilChave(Valor, ContribuinteLogado());
    });
    // The NF-e's own codes.
    const auto nfe = [this](const char* coluna) {
        // Finds a lookup by the object name MontarNFe composed for it. The result is used
        // unchecked, so each column asked for below must be in the comLookup list there.
        return findChild<TLookupComboVorstal*>(QStringLiteral("LC_") + QLatin1String(coluna));
    };
    // The NF-e's codes are listed as for kind "3", goods exit, whatever the kind of this document.
    // The tab is hidden when the document itself is of that kind.
    ambos(nfe("COD_FCST_PIS_DIF"), [this](QString& SQL, const QString& Valor) {
        const TDoctoFiscal* d = Documento();
        SQL = TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(QStringLiteral("3"), d->flg_emitente,
                                                         Valor, d->cod_fcontribuinte);
    });
    ambos(nfe("COD_FCST_COFINS_DIF"), [this](QString& SQL, const QString& Valor) {
        const TDoctoFiscal* d = Documento();
        SQL = TCST_COFINS::SQLComboCSTcofinsPorTipoDoctoFiscal(QStringLiteral("3"), d->flg_emitente,
                                                               Valor, d->cod_fcontribuinte);
    });
    ambos(nfe("COD_FCST_IPI_DIF"),
          [](QString& SQL, const QString& Valor) { SQL = TCST_IPI::SQLCombocst_ipi(Valor); });
    ambos(nfe("COD_FCST_ICMS_DIF"),
          [](QString& SQL, const QString& Valor) { SQL = TCST_ICMS::SQLCombocst_icms(Valor); });
    ambos(nfe("COD_FCFOP_DIF"), [](QString& SQL, const QString& Valor) {
        SQL = TCFOP::SQLComboCfopPorTipoDocto(QStringLiteral("3"), Valor);
    });
    // The product's data is copied both when the list closes and when the editor is left, so a
    // product entered without opening the list is covered too. The leaving action has no change
    // test: passing through the field copies the product's data again.
    connect(E_Produto, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { E_ProdutoCloseUp(); }); });
    AoSair(E_Produto, [this] { E_ProdutoCloseUp(); });
}

void TF_CadDoctoFiscalItem::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TDoctoFiscalItem::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Itens do Documento Fiscal");
    FTipoOperacao = toBrowser;
    // No auto-increment column is named because AcertarChaveObjetoFilho numbers the item itself.
    FNomeCampoAutoInc.clear();
    FHelpContext = QStringLiteral("DoctoFiscalItem");
}

// Gives nullptr when the parent object is missing or is not a fiscal document. The form showing
// and the consumer flag test for that; the lookup callbacks do not.
TDoctoFiscal* TF_CadDoctoFiscalItem::Documento() const {
    return qobject_cast<TDoctoFiscal*>(FObjetoNegocioPai);
}

TClientDataSet* TF_CadDoctoFiscalItem::Linha() const {
    return DS_Dados()->DataSet();
}

// Uses the dataset without a null test, so a caller must already know that Linha() is there.
// Columns that may be absent are sought with FindField instead.
TField* TF_CadDoctoFiscalItem::Campo(const char* Nome) const {
    return Linha()->FieldByName(QString::fromLatin1(Nome));
}

// Prepares the row of a new item: the document's key and header values, then the item number. It
// does nothing outside an inclusion, so an altered item keeps its key and number.
void TF_CadDoctoFiscalItem::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                    TClientDataSet* DataSet) {
    const auto* d = qobject_cast<const TDoctoFiscal*>(ObjetoPai);
    if (d == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    // A column the dataset does not have is skipped silently.
    const auto definir = [DataSet](const char* campo, const QVariant& valor) {
        if (TField* f = DataSet->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    // The header lookups are passed along with the row, because they have to show the same
    // establishment, participant, system and kind that the row receives.
    DoctoFiscalItemJanela::CopiarChaveNovoItem(*d, DataSet, E_Estabelecimento, cb_Participante,
                                               LBC_Sistema, cb_IndDocto);
    // The next number is worked out from the dataset of items and goes into both columns, so a new
    // item starts with its original number equal to its current one: if the next is 4, both hold
    // 4.
    const qint64 numero = Calculos::ProximoNumeroItem(*DataSet);
    definir("COD_FDOCTO_FISCAL_ITEM", numero);
    definir("NUM_ITEM_ORIGINAL", numero);
}

void TF_CadDoctoFiscalItem::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    // Runs after the base class has handled the showing, and again each time the window is shown,
    // so tabs, captions and locks follow the document's present state.
    FuncoesVisuais::Protegido([this] { FormShowItem(); });
}

// Fits the window to the parent document: the NF-e tab, the UF captions, the confirm button, the
// read-only banner and, for an alteration, the locked columns. Without a fiscal document as parent
// it leaves the window as built.
void TF_CadDoctoFiscalItem::FormShowItem() {
    TDoctoFiscal* d = Documento();
    if (d == nullptr)
        return;
    // A goods exit has no use for this tab, whose code lists are themselves those of an exit.
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_TributacaoNFe),
                              d->flg_docto_fiscal() != QLatin1String("3"));
    UF_Estabelecimento = d->PegarUFPeloCabecalho(d->cod_fmunicipio_est);
    UF_Participante = d->PegarUFPeloCabecalho(d->cod_fmunicipio_part);
    L_AliqEstabelecimento->setText(QStringLiteral("Alíq. ") + UF_Estabelecimento);
    L_AliqParticipante->setText(QStringLiteral("Alíq. ") + UF_Participante);
    GB_Origem->setTitle(QStringLiteral(" Origem - ") + UF_Estabelecimento + QStringLiteral(" "));
    GB_Destino->setTitle(QStringLiteral(" Destino - ") + UF_Participante + QStringLiteral(" "));
    // One open bookkeeping is enough to confirm. With the fiscal one closed and the contributions
    // one open, the button stays enabled, and in an alteration only the columns of the closed one
    // are locked below.
    BB_Confirmar()->setEnabled(d->flgEscreveFiscal() || d->flgEscreveContrib());
    const QString motivo =
        MotivoEscritaFechada::Texto(MotivoEscritaFechada::DataEscrita(*d), d->flgEscreveFiscal(),
                                    d->flgEscreveContrib(), QStringLiteral("o item"));
    // An empty reason means there is nothing to explain, and the banner disappears.
    L_SomenteLeitura->setText(motivo);
    L_SomenteLeitura->setVisible(!motivo.isEmpty());
    // The locks below concern only an item that already exists; inclusion and browsing stop here.
    if (FTipoOperacao != toAlteracao)
        return;
    // The three lists add up, since the conditions are independent. Each list ends in a semicolon,
    // which keeps the last name of one apart from the first name of the next; a new list must end
    // the same way.
    QString campos;
    if (!d->flgEscritaAtiva())
        campos += kCamposEscritaAtiva;
    if (!d->flgEscreveContrib())
        campos += kCamposContribuicoes;
    if (!d->flgEscreveFiscal())
        campos += kCamposFiscal;
    HabilitarCampos(campos, false, false);
    // Runs after the locks and only with the contributions bookkeeping open, because applying a
    // situation enables some of the PIS and COFINS editors and would reopen columns that had just
    // been locked.
    if (d->flgEscreveContrib())
        lcc_CodSitTribPisCloseUp();
}

// Copies the chosen product's NCM, TIPI entry, activity type, description, ICMS rate and unit into
// the item. It leaves the row alone when the dataset or the product list is not active, when no
// product is set, or when the product's lookup row is not found.
void TF_CadDoctoFiscalItem::E_ProdutoCloseUp() {
    TClientDataSet* ds = Linha();
    TClientDataSet* produto = E_Produto->DataSetLookup();
    if (ds == nullptr || !ds->Active() || produto == nullptr || !produto->Active() ||
        Campo("COD_FPRODUTO")->AsString().isEmpty())
        return;
    // The dataset tested above is replaced by what LinhaDoLookup gives for the current product,
    // and the values below are read from that.
    produto = LinhaDoLookup(E_Produto);
    if (produto == nullptr)
        return;
    const QString tipi = TextoDaLinha(produto, "COD_FTIPI");
    const QString genero = TextoDaLinha(produto, "COD_FGENERO").rightJustified(2, QLatin1Char('0'));
    const QString ncm = TextoDaLinha(produto, "COD_FNCM");
    const QString unidade = TextoDaLinha(produto, "UND_PRODUTO");
    // Reached only once the product is found, so a failed search does not put the row into edit
    // state.
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    // The lookup is given the query for the new code before the column receives it; the unit below
    // follows the same order.
    LC_NCM->SetarValorPadrao(TTIPI::SQLComboNCM(tipi.toLongLong(), genero, ncm));
    Campo("COD_FNCM")->SetAsString(ncm);
    Campo("COD_FTIPI")->SetAsString(tipi);
    Campo("COD_FTIPO_ATIV_ITEM")->SetAsString(TextoDaLinha(produto, "COD_FTIPO_ATIV_ITEM"));
    // The description is filled only where the dataset carries that column; the other columns
    // written here are required.
    if (TField* f = ds->FindField(QStringLiteral("DES_PRODUTO")))
        f->SetAsString(TextoDaLinha(produto, "DES_PRODUTO"));
    // Replaces whatever rate the row had. VLR_ICMS is not recomputed here; that waits until the
    // ICMS base or rate editor is left after a change.
    Campo("ALQ_ICMS")->SetValue(produto->FieldByName(QStringLiteral("ALQ_ICMS"))->Value());
    lcc_Unidade->SetarValorPadrao(
        TUndMedida::SQLComboUnidade(unidade, Documento()->cod_fcontribuinte));
    Campo("UND_ITEM")->SetAsString(unidade);
}

// Opens the editors that suit a PIS or COFINS situation. When FLG_UND_QTD is "S" the tax goes by
// quantity: the quantity base and the rate per unit open while the percentage rate and the value
// close. Otherwise it is the reverse. The revenue nature opens only when FLG_NAT_REC is "S". The
// monetary base is not touched.
void TF_CadDoctoFiscalItem::AplicarSituacao(TClientDataSet* LinhaSituacao, bool Pis) {
    const bool quantidade = TextoDaLinha(LinhaSituacao, "FLG_UND_QTD") == QLatin1String("S");
    TDBEditVorstal* aliq = Pis ? E_AliqPis : E_AliqCofins;
    TDBEditVorstal* valor = Pis ? E_ValorPis : E_ValorCofins;
    aliq->setEnabled(!quantidade);
    valor->setEnabled(!quantidade);
    (Pis ? E_QtdBaseCalcPis : E_QtdBaseCalcCofins)->setEnabled(quantidade);
    (Pis ? E_AliqPisQtd : E_AliqCofinsQtd)->setEnabled(quantidade);
    // The closed rate and value are set to zero so that amounts from an earlier percentage
    // situation do not stay on the row, where the user could no longer edit them. Going back to a
    // percentage situation does not restore them.
    if (quantidade) {
        TClientDataSet* ds = Linha();
        if (ds->State() != dsEdit && ds->State() != dsInsert)
            ds->Edit();
        aliq->Field()->SetAsFloat(0);
        valor->Field()->SetAsFloat(0);
    }
    (Pis ? E_Nat_Rec_Pis : E_Nat_Rec_cofins)
        ->setEnabled(TextoDaLinha(LinhaSituacao, "FLG_NAT_REC") == QLatin1String("S"));
}

// Writes the PIS situation's key unchanged into the COFINS column, which requires the two tables
// to use the same codes. PIS situation "01" gives COFINS situation "01".
void TF_CadDoctoFiscalItem::SeguirSituacaoPis(const QString& Chave) {
    TClientDataSet* ds = Linha();
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    Campo("COD_FCST_COFINS")->SetAsString(Chave);
    const TDoctoFiscal* d = Documento();
    // The COFINS lookup is pointed at the new code with the same document conditions as its search
    // list.
    lcc_CodSitTribCofins->SetarValorPadrao(TCST_COFINS::SQLComboCSTcofinsPorTipoDoctoFiscal(
        d->flg_docto_fiscal(), d->flg_emitente, Chave, d->cod_fcontribuinte));
    // Comes last, once both the column and the lookup's query carry the new code, so the combo
    // shows the new situation and not the previous one.
    lcc_CodSitTribCofins->MostrarCampo();
}

// Applies a chosen PIS situation to both taxes. The order is fixed: the COFINS code must be set
// before the COFINS step, which reads the row its lookup then stands for. If the PIS situation is
// not found, neither tax changes.
void TF_CadDoctoFiscalItem::lcc_CodSitTribPisCloseUp() {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    TClientDataSet* situacao = LinhaDoLookup(lcc_CodSitTribPis);
    if (situacao == nullptr)
        return;
    AplicarSituacao(situacao, true);
    SeguirSituacaoPis(TextoDaLinha(situacao, "CHAVE_COMBO"));
    lcc_CodSitTribCofinsCloseUp();
}

// Reached mostly from the PIS handler, as the COFINS combo is disabled when the window is built.
// It adjusts the COFINS editors only and does not act back on PIS.
void TF_CadDoctoFiscalItem::lcc_CodSitTribCofinsCloseUp() {
    TClientDataSet* situacao = LinhaDoLookup(lcc_CodSitTribCofins);
    if (situacao != nullptr)
        AplicarSituacao(situacao, false);
}

// Proposes the rates of the situation when the user leaves the PIS combo. It does not open or
// close editors, which is the work of the close-up handler.
void TF_CadDoctoFiscalItem::lcc_CodSitTribPisExit() {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    TClientDataSet* situacao = LinhaDoLookup(lcc_CodSitTribPis);
    if (situacao == nullptr)
        return;
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    // Only a zero rate is filled: with a situation rate of 1.65, a row holding 0 receives 1.65 and
    // a row holding 0.65 keeps it. A zero typed on purpose is therefore replaced as well.
    if (Campo("ALQ_PIS")->AsFloat() == 0)
        Campo("ALQ_PIS")->SetValue(situacao->FieldByName(QStringLiteral("ALIQUOTA"))->Value());
    // COFINS is moved to the new code first, so that the rate read below belongs to the new
    // situation.
    SeguirSituacaoPis(TextoDaLinha(situacao, "CHAVE_COMBO"));
    TClientDataSet* cofins = LinhaDoLookup(lcc_CodSitTribCofins);
    if (cofins != nullptr && Campo("ALQ_COFINS")->AsFloat() == 0)
        Campo("ALQ_COFINS")->SetValue(cofins->FieldByName(QStringLiteral("ALIQUOTA"))->Value());
}

// Registers what to do when the editor loses the focus. There is one action for each editor: a
// second registration replaces the first, so work to be added must go into the same action.
void TF_CadDoctoFiscalItem::AoSair(QWidget* Editor, std::function<void()> Acao) {
    saidas_.insert(Editor, std::move(Acao));
    Editor->installEventFilter(this);
}

// Registers a calculation that runs only if the editor's field was changed. Merely tabbing through
// base and rate thus keeps a tax value typed by hand.
void TF_CadDoctoFiscalItem::AoSairCalcular(TDBEditVorstal* Editor,
                                           void (TF_CadDoctoFiscalItem::*Calculo)()) {
    AoSair(Editor, [this, Editor, Calculo] {
        if (TField* c = Editor->Field(); c != nullptr && Calculos::CampoAlterado(*c))
            (this->*Calculo)();
    });
}

// Runs the action stored for an editor that was left. The checks here serve the actions too,
// several of which use the row without testing it.
void TF_CadDoctoFiscalItem::EditorDeixado(QWidget* Editor) {
    const auto i = saidas_.constFind(Editor);
    if (i == saidas_.constEnd())
        return;
    // A text the field could not read is not left: the editor takes the keyboard back.
    if (const auto* e = qobject_cast<const TDBEditVorstal*>(Editor); e && e->TextoPendente())
        return;
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    // The value is the stored function, and the second pair of parentheses calls it.
    i.value()();
}

bool TF_CadDoctoFiscalItem::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Opening a lookup's list takes the focus for a moment: that is no leaving.
    if (Evento->type() == QEvent::FocusOut && saidas_.contains(Objeto) &&
        static_cast<QFocusEvent*>(Evento)->reason() != Qt::PopupFocusReason)
        FuncoesVisuais::Protegido([this, Objeto] { EditorDeixado(static_cast<QWidget*>(Objeto)); });
    // The base class still receives the event and decides whether it goes on, so the editor's own
    // handling of the lost focus is not cut off here.
    return TF_CadastroFilhoPadrao::eventFilter(Objeto, Evento);
}

// Common path of the tax calculations: checks that there is an active row and passes the column
// names to CompletarTributo, which works on the row itself. BaseSeZero is optional, and without it
// an empty name is passed.
void TF_CadDoctoFiscalItem::Calcular(const char* Base, const char* Aliquota, const char* Valor,
                                     const char* BaseSeZero) {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    Calculos::CompletarTributo(*ds, QString::fromLatin1(Base), QString::fromLatin1(Aliquota),
                               QString::fromLatin1(Valor),
                               BaseSeZero != nullptr ? QString::fromLatin1(BaseSeZero) : QString());
}

// Gives no substitute base: for ICMS the base has to be entered.
void TF_CadDoctoFiscalItem::CalcularAlqValorICMS() {
    Calcular("VLR_BASE_CALC_ICMS", "ALQ_ICMS", "VLR_ICMS");
}

// Names the item's full total as the substitute base, without taking off the discount, unlike PIS
// and COFINS.
void TF_CadDoctoFiscalItem::CalcularAlqValorIPI() {
    Calcular("VLR_BASE_CALC_IPI", "ALQ_IPI", "VLR_IPI", "VLR_ITEM");
}

// The last argument is an expression over two columns and not a column name: the item's total less
// its discount. An item of 100.00 with a discount of 10.00 offers 90.00 as the base. COFINS uses
// the same expression, and the two should change together.
void TF_CadDoctoFiscalItem::CalcularAliqValorPIS() {
    Calcular("VLR_BASE_CALC_PIS", "ALQ_PIS", "VLR_PIS", "VLR_ITEM-VLR_DESCONTO");
}

void TF_CadDoctoFiscalItem::CalcularAlqValorCOFINS() {
    Calcular("VLR_BASE_CALC_COFINS", "ALQ_COFINS", "VLR_COFINS", "VLR_ITEM-VLR_DESCONTO");
}

// Like the two FCP methods after it, this names only its own base, rate and value, with no
// substitute taken from the item.
void TF_CadDoctoFiscalItem::CalcularAlqValorFCP() {
    Calcular("VLR_BCFCP", "ALQ_FCP", "VLR_FCP");
}

void TF_CadDoctoFiscalItem::CalcularAlqValorFCPST() {
    Calcular("VLR_BCFCPST", "ALQ_FCPST", "VLR_FCPST");
}

void TF_CadDoctoFiscalItem::CalcularAlqValorFCPSTRET() {
    Calcular("VLR_BCFCPSTRET", "ALQ_FCPSTRET", "VLR_FCPSTRET");
}

// Works out the final consumer flag from the item's participant and CFOP and stores it in the
// parent document, not in the row. The present flag is passed in as well, so the result can depend
// on it. The last item confirmed therefore sets the flag for the whole document.
void TF_CadDoctoFiscalItem::AjustarFlagConsumidorFinal() {
    TDoctoFiscal* d = Documento();
    TClientDataSet* ds = Linha();
    if (d == nullptr || ds == nullptr || !ds->Active())
        return;
    d->flg_consumidor_final =
        Calculos::FlagConsumidorFinal(Campo("COD_FPARTICIPANTE")->AsString(),
                                      Campo("COD_FCFOP")->AsInteger(), d->flg_consumidor_final);
}

// The flag is adjusted before the standard confirmation, while the row is still at hand. If that
// fails, the error is shown and the confirmation does not take place, leaving the item open in the
// window.
void TF_CadDoctoFiscalItem::BB_ConfirmarClick() {
    try {
        AjustarFlagConsumidorFinal();
    } catch (...) {
        // Takes no argument and so depends on the exception being handled at this moment; it has
        // to be called from inside the catch block.
        CadastroPadraoSuporte::MostrarExcecaoAtual();
        return;
    }
    // Stands outside the try block, so an exception raised by the standard confirmation is not
    // handled here but goes on to the caller.
    TF_CadastroFilhoPadrao::BB_ConfirmarClick();
}
