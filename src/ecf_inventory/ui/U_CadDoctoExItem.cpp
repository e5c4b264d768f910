/*
 * Edits one item of an other document: it creates the editors bound to the item row, gives each
 * lookup the query that suits the parent document, and opens or closes fields by document kind and
 * by the state of the period's books. A new row first receives the parent's key, the next item
 * number and the PIS and COFINS rates. From then on, closing a list or leaving an editor runs a
 * handler that writes derived values into the same row. The parent document is read again on each
 * use, so queries and field states follow its current kind, emitter and date.
 */
#include "U_CadDoctoExItem.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "U_CFOP.h"
#include "U_CST_COFINS.h"
#include "U_CST_ICMS.h"
#include "U_CST_PIS.h"
#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ContaContabil.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_DoctoEx.h"
#include "U_DoctoExItem.h"
#include "U_DoctoExJanela.h"
#include "U_DoctoFiscalItemJanela.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_NatBcCredito.h"
#include "U_Produto.h"
#include "U_TIPI.h"
#include "U_TiposFiscais.h"
#include "U_UndMedida.h"
#include "U_contribuicoes.h"

using DoctoFiscalItemJanela::ContribuinteLogado;
using DoctoFiscalItemJanela::LinhaDoLookup;
using DoctoFiscalItemJanela::TextoDaLinha;

namespace {

// The item editors opened whatever the kind (the freight and other-expense values are not item
// columns, so they have no editor).
const QString kCamposItem = QStringLiteral(
    "DES_COMPLEMENTAR;QTD_ITEM;UND_ITEM;FLG_ORIG_CRED;COD_FNATUREZA_OPERACAO;COD_FCFOP;"
    "COD_FCST_ICMS;VLR_BASE_CALC_ICMS;ALQ_ICMS;VLR_ICMS;VLR_BASE_CALC_ICMS_ST;ALQ_ICMS_ST;"
    "VLR_ICMS_ST;COD_FCENTRO_CUSTO;FLG_NAT_FRETE;COD_FPRODUTO;VLR_ITEM;VLR_DESCONTO;"
    "COD_FNAT_BC_CRED;COD_FCST_PIS;VLR_BASE_CALC_PIS;ALQ_PIS;VLR_PIS;VLR_BASE_CALC_COFINS;"
    "ALQ_COFINS;VLR_COFINS;COD_FCCONTABIL;COD_FNAT_REC_PIS;VLR_RED_BC_ICMS;VL_BC_ICMS_UF;"
    "VL_ICMS_UF;COD_FOBS;");

// By document kind, the editors that stay open in a period no longer active: the fields the
// kind does not use.
struct TCamposTipoItem {
    // Each character is one document kind, so "345" gives the same list to three kinds.
    const char* Tipos;
    // Column names, each ended by a semicolon, in the same form as kCamposItem, against which the
    // list is compared.
    const char* Campos;
};
// The rows together cover "0" to "6" with no kind repeated. The search stops at the first row that
// matches, so a kind added to two rows would take only the earlier list.
const TCamposTipoItem kCamposPorTipo[] = {
    {"0",
     "QTD_ITEM;UND_ITEM;VLR_DESCONTO;COD_FNATUREZA_OPERACAO;COD_FCFOP;COD_FCST_ICMS;"
     "VLR_BASE_CALC_ICMS;ALQ_ICMS;VLR_ICMS;VLR_BASE_CALC_ICMS_ST;ALQ_ICMS_ST;VLR_ICMS_ST;"
     "FLG_NAT_FRETE;VLR_RED_BC_ICMS;VL_BC_ICMS_UF;VL_ICMS_UF;COD_FOBS;"},
    {"1",
     "DES_COMPLEMENTAR;FLG_ORIG_CRED;COD_FNATUREZA_OPERACAO;COD_FCENTRO_CUSTO;FLG_NAT_FRETE;"
     "COD_FNAT_REC_PIS;"},
    {"2",
     "DES_COMPLEMENTAR;QTD_ITEM;UND_ITEM;VLR_DESCONTO;FLG_ORIG_CRED;COD_FNATUREZA_OPERACAO;"
     "VLR_BASE_CALC_ICMS_ST;ALQ_ICMS_ST;VLR_ICMS_ST;COD_FCENTRO_CUSTO;FLG_NAT_FRETE;"
     "COD_FNAT_REC_PIS;VLR_RED_BC_ICMS;VL_BC_ICMS_UF;VL_ICMS_UF;COD_FOBS;"},
    {"345",
     "DES_COMPLEMENTAR;QTD_ITEM;UND_ITEM;VLR_DESCONTO;FLG_ORIG_CRED;COD_FNATUREZA_OPERACAO;"
     "VLR_BASE_CALC_ICMS_ST;ALQ_ICMS_ST;VLR_ICMS_ST;COD_FCENTRO_CUSTO;FLG_NAT_FRETE;"
     "COD_FNAT_REC_PIS;"},
    {"6",
     "DES_COMPLEMENTAR;QTD_ITEM;UND_ITEM;VLR_DESCONTO;FLG_ORIG_CRED;COD_FNATUREZA_OPERACAO;"
     "VLR_BASE_CALC_ICMS_ST;ALQ_ICMS_ST;VLR_ICMS_ST;COD_FCENTRO_CUSTO;COD_FNAT_REC_PIS;"
     "VL_BC_ICMS_UF;VL_ICMS_UF;"},
};

// Opened by the contributions book, resp. the fiscal book, of a period no longer active.
const QString kCamposContribuicoes = QStringLiteral(
    "COD_FCST_PIS;VLR_BASE_CALC_PIS;ALQ_PIS;VLR_PIS;COD_FNAT_REC_PIS;COD_FCST_COFINS;"
    "VLR_BASE_CALC_COFINS;ALQ_COFINS;VLR_COFINS;");
// These ICMS columns all appear in kCamposItem too; they are listed apart so that they can be
// reopened after the general closing.
const QString kCamposFiscal =
    QStringLiteral("COD_FCST_ICMS;VLR_BASE_CALC_ICMS;ALQ_ICMS;VLR_ICMS;VLR_RED_BC_ICMS;");

// The kind's list; false for a kind outside "0" to "6".
bool CamposDoTipo(const QString& Tipo, QString& Campos) {
    // The length test must come before the search, because the search looks for a substring: "34"
    // would be found inside "345", and an empty text is contained in every row.
    if (Tipo.size() != 1)
        return false;
    for (const TCamposTipoItem& t : kCamposPorTipo)
        if (QLatin1String(t.Tipos).contains(Tipo)) {
            // Campos is written only on a match, so on false the caller's text is unchanged.
            Campos = QString::fromLatin1(t.Campos);
            return true;
        }
    return false;
}

// The comparison is alphabetical, so the length test is what keeps out a text such as "10", which
// sorts between "0" and "6".
bool TipoValido(const QString& Tipo) {
    return Tipo.size() == 1 && Tipo >= QLatin1String("0") && Tipo <= QLatin1String("6");
}

// The highest item number in the list (the row being inserted aside) plus one.
qint64 ProximoNumeroItemEx(const TClientDataSet& Itens) {
    // Without the number column or an open dataset there is nothing to count from, and numbering
    // starts at 1.
    const TField* numero = Itens.FindField(QStringLiteral("COD_FDOCTO_EX_ITEM"));
    if (numero == nullptr || !Itens.Active())
        return 1;
    // While a row is being inserted its own position is remembered so that a number already placed
    // in it does not raise the result. In other states -1 matches no row.
    const int nova = Itens.State() == dsInsert ? Itens.LinhaAtualVisao() : -1;
    qint64 maior = 0;
    // The scan reads the view by position and does not move the dataset's current row, so the row
    // being inserted stays current.
    for (int linha = 0; linha < Itens.LinhasVisao(); ++linha) {
        if (linha == nova)
            continue;
        const QVariant& v = Itens.ValorVisao(linha, numero->Index());
        // A row with no number yet is passed over.
        if (v.isValid())
            maior = std::max(maior, v.toLongLong());
    }
    // Gaps are not filled: items 1, 2 and 5 give 6. An empty list gives 1.
    return maior + 1;
}

}  // namespace

TF_CadDoctoExItem::TF_CadDoctoExItem(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                     TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadDoctoExItem"));
    PC_Dados()->setTabText(PC_Dados()->indexOf(TS_DadosPrincipais()),
                           QStringLiteral("Dados do Item"));
    // The editors must exist before LigarLookups runs, since it calls methods on the lookup
    // pointers that MontarEditores assigns.
    MontarEditores();
    LigarLookups();
}

TF_CadDoctoExItem::~TF_CadDoctoExItem() = default;

// The order of the calls below is the order of the rows on the form. The three local helpers share
// the same layout and data source, so an editor needs only its object name, column and label.
void TF_CadDoctoExItem::MontarEditores() {
    auto* l = new QFormLayout(P_Dados());
    const auto edit = [&](const char* nome, const char* campo, const QString& rotulo) {
        return CamposCadastro::Edit(l, DS_Dados(), QString::fromLatin1(nome),
                                    QString::fromLatin1(campo), rotulo);
    };
    // The last argument is handed on as the lookup's minimum and is 0 unless given; the product
    // lookup passes 4, in agreement with its label.
    const auto lookup = [&](const char* nome, const char* campo, const QString& rotulo,
                            int minimo = 0) {
        return CamposCadastro::Lookup(l, DS_Dados(), QString::fromLatin1(nome),
                                      QString::fromLatin1(campo), rotulo, minimo);
    };
    // The given function fills two lists, the texts shown and the values stored, and both go to
    // the combo together. The row is added to the layout here, unlike in the other two helpers,
    // which pass the layout on.
    const auto combo = [&](const char* nome, const char* campo, const QString& rotulo,
                           void (*montar)(QStringList&, QStringList&)) {
        QStringList textos, valores;
        montar(textos, valores);
        TDBComboBoxVorstal* c =
            DoctoFiscalItemJanela::NovoComboFixo(P_Dados(), DS_Dados(), QString::fromLatin1(nome),
                                                 QString::fromLatin1(campo), textos, valores);
        l->addRow(rotulo, c);
        return c;
    };
    E_Item = edit("E_Item", "COD_FDOCTO_EX_ITEM", QStringLiteral("Item"));
    // The number is never typed: AcertarChaveObjetoFilho works it out for a new row, and
    // ConfigurarCamposTipoDocumento closes the editor again at each show.
    E_Item->setEnabled(false);
    CB_Produto =
        lookup("CB_Produto", "COD_FPRODUTO",
               QStringLiteral("Produto (Informe no mínimo quatro dígitos para pesquisa)"), 4);
    E_Des_Complementar =
        edit("E_Des_Complementar", "DES_COMPLEMENTAR", QStringLiteral("Descrição Complementar"));
    LC_NCM = lookup("LC_NCM", "cod_fncm",
                    QStringLiteral("&NCM.EX - Nomeclatura Comum do Mercosul (TIPI)"));
    // The NCM comes with the product chosen in CB_ProdutoCloseUp. Its column is not in
    // kCamposItem, so the general opening of the fields does not name it.
    LC_NCM->setEnabled(false);
    CB_Unidade = lookup("CB_Unidade", "UND_ITEM", QStringLiteral("Unidade"));
    E_Qtde = edit("E_Qtde", "QTD_ITEM", QStringLiteral("Quantidade"));
    E_ValorProd = edit("E_ValorProd", "VLR_ITEM", QStringLiteral("$ Item"));
    E_ValorDesc = edit("E_ValorDesc", "VLR_DESCONTO", QStringLiteral("$ Desconto"));
    CB_flgBNatFrete = combo("CB_flgBNatFrete", "FLG_NAT_FRETE", QStringLiteral("Natureza do Frete"),
                            &TiposFiscais::MontarComboTipoIndicaNatFrete);
    CB_NatBase = lookup("CB_NatBase", "COD_FNAT_BC_CRED",
                        QStringLiteral("Indicador de Natureza Base de Cálculo do Crédito"));
    CB_Origem =
        combo("CB_Origem", "FLG_ORIG_CRED", QStringLiteral("Indicador de Origem do Crédito"),
              &TiposFiscais::MontarComboTipoOrigemCredito);
    // No register of natures of operation stands behind it: the code is typed.
    CB_NatOper = edit("CB_NatOper", "COD_FNATUREZA_OPERACAO", QStringLiteral("Natureza Operação"));
    CB_OperPrest =
        lookup("CB_OperPrest", "COD_FCFOP", QStringLiteral("Operação e Prestação (CFOP)"));
    CB_CSTICMS = lookup("CB_CSTICMS", "COD_FCST_ICMS", QStringLiteral("Situação Tributária ICMS"));
    E_BaseICMS = edit("E_BaseICMS", "VLR_BASE_CALC_ICMS", QStringLiteral("$ BC ICMS"));
    E_ICMS = edit("E_ICMS", "ALQ_ICMS", QStringLiteral("% ICMS"));
    E_ValICMS = edit("E_ValICMS", "VLR_ICMS", QStringLiteral("$ ICMS"));
    E_RedBCICMS = edit("E_RedBCICMS", "VLR_RED_BC_ICMS", QStringLiteral("$ Red. BC ICMS"));
    E_BaseICMSST = edit("E_BaseICMSST", "VLR_BASE_CALC_ICMS_ST", QStringLiteral("$ BC ICMS ST"));
    E_ICMSST = edit("E_ICMSST", "ALQ_ICMS_ST", QStringLiteral("% ICMS ST"));
    E_ValICMSST = edit("E_ValICMSST", "VLR_ICMS_ST", QStringLiteral("$ ICMS ST"));
    E_BaseICMSUF = edit("E_BaseICMSUF", "VL_BC_ICMS_UF", QStringLiteral("$ BC ICMS UF"));
    E_ValICMSUF = edit("E_ValICMSUF", "VL_ICMS_UF", QStringLiteral("$ ICMS UF"));
    CB_CSTPIS = lookup("CB_CSTPIS", "COD_FCST_PIS", QStringLiteral("CST PIS"));
    E_BasePIS = edit("E_BasePIS", "VLR_BASE_CALC_PIS", QStringLiteral("$ BC PIS"));
    E_PIS = edit("E_PIS", "ALQ_PIS", QStringLiteral("% PIS"));
    E_ValPIS = edit("E_ValPIS", "VLR_PIS", QStringLiteral("$ PIS"));
    E_Nat_Rec_Pis = edit("E_Nat_Rec_Pis", "COD_FNAT_REC_PIS", QStringLiteral("Nat.Rec."));
    // Follows the PIS situation: no list of its own to drop down.
    CB_CSTCOFINS = lookup("CB_CSTCOFINS", "COD_FCST_COFINS", QStringLiteral("CST COFINS"));
    CB_CSTCOFINS->setEnabled(false);
    E_BaseCOFINS = edit("E_BaseCOFINS", "VLR_BASE_CALC_COFINS", QStringLiteral("$ BC COFINS"));
    E_COFINS = edit("E_COFINS", "ALQ_COFINS", QStringLiteral("% COFINS"));
    E_ValCOFINS = edit("E_ValCOFINS", "VLR_COFINS", QStringLiteral("$ COFINS"));
    E_CentroCusto = edit("E_CentroCusto", "COD_FCENTRO_CUSTO", QStringLiteral("Centro de Custos"));
    E_CodOBS = edit("E_CodOBS", "COD_FOBS", QStringLiteral("Código OBS."));
    LC_COD_FCCONTABIL =
        lookup("LC_COD_FCCONTABIL", "COD_FCCONTABIL", QStringLiteral("Conta Contábil"));

    // Leaving either the base or the value recalculates the contribution. The rate editor is not
    // registered, so leaving it starts no calculation.
    for (TDBEditVorstal* e : {E_BasePIS, E_ValPIS})
        AoSair(e, [this] { CalculaPisPasep(); });
    for (TDBEditVorstal* e : {E_BaseCOFINS, E_ValCOFINS})
        AoSair(e, [this] { CalculaCofins(); });
    // The PIS situation has two handlers, one for leaving the editor and one for closing its list,
    // because a code can also be entered without dropping the list down.
    AoSair(CB_CSTPIS, [this] { CB_CSTPISExit(); });
    connect(CB_Produto, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_ProdutoCloseUp(); }); });
    connect(CB_CSTPIS, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_CSTPISCloseUp(); }); });
    connect(CB_NatBase, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_NatBaseCloseUp(); }); });
}

// Each lookup takes two query builders, one for its list and one for its edit use. The builders
// read the parent and the row when they are called, not when they are attached here, so they may
// be attached before a document is loaded.
void TF_CadDoctoExItem::LigarLookups() {
    // For lookups whose two uses need the same query; the product, NCM and account lookups set
    // each one separately below.
    const auto ambos = [](TLookupComboVorstal* c, const TOnCarregarListaOpcoes& f) {
        c->SetOnCarregarListaOpcoes(f);
        c->SetOnCarregarListaOpcoesEdit(f);
    };
    CB_Produto->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TProduto::SQLComboProduto(Valor, ContribuinteLogado());
    });
    // The edit query also takes the item type code that CB_ProdutoCloseUp stored in the row. When
    // there is no row or no such column, 0 is passed.
    CB_Produto->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        const TField* tipo = Linha() != nullptr
                                 ? Linha()->FindField(QStringLiteral("COD_FTIPO_ATIV_ITEM"))
                                 : nullptr;
        SQL = TProduto::SQLComboProduto(Valor, tipo != nullptr ? tipo->AsInteger() : 0,
                                        ContribuinteLogado());
    });
    // Kind "0" by the operation indicator of record F100; the other kinds by kind and emitter.
    ambos(CB_CSTPIS, [this](QString& SQL, const QString& Valor) {
        // Kind "1", like an empty or unknown kind, falls to the last branch, whose query depends
        // only on the value. The length test keeps longer texts out of the alphabetical range "2"
        // to "6".
        const QString tipo = TipoDocumento();
        TClasseNegocio* d = ObjetoNegocioPai();
        if (tipo == QLatin1String("0"))
            SQL = TCST_PIS::SQLComboCSTPISF100(
                DoctoExJanela::Texto(d, QStringLiteral("flg_ind_oper")), Valor);
        else if (tipo.size() == 1 && tipo >= QLatin1String("2") && tipo <= QLatin1String("6"))
            SQL = TCST_PIS::SQLComboCSTPisPorTipoDoctoEx(
                tipo, DoctoExJanela::Texto(d, QStringLiteral("flg_emitente")), Valor);
        else
            SQL = TCST_PIS::SQLCombocst_pis(Valor);
    });
    // The branches mirror those of the PIS situation and should change together with them, because
    // CB_CSTPISCloseUp copies the PIS code into the COFINS column.
    ambos(CB_CSTCOFINS, [this](QString& SQL, const QString& Valor) {
        const QString tipo = TipoDocumento();
        TClasseNegocio* d = ObjetoNegocioPai();
        if (tipo == QLatin1String("0"))
            SQL = TCST_COFINS::SQLComboCSTCOFINSF100(
                DoctoExJanela::Texto(d, QStringLiteral("flg_ind_oper")), Valor);
        else if (tipo.size() == 1 && tipo >= QLatin1String("2") && tipo <= QLatin1String("6"))
            SQL = TCST_COFINS::SQLComboCSTCofinsPorTipoDoctoEx(
                tipo, DoctoExJanela::Texto(d, QStringLiteral("flg_emitente")), Valor);
        else
            SQL = TCST_COFINS::SQLCombocst_cofins(Valor);
    });
    ambos(CB_CSTICMS,
          [](QString& SQL, const QString& Valor) { SQL = TCST_ICMS::SQLCombocst_icms(Valor); });
    ambos(CB_OperPrest,
          [](QString& SQL, const QString& Valor) { SQL = TCFOP::SQLComboCfop(Valor); });
    // The natures of credit base offered depend on the document kind alone.
    ambos(CB_NatBase, [this](QString& SQL, const QString& Valor) {
        SQL = TNatBcCredito::SQLComboNatBcCredPorTipoDoctoEx(TipoDocumento(), Valor);
    });
    ambos(CB_Unidade, [](QString& SQL, const QString& Valor) {
        SQL = TUndMedida::SQLComboUnidade(Valor, ContribuinteLogado());
    });
    // Only consumer notes carry an NCM; other kinds get an empty list.
    LC_NCM->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        // Cleared before the test, so a query left in the caller's variable cannot survive for a
        // kind that has no NCM.
        SQL = QString();
        if (Linha() != nullptr && Linha()->FindField(QStringLiteral("FLG_DOCTO_EX")) != nullptr &&
            Linha()->FieldByName(QStringLiteral("FLG_DOCTO_EX"))->AsString() == QLatin1String("1"))
            SQL = TTIPI::SQLComboNCM(GeneroNCM(), Valor);
    });
    LC_NCM->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        // The text is already empty when the early return below is taken, which gives the same
        // empty list as the builder above.
        SQL = QString();
        TClientDataSet* ds = Linha();
        if (ds == nullptr || ds->FindField(QStringLiteral("FLG_DOCTO_EX")) == nullptr ||
            ds->FieldByName(QStringLiteral("FLG_DOCTO_EX"))->AsString() != QLatin1String("1"))
            return;
        // The stored TIPI code is added to the query to tell the row's entry apart; it goes as 0
        // when the dataset lacks the column.
        const TField* tipi = ds->FindField(QStringLiteral("COD_FTIPI"));
        SQL = TTIPI::SQLComboNCM(tipi != nullptr ? tipi->AsInteger() : 0, GeneroNCM(), Valor);
    });
    // Both account queries are bound to the logged taxpayer and to the fiscal year found from the
    // document's date, so a change of that date can change the accounts offered.
    LC_COD_FCCONTABIL->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabil(Valor, ContribuinteLogado(),
                                                    ExercicioDocumento());
    });
    LC_COD_FCCONTABIL->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabilChave(Valor, ContribuinteLogado(),
                                                         ExercicioDocumento());
    });
}

void TF_CadDoctoExItem::ConfigurarFormulario() {
    FClasseObjeto = &TDoctoExItem::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Itens de Demais Documentos");
    // This is only the starting state. AcertarChaveObjetoFilho acts only under toInclusao, and
    // ConfigurarCamposTipoDocumento applies the period's state only under toAlteracao, so the
    // operation must be set before either runs.
    FTipoOperacao = toBrowser;
    // No automatic numbering column is named, because the item number comes from
    // ProximoNumeroItemEx.
    FNomeCampoAutoInc.clear();
    FHelpContext = QStringLiteral("DoctoExItem");
}

TClientDataSet* TF_CadDoctoExItem::Linha() const {
    return DS_Dados()->DataSet();
}

// Read from the parent at each call and not kept, so a kind changed in the document is seen by the
// next query or show.
QString TF_CadDoctoExItem::TipoDocumento() const {
    return DoctoExJanela::Texto(ObjetoNegocioPai(), QStringLiteral("flg_docto_ex"));
}

// Gives the two-digit group that narrows the NCM query. The row's own NCM comes first: "84713012"
// gives "84". Otherwise the chosen product's genus is padded on the left, so "7" becomes "07".
QString TF_CadDoctoExItem::GeneroNCM() const {
    const TClientDataSet* ds = Linha();
    const TField* ncm = ds != nullptr ? ds->FindField(QStringLiteral("COD_FNCM")) : nullptr;
    if (ncm != nullptr && !ncm->AsString().isEmpty())
        return ncm->AsString().left(2);
    // The product's genus is consulted only while the product editor is open; when it is closed
    // and the row has no NCM, the result is empty.
    if (CB_Produto->isEnabled())
        return TextoDaLinha(LinhaDoLookup(CB_Produto), "COD_FGENERO")
            .rightJustified(2, QLatin1Char('0'));
    return QString();
}

// A document without a valid date gives year 0 and no query is made. Otherwise the date travels as
// day/month/year text, 5 March 2024 as "05/03/2024", so the format here must match what
// RetornaExercicio expects.
qint64 TF_CadDoctoExItem::ExercicioDocumento() const {
    const QDate data = DoctoExJanela::Data(ObjetoNegocioPai(), QStringLiteral("dta_docto_ex"));
    if (!data.isValid())
        return 0;
    return TDoctoExItem::RetornaExercicio(
               DoctoExJanela::Texto(ObjetoNegocioPai(), QStringLiteral("cod_fcontribuinte")),
               data.toString(QStringLiteral("dd/MM/yyyy")), FConexaoServidor)
        .toLongLong();
}

// Codigo joins the tax and the side, as in "PIS_E" or "COFINS_S", and picks the column to read
// from a single query that holds all four rates. A result of 0 can mean either a zero rate or that
// no rate was found.
double TF_CadDoctoExItem::RetornarAliquotaPISCOFINS(const QString& Contribuinte,
                                                    TConexaoServidor* Conexao,
                                                    const QString& Codigo, const QDate& Data) {
    static const QList<std::pair<QString, QString>> kColunas = {
        {QStringLiteral("PIS_E"), QStringLiteral("ALQ_PIS_ENTRADA")},
        {QStringLiteral("PIS_S"), QStringLiteral("ALQ_PIS_SAIDA")},
        {QStringLiteral("COFINS_E"), QStringLiteral("ALQ_COFINS_ENTRADA")},
        {QStringLiteral("COFINS_S"), QStringLiteral("ALQ_COFINS_SAIDA")}};
    const auto i = std::find_if(kColunas.cbegin(), kColunas.cend(),
                                [&Codigo](const auto& c) { return c.first == Codigo; });
    // An unknown code or a missing connection ends here, before the server is asked.
    if (i == kColunas.cend() || Conexao == nullptr)
        return 0;
    TClientDataSet ds;
    Conexao->AbrirSQL(TContribuicoes::SQLRetornarAliquotaPISCOFINS(Conexao, Contribuinte, Data),
                      ds);
    // No rates for the taxpayer at that date also gives 0 rather than an error.
    if (!ds.Active() || ds.IsEmpty())
        return 0;
    // Only the first row counts, even if the query brings more.
    ds.First();
    return ds.FieldByName(i->second)->AsFloat();
}

// Prepares a row being included and leaves all others untouched. The parent's key is copied first,
// then the number and the rates are set, which the user may still change where the editors are
// open.
void TF_CadDoctoExItem::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                TClientDataSet* DataSet) {
    if (ObjetoPai == nullptr || DataSet == nullptr || !DataSet->Active() ||
        FTipoOperacao != toInclusao)
        return;
    using DoctoExJanela::Definir;
    const auto copiar = [&](const char* campo) {
        const QString nome = QString::fromLatin1(campo);
        Definir(DataSet, nome, ObjetoPai->RetornaValorAtributo(nome));
    };
    for (const char* campo : {"COD_FCONTRIBUINTE", "COD_FESTABELECIMENTO", "COD_FPARTICIPANTE",
                              "COD_FSISTEMA", "FLG_DOCTO_EX", "COD_FDOCTO_EX"})
        copiar(campo);
    // The row is expected to be in insertion at this point, so that ProximoNumeroItemEx leaves it
    // aside when looking for the highest number.
    Definir(DataSet, QStringLiteral("COD_FDOCTO_EX_ITEM"), ProximoNumeroItemEx(*DataSet));
    copiar("CHV_ESCRITA");
    const QString tipo = DoctoExJanela::Texto(ObjetoPai, QStringLiteral("flg_docto_ex"));
    // With no recognised kind the row keeps its key and number but receives no rates, since the
    // side of the operation cannot be told.
    if (!TipoValido(tipo))
        return;
    // Own-issue consumer notes are sales; every other document buys.
    const bool venda =
        tipo == QLatin1String("1") &&
        DoctoExJanela::Texto(ObjetoPai, QStringLiteral("flg_emitente")) == QLatin1String("0");
    // The suffix completes the code for RetornarAliquotaPISCOFINS. Kind "1" with emitter "0" gives
    // "PIS_S" and reads ALQ_PIS_SAIDA; kind "3" gives "PIS_E" and reads ALQ_PIS_ENTRADA, whoever
    // the emitter is.
    const QString lado = venda ? QStringLiteral("_S") : QStringLiteral("_E");
    const QString contribuinte = ContribuinteLogado();
    const QDate data = DoctoExJanela::Data(ObjetoPai, QStringLiteral("dta_docto_ex"));
    Definir(DataSet, QStringLiteral("ALQ_PIS"),
            RetornarAliquotaPISCOFINS(contribuinte, FConexaoServidor, QStringLiteral("PIS") + lado,
                                      data));
    Definir(DataSet, QStringLiteral("ALQ_COFINS"),
            RetornarAliquotaPISCOFINS(contribuinte, FConexaoServidor,
                                      QStringLiteral("COFINS") + lado, data));
}

// The base class handles the event first, so the field states set by FormShowItem are applied
// last.
void TF_CadDoctoExItem::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    FuncoesVisuais::Protegido([this] { FormShowItem(); });
}

// Runs at every show, not only the first, because the parent's kind and the state of its period
// may differ from the last time the form was seen.
void TF_CadDoctoExItem::FormShowItem() {
    CB_Origem->MostrarCampo();
    CB_flgBNatFrete->MostrarCampo();
    ConfigurarCamposTipoDocumento(TipoDocumento());
}

// Works in layers, each overriding the one before: open everything, close what is fixed, close
// what an inactive period forbids, then reopen what a writable book allows. Changing the order
// would change which fields end up open.
void TF_CadDoctoExItem::ConfigurarCamposTipoDocumento(const QString& Tipo) {
    auto* d = qobject_cast<TClasseNegocioEscrita*>(ObjetoNegocioPai());
    // A parent that is not a TClasseNegocioEscrita has no book state to consult, so the editors
    // stay as they are.
    if (d == nullptr)
        return;
    // One writable book is enough to confirm the item, even if the other is closed.
    BB_Confirmar()->setEnabled(d->flgEscreveContrib() || d->flgEscreveFiscal());
    // The period's state restricts only an alteration; any other operation counts as editable
    // here.
    const bool editando = FTipoOperacao == toAlteracao ? d->flgEscritaAtiva() : true;
    HabilitarCampos(kCamposItem, true, false);
    // The number is not part of kCamposItem, so it needs its own call to be closed.
    HabilitarCampos(QStringLiteral("COD_FDOCTO_EX_ITEM;"), false, false);
    // Stays closed in an inactive period too: COD_FCFOP is in the list for kind "0", but the next
    // step only closes fields outside that list and opens none.
    if (Tipo == QLatin1String("0"))
        CB_OperPrest->setEnabled(false);
    QString doTipo;
    // Closes the item fields that the kind's list does not name. In an alteration of kind "1",
    // VLR_ITEM is closed while DES_COMPLEMENTAR stays open. An unknown kind has no list, and
    // nothing is closed.
    if (!editando && CamposDoTipo(Tipo, doTipo))
        HabilitarCampos(
            FuncoesBasicas::SubListaAVersusListaB(kCamposItem, doTipo, QStringLiteral(";")), false,
            false);
    // Must follow the closing above, which would otherwise undo it. For kind "1" with only the
    // contributions book writable, the PIS and COFINS fields open again while the ICMS fields stay
    // closed.
    if (!d->flgEscritaAtiva()) {
        if (d->flgEscreveContrib())
            HabilitarCampos(kCamposContribuicoes, true, false);
        if (d->flgEscreveFiscal())
            HabilitarCampos(kCamposFiscal, true, false);
    }
}

// Shared by PIS and COFINS, which differ only in the three columns passed. It takes the amounts
// from the row, has CalculaPercentualValor work on local copies, and writes all three back.
void TF_CadDoctoExItem::Calcular(const char* Base, const char* Aliquota, const char* Valor) {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    const auto campo = [ds](const char* nome) {
        return ds->FieldByName(QString::fromLatin1(nome));
    };
    // A zero base is taken as not filled in and is replaced by the item value less the discount:
    // 1000.00 with a discount of 100.00 starts from 900.00. A base typed as zero is treated the
    // same way.
    Currency base = campo(Base)->AsCurrency();
    if (base == Currency())
        base = campo("VLR_ITEM")->AsCurrency() - campo("VLR_DESCONTO")->AsCurrency();
    double principal = base.ToDouble();
    double percentual = campo(Aliquota)->AsFloat();
    double valor = campo(Valor)->AsFloat();
    FuncoesBasicas::CalculaPercentualValor(principal, percentual, valor);
    // The row must be in edition before its fields are set; one already being edited or included
    // keeps its present state.
    if (!DoctoExJanela::Editando(ds))
        ds->Edit();
    // Base and value are rounded to two decimals as they are money, while the rate is stored
    // without rounding.
    campo(Base)->SetAsCurrency(Currency::FromDouble(FuncoesBasicas::Arredondar(principal, 2)));
    campo(Aliquota)->SetAsFloat(percentual);
    campo(Valor)->SetAsCurrency(Currency::FromDouble(FuncoesBasicas::Arredondar(valor, 2)));
}

// The rate is the one in the row, placed there by AcertarChaveObjetoFilho on inclusion unless it
// has been changed since.
void TF_CadDoctoExItem::CalculaPisPasep() {
    Calcular("VLR_BASE_CALC_PIS", "ALQ_PIS", "VLR_PIS");
}

void TF_CadDoctoExItem::CalculaCofins() {
    Calcular("VLR_BASE_CALC_COFINS", "ALQ_COFINS", "VLR_COFINS");
}

// Carries the chosen product's data into the item: the NCM for consumer notes, then type,
// description, ICMS rate and unit. Values already in those columns are replaced, so choosing
// another product discards what was typed there.
void TF_CadDoctoExItem::CB_ProdutoCloseUp() {
    TClientDataSet* ds = Linha();
    TClientDataSet* lookup = CB_Produto->DataSetLookup();
    if (ds == nullptr || !ds->Active() || lookup == nullptr || !lookup->Active() ||
        lookup->IsEmpty())
        return;
    // The list may be open and filled and still have no row for the chosen value; then the item is
    // left as it was.
    TClientDataSet* produto = LinhaDoLookup(CB_Produto);
    if (produto == nullptr)
        return;
    using DoctoExJanela::Definir;
    const QString unidade = TextoDaLinha(produto, "UND_PRODUTO");
    const TField* tipo = ds->FindField(QStringLiteral("FLG_DOCTO_EX"));
    // Only kind "1" receives the NCM and TIPI codes, the same condition under which the NCM lookup
    // builds a query.
    if (tipo != nullptr && tipo->AsString() == QLatin1String("1")) {
        const QString tipi = TextoDaLinha(produto, "COD_FTIPI");
        const QString ncm = TextoDaLinha(produto, "COD_FNCM");
        LC_NCM->SetarValorPadrao(TTIPI::SQLComboNCM(
            tipi.toLongLong(),
            TextoDaLinha(produto, "COD_FGENERO").rightJustified(2, QLatin1Char('0')), ncm));
        Definir(ds, QStringLiteral("COD_FNCM"), ncm);
        // A product without a TIPI code leaves the column null, whereas the query above receives
        // 0, the result of converting an empty text.
        Definir(ds, QStringLiteral("COD_FTIPI"),
                tipi.isEmpty() ? QVariant() : QVariant(tipi.toLongLong()));
    }
    // Kept in the row because the product lookup's edit query asks for it later.
    Definir(ds, QStringLiteral("COD_FTIPO_ATIV_ITEM"),
            produto->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->Value());
    Definir(ds, QStringLiteral("DES_PRODUTO"), TextoDaLinha(produto, "DES_PRODUTO"));
    // The rate is copied only when the product query brings that column; otherwise the item's
    // present rate stays.
    if (const TField* alq = produto->FindField(QStringLiteral("ALQ_ICMS")))
        Definir(ds, QStringLiteral("ALQ_ICMS"), alq->Value());
    // The unit lookup is loaded by the document's own taxpayer, read from the parent, and the code
    // is then written to the row.
    CB_Unidade->SetarValorPadrao(TUndMedida::SQLComboUnidadeChave(
        unidade, DoctoExJanela::Texto(ObjetoNegocioPai(), QStringLiteral("cod_fcontribuinte"))));
    Definir(ds, QStringLiteral("UND_ITEM"), unidade);
}

// Keeps the COFINS situation equal to the PIS one: choosing "50" for PIS writes "50" for COFINS
// and loads the COFINS lookup for that code.
void TF_CadDoctoExItem::CB_CSTPISCloseUp() {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    const TField* pis = ds->FindField(QStringLiteral("COD_FCST_PIS"));
    // Clearing the PIS situation does not clear COFINS, which keeps its last code.
    if (pis == nullptr || pis->IsNull() || pis->AsString().isEmpty())
        return;
    const QString codigo = pis->AsString();
    DoctoExJanela::Definir(ds, QStringLiteral("COD_FCST_COFINS"), pis->Value());
    CB_CSTCOFINS->SetarValorPadrao(TCST_COFINS::SQLComboCSTCofinsPorTipoDoctoEx(
        TipoDocumento(), DoctoExJanela::Texto(ObjetoNegocioPai(), QStringLiteral("flg_emitente")),
        codigo));
}

void TF_CadDoctoExItem::CB_NatBaseCloseUp() {
    TClientDataSet* lookup = CB_NatBase->DataSetLookup();
    if (lookup == nullptr || !lookup->Active())
        return;
    TClientDataSet* natureza = LinhaDoLookup(CB_NatBase);
    // The description is copied only when the lookup's query brings it, so a list without that
    // column leaves the item's text alone.
    if (natureza != nullptr && natureza->FindField(QStringLiteral("DES_NAT_BC_CRED")) != nullptr)
        DoctoExJanela::Definir(Linha(), QStringLiteral("DES_NAT_BC_CRED"),
                               TextoDaLinha(natureza, "DES_NAT_BC_CRED"));
}

// Registers the action to run when the editor loses the focus. Each editor holds one action, so a
// second registration replaces the first, and the event filter is what brings its events to this
// form.
void TF_CadDoctoExItem::AoSair(QWidget* Editor, std::function<void()> Acao) {
    saidas_.insert(Editor, std::move(Acao));
    Editor->installEventFilter(this);
}

bool TF_CadDoctoExItem::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Opening a lookup's list takes the focus for a moment: that is no leaving.
    if (Evento->type() == QEvent::FocusOut && saidas_.contains(Objeto) &&
        static_cast<QFocusEvent*>(Evento)->reason() != Qt::PopupFocusReason) {
        // Without an open dataset the handlers would have no row to work on, so the action is
        // skipped.
        TClientDataSet* ds = Linha();
        if (ds != nullptr && ds->Active()) {
            // The action is copied out of the table before it runs, so it stays valid even if the
            // table changes meanwhile.
            const std::function<void()> acao = saidas_.value(Objeto);
            FuncoesVisuais::Protegido([&acao] { acao(); });
        }
    }
    // The event is passed on in every case, so the base class still sees it. A filter runs before
    // the editor handles the event itself, which means the action comes ahead of the editor's own
    // response to losing the focus.
    return TF_CadastroFilhoPadrao::eventFilter(Objeto, Evento);
}
