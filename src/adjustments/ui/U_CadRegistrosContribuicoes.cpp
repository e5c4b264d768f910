/*
 * Builds five data-entry windows for the tax registers named in their titles, each one a thin
 * subclass that describes its table to a shared base class. A constructor creates the editors,
 * each tied to a column, then fills FColunasLista with the list columns and hands selected editors
 * to base members. ConfigurarFormulario later runs the base setup and passes the record class, the
 * title and a date column to ConfigurarTabela. Two windows also extend a button handler: they let
 * the base act first, then read FTipoOperacao to see whether the operation began before they write
 * values into the row.
 */
#include "U_CadRegistrosContribuicoes.h"

#include "U_CST_COFINS.h"
#include "U_CST_PIS.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_LookupComboVorstal.h"
#include "U_NatBcCredito.h"
#include "U_NatContRec.h"
#include "U_RegistrosContribuicoes.h"
#include "U_TipoCredito.h"
#include "U_TiposFiscais.h"

namespace {

// The lookups need two queries for the same combo: one from the text typed, one from an integer
// key. The argument type selects the overload of SQLComboNatBcCred, so the parameter types here
// matter. Giving each case its own function name lets a constructor pass a plain address for each.
QString NatBcTexto(const QString& v) {
    return TNatBcCredito::SQLComboNatBcCred(v);
}
// The parameter must stay qint64: with a QString this would call the text search instead of the
// search by key.
QString NatBcCodigo(qint64 v) {
    return TNatBcCredito::SQLComboNatBcCred(v);
}
// The PIS and COFINS pairs are kept apart because each tax has its own situation code class,
// although the windows show them side by side. Swapping a pair would still compile, since the
// signatures are the same, and would fill a combo from the other class.
QString CstPisTexto(const QString& v) {
    return TCST_PIS::SQLCombocst_pis(v);
}
QString CstPisCodigo(qint64 v) {
    return TCST_PIS::SQLCombocst_pis(v);
}
QString CstCofinsTexto(const QString& v) {
    return TCST_COFINS::SQLCombocst_cofins(v);
}
QString CstCofinsCodigo(qint64 v) {
    return TCST_COFINS::SQLCombocst_cofins(v);
}
// The credit types of any validity: the window keys in the F800 rows of past events.
QString TipoCreditoTexto(const QString& v) {
    return TTipoCredito::SQLComboTipoCredito(v, QString());
}
// Keep the second argument equal to the one in TipoCreditoTexto. If just one of the two queries
// were limited, a type found by typing could be missing when it is looked up by its code.
QString TipoCreditoCodigo(qint64 v) {
    return TTipoCredito::SQLComboTipoCredito(v, QString());
}

}  // namespace

// ------------------------------------------------------------------ TF_CadBem

TF_CadBem::TF_CadBem(QWidget* parent) : TF_CadRegistroContribuicoes(parent) {
    setObjectName(QStringLiteral("F_CadBem"));
    // This call has to stay above the end of the constructor, where LC_Estabelecimento is copied
    // into FEditCodigo. The copy takes the pointer as it is at that moment, so the editor must
    // exist by then.
    NovoEstabelecimento();
    // The two function addresses go in the order text search, then search by key. Their parameter
    // types differ, so the pair can't be told apart wrongly by a reader who checks the signatures
    // above.
    NovoLookupInteiro(QStringLiteral("LC_NatBcCred"), QStringLiteral("COD_FNAT_BC_CRED"),
                      QStringLiteral("Natureza Base Cálculo Crédito"), &NatBcTexto, &NatBcCodigo);
    NovoEdit(QStringLiteral("E_ContaContabil"), QStringLiteral("COD_FCCONTABIL"),
             QStringLiteral("Conta Contábil"));
    NovoEdit(QStringLiteral("E_CodigoBem"), QStringLiteral("COD_FBEM"),
             QStringLiteral("Código Bem"));
    NovoEdit(QStringLiteral("E_CodigoCusto"), QStringLiteral("COD_FCCUSTO"),
             QStringLiteral("Código Custo"));
    NovaData(QStringLiteral("DTE_Competencia"), QStringLiteral("DTA_COMPETENCIA"),
             QStringLiteral("Data Competência"));
    NovaData(QStringLiteral("DTE_Aquisicao"), QStringLiteral("DTA_BEM_OPER_AQUIS"),
             QStringLiteral("Data Aquisição"));
    // The address of the TiposFiscais function is passed, not its result, so the options are not
    // built by this line itself. The three fiscal combos below work the same way, each with the
    // function for its own column.
    NovoComboFiscal(QStringLiteral("CB_OrigemBem"), QStringLiteral("FLG_ORIG_CRED"),
                    QStringLiteral("Origem do Bem"),
                    &TiposFiscais::MontarComboTipoIndicadorOrigemCred);
    NovoComboFiscal(QStringLiteral("CB_BemImob"), QStringLiteral("FLG_BEM_IMOB"),
                    QStringLiteral("Bens Incorporados"),
                    &TiposFiscais::MontarComboTipoBemImobilizado);
    NovoComboFiscal(QStringLiteral("CB_UtilBem"), QStringLiteral("FLG_UTIL_BEM_IMOB"),
                    QStringLiteral("Utilização dos Bens Incorporados"),
                    &TiposFiscais::MontarComboTipoUtilBemImobilizado);
    NovoComboFiscal(QStringLiteral("CB_NrParcelas"), QStringLiteral("FLG_NR_PARC"),
                    QStringLiteral("Número de Parcelas"),
                    &TiposFiscais::MontarComboTipoIndNrParcela);
    NovoEdit(QStringLiteral("E_ValorAquisicao"), QStringLiteral("VLR_OPER_AQUIS"),
             QStringLiteral("Valor Aquisição Bens"));
    NovoEdit(QStringLiteral("E_ValorDepreciacao"), QStringLiteral("VLR_PAR_OPER_NAO_BC_CRED"),
             QStringLiteral("Valor Depreciação"));
    NovoEdit(QStringLiteral("E_BaseCredito"), QStringLiteral("VLR_BC_CRED"),
             QStringLiteral("Base de Cálculo do Crédito"));
    // The memo takes two steps: NovoMemo creates it with P_Dados() and DS_Dados() and ties it to
    // DES_BEM_IMOB, then AdicionarEditor receives it with its label. The other editors here pass
    // name, column and label in a single call.
    AdicionarEditor(JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Descricao"),
                                             QStringLiteral("DES_BEM_IMOB")),
                    QStringLiteral("Descrição Complementar do Bem"));
    // Each tax has the same four editors in the same order: situation code, base, rate and value.
    // The column names differ only in their ending, so a copied line needs its object name,
    // column, label and, for the lookup, both functions changed.
    NovoLookupInteiro(QStringLiteral("LC_CstPis"), QStringLiteral("COD_FCST_PIS"),
                      QStringLiteral("PIS - Código da Situação Tributária"), &CstPisTexto,
                      &CstPisCodigo);
    NovoEdit(QStringLiteral("E_BasePis"), QStringLiteral("VLR_BC_PIS"),
             QStringLiteral("PIS - Base de Cálculo"));
    NovoEdit(QStringLiteral("E_AliquotaPis"), QStringLiteral("ALQ_PIS"),
             QStringLiteral("PIS - Alíquota"));
    NovoEdit(QStringLiteral("E_ValorPis"), QStringLiteral("VLR_PIS"),
             QStringLiteral("PIS - Valor"));
    NovoLookupInteiro(QStringLiteral("LC_CstCofins"), QStringLiteral("COD_FCST_COFINS"),
                      QStringLiteral("COFINS - Código da Situação Tributária"), &CstCofinsTexto,
                      &CstCofinsCodigo);
    NovoEdit(QStringLiteral("E_BaseCofins"), QStringLiteral("VLR_BC_COFINS"),
             QStringLiteral("COFINS - Base de Cálculo"));
    NovoEdit(QStringLiteral("E_AliquotaCofins"), QStringLiteral("ALQ_COFINS"),
             QStringLiteral("COFINS - Alíquota"));
    NovoEdit(QStringLiteral("E_ValorCofins"), QStringLiteral("VLR_COFINS"),
             QStringLiteral("COFINS - Valor"));
    // The list has its own order, which differs from that of the editors. It holds the 23 columns
    // edited above plus COD_FCONTRIBUINTE, COD_FSISTEMA and FLG_STATUS_REG, 26 in all. A new
    // editor does not add itself here, so a new column has to be entered in both places. The names
    // are plain strings that the compiler can't check against the table.
    FColunasLista = {QStringLiteral("COD_FCONTRIBUINTE"),
                     QStringLiteral("COD_FESTABELECIMENTO"),
                     QStringLiteral("COD_FBEM"),
                     QStringLiteral("DTA_COMPETENCIA"),
                     QStringLiteral("DTA_BEM_OPER_AQUIS"),
                     QStringLiteral("COD_FNAT_BC_CRED"),
                     QStringLiteral("FLG_BEM_IMOB"),
                     QStringLiteral("FLG_ORIG_CRED"),
                     QStringLiteral("FLG_UTIL_BEM_IMOB"),
                     QStringLiteral("VLR_OPER_AQUIS"),
                     QStringLiteral("VLR_PAR_OPER_NAO_BC_CRED"),
                     QStringLiteral("VLR_BC_CRED"),
                     QStringLiteral("FLG_NR_PARC"),
                     QStringLiteral("COD_FCST_PIS"),
                     QStringLiteral("VLR_BC_PIS"),
                     QStringLiteral("ALQ_PIS"),
                     QStringLiteral("VLR_PIS"),
                     QStringLiteral("COD_FCST_COFINS"),
                     QStringLiteral("VLR_BC_COFINS"),
                     QStringLiteral("ALQ_COFINS"),
                     QStringLiteral("VLR_COFINS"),
                     QStringLiteral("COD_FCCONTABIL"),
                     QStringLiteral("COD_FCCUSTO"),
                     QStringLiteral("DES_BEM_IMOB"),
                     QStringLiteral("COD_FSISTEMA"),
                     QStringLiteral("FLG_STATUS_REG")};
    // The establishment lookup, not the asset code editor, is handed to the base as the code
    // editor.
    FEditCodigo = LC_Estabelecimento;
}

// The base setup runs first, and the table details specific to this window are added to it
// afterwards. A subclass that dropped the base call would lose whatever the base prepares for all
// these windows.
void TF_CadBem::ConfigurarFormulario() {
    TF_CadRegistroContribuicoes::ConfigurarFormulario();
    // staticMetaObject is a static object that Qt generates for the class, so its address stays
    // valid for the whole run and can be kept. The last argument names the acquisition date, the
    // same name as DTA_BEM_OPER_AQUIS above but in lower case, and not the DTA_COMPETENCIA that is
    // also edited.
    ConfigurarTabela(&TBem::staticMetaObject,
                     QStringLiteral("Cadastro de Bens - Aquisição/Contribuição - F130"),
                     QStringLiteral("Bem"), QStringLiteral("dta_bem_oper_aquis"));
}

// ------------------------------------------------------------------ TF_CadBemAmortDeprec

TF_CadBemAmortDeprec::TF_CadBemAmortDeprec(QWidget* parent) : TF_CadRegistroContribuicoes(parent) {
    // This window is a near twin of TF_CadBem, so a change to a shared column usually concerns
    // both. It differs in having DTA_BEM_AMORT_DEPREC instead of the acquisition date and
    // VLR_OPER_DEP instead of the acquisition value, and it has no editor for the number of
    // instalments or for VLR_BC_CRED.
    setObjectName(QStringLiteral("F_CadBemAmortDeprec"));
    NovoEstabelecimento();
    NovoEdit(QStringLiteral("E_CodigoBem"), QStringLiteral("COD_FBEM"),
             QStringLiteral("Código Bem"));
    NovoLookupInteiro(QStringLiteral("LC_NatBcCred"), QStringLiteral("COD_FNAT_BC_CRED"),
                      QStringLiteral("Natureza Base Cálculo do Crédito"), &NatBcTexto,
                      &NatBcCodigo);
    NovoEdit(QStringLiteral("E_ContaContabil"), QStringLiteral("COD_FCCONTABIL"),
             QStringLiteral("Conta Contábil"));
    NovoEdit(QStringLiteral("E_CodigoCusto"), QStringLiteral("COD_FCCUSTO"),
             QStringLiteral("Código Custo"));
    NovaData(QStringLiteral("DTE_Competencia"), QStringLiteral("DTA_COMPETENCIA"),
             QStringLiteral("Data Competência"));
    // This date takes the place that the acquisition date has in TF_CadBem. ConfigurarFormulario
    // names the same column again, so renaming it means changing the editor, the list and that
    // call.
    NovaData(QStringLiteral("DTE_Depreciacao"), QStringLiteral("DTA_BEM_AMORT_DEPREC"),
             QStringLiteral("Data Depreciação"));
    NovoComboFiscal(QStringLiteral("CB_OrigemBem"), QStringLiteral("FLG_ORIG_CRED"),
                    QStringLiteral("Origem do Bem"),
                    &TiposFiscais::MontarComboTipoIndicadorOrigemCred);
    NovoComboFiscal(QStringLiteral("CB_BemImob"), QStringLiteral("FLG_BEM_IMOB"),
                    QStringLiteral("Bens Incorporados"),
                    &TiposFiscais::MontarComboTipoBemImobilizado);
    NovoComboFiscal(QStringLiteral("CB_UtilBem"), QStringLiteral("FLG_UTIL_BEM_IMOB"),
                    QStringLiteral("Utilização dos Bens Incorporados"),
                    &TiposFiscais::MontarComboTipoUtilBemImobilizado);
    NovoEdit(QStringLiteral("E_EncargoDeprec"), QStringLiteral("VLR_OPER_DEP"),
             QStringLiteral("Vlr. Encargo Deprec"));
    NovoEdit(QStringLiteral("E_ParcelaDeprec"), QStringLiteral("VLR_PAR_OPER_NAO_BC_CRED"),
             QStringLiteral("Vlr. Parc. Enc. Deprec"));
    // The memo uses the same object name and column as in TF_CadBem. That causes no clash, because
    // each window creates its own memo from its own P_Dados() and DS_Dados().
    AdicionarEditor(JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Descricao"),
                                             QStringLiteral("DES_BEM_IMOB")),
                    QStringLiteral("Descrição Complementar do Bem"));
    NovoLookupInteiro(QStringLiteral("LC_CstPis"), QStringLiteral("COD_FCST_PIS"),
                      QStringLiteral("PIS - Código da Situação Tributária"), &CstPisTexto,
                      &CstPisCodigo);
    NovoEdit(QStringLiteral("E_BasePis"), QStringLiteral("VLR_BC_PIS"),
             QStringLiteral("PIS - Base de Cálculo"));
    NovoEdit(QStringLiteral("E_AliquotaPis"), QStringLiteral("ALQ_PIS"),
             QStringLiteral("PIS - Alíquota"));
    NovoEdit(QStringLiteral("E_ValorPis"), QStringLiteral("VLR_PIS"),
             QStringLiteral("PIS - Valor"));
    NovoLookupInteiro(QStringLiteral("LC_CstCofins"), QStringLiteral("COD_FCST_COFINS"),
                      QStringLiteral("COFINS - Código da Situação Tributária"), &CstCofinsTexto,
                      &CstCofinsCodigo);
    NovoEdit(QStringLiteral("E_BaseCofins"), QStringLiteral("VLR_BC_COFINS"),
             QStringLiteral("COFINS - Base de Cálculo"));
    NovoEdit(QStringLiteral("E_AliquotaCofins"), QStringLiteral("ALQ_COFINS"),
             QStringLiteral("COFINS - Alíquota"));
    NovoEdit(QStringLiteral("E_ValorCofins"), QStringLiteral("VLR_COFINS"),
             QStringLiteral("COFINS - Valor"));
    // The 21 columns edited above plus COD_FCONTRIBUINTE, COD_FSISTEMA and FLG_STATUS_REG make 24.
    // That is two fewer than in TF_CadBem, for the instalment count and VLR_BC_CRED, which this
    // register leaves out.
    FColunasLista = {QStringLiteral("COD_FCONTRIBUINTE"),
                     QStringLiteral("COD_FESTABELECIMENTO"),
                     QStringLiteral("COD_FBEM"),
                     QStringLiteral("DTA_COMPETENCIA"),
                     QStringLiteral("DTA_BEM_AMORT_DEPREC"),
                     QStringLiteral("COD_FNAT_BC_CRED"),
                     QStringLiteral("FLG_BEM_IMOB"),
                     QStringLiteral("FLG_ORIG_CRED"),
                     QStringLiteral("FLG_UTIL_BEM_IMOB"),
                     QStringLiteral("VLR_OPER_DEP"),
                     QStringLiteral("VLR_PAR_OPER_NAO_BC_CRED"),
                     QStringLiteral("COD_FCST_PIS"),
                     QStringLiteral("VLR_BC_PIS"),
                     QStringLiteral("ALQ_PIS"),
                     QStringLiteral("VLR_PIS"),
                     QStringLiteral("COD_FCST_COFINS"),
                     QStringLiteral("VLR_BC_COFINS"),
                     QStringLiteral("ALQ_COFINS"),
                     QStringLiteral("VLR_COFINS"),
                     QStringLiteral("COD_FCCONTABIL"),
                     QStringLiteral("COD_FCCUSTO"),
                     QStringLiteral("DES_BEM_IMOB"),
                     QStringLiteral("COD_FSISTEMA"),
                     QStringLiteral("FLG_STATUS_REG")};
    FEditCodigo = LC_Estabelecimento;
}

void TF_CadBemAmortDeprec::ConfigurarFormulario() {
    TF_CadRegistroContribuicoes::ConfigurarFormulario();
    // The record class and the date column must belong to the same register. The two asset windows
    // share most column names, so a call copied from TF_CadBem would look plausible while pointing
    // at the other table.
    ConfigurarTabela(&TBEMAMORTDEPREC::staticMetaObject,
                     QStringLiteral("Cadastro de Bens - Depreciacao e Amortização - F120"),
                     QStringLiteral("BemAmortDeprec"), QStringLiteral("dta_bem_amort_deprec"));
}

// ------------------------------------------------------------------ TF_CadEstoqueAbertura

TF_CadEstoqueAbertura::TF_CadEstoqueAbertura(QWidget* parent)
    : TF_CadRegistroContribuicoes(parent) {
    setObjectName(QStringLiteral("F_CadEstoqueAbertura"));
    // The base constructor has already finished when this line runs, so only base code that runs
    // later can see the flag as false. The column list below agrees with it and has no
    // COD_FSISTEMA.
    FComSistema = false;
    NovoEstabelecimento();
    // The opening date is the one date in this register; there is no DTA_COMPETENCIA editor as in
    // the other windows. ConfigurarFormulario passes the same column.
    NovaData(QStringLiteral("DTE_Abertura"), QStringLiteral("DTA_ABERTURA_ESTOQUE"),
             QStringLiteral("Data Abertura"));
    NovoLookupInteiro(QStringLiteral("LC_NatBcCred"), QStringLiteral("COD_FNAT_BC_CRED"),
                      QStringLiteral("Natureza Base Calc. Crédito"), &NatBcTexto, &NatBcCodigo);
    NovoEdit(QStringLiteral("E_ValorTotal"), QStringLiteral("VLR_TOTAL_ESTOQUE"),
             QStringLiteral("Valor Total"));
    NovoEdit(QStringLiteral("E_ValorImportado"), QStringLiteral("VLR_ESTOQUE_IMPORTADO"),
             QStringLiteral("Valor Est. Imp."));
    NovoEdit(QStringLiteral("E_BaseEstoque"), QStringLiteral("VLR_BC_ESTOQUE"),
             QStringLiteral("Valor BC Estoque"));
    NovoEdit(QStringLiteral("E_BaseMensal"), QStringLiteral("VLR_BC_MENSAL_ESTOQUE"),
             QStringLiteral("Valor BC Mensal"));
    NovoLookupInteiro(QStringLiteral("LC_CstPis"), QStringLiteral("COD_FCST_PIS"),
                      QStringLiteral("CST PIS"), &CstPisTexto, &CstPisCodigo);
    NovoEdit(QStringLiteral("E_AliquotaPis"), QStringLiteral("ALQ_PIS"), QStringLiteral("% PIS"));
    // The credit amounts are bound to VLR_CRED_PIS and, further down, VLR_CRED_COFINS, not to the
    // VLR_PIS and VLR_COFINS of the asset windows. This register also has a single pair of base
    // values for both taxes instead of one base for each.
    NovoEdit(QStringLiteral("E_CreditoPis"), QStringLiteral("VLR_CRED_PIS"),
             QStringLiteral("Crédito PIS"));
    NovoLookupInteiro(QStringLiteral("LC_CstCofins"), QStringLiteral("COD_FCST_COFINS"),
                      QStringLiteral("CST COFINS"), &CstCofinsTexto, &CstCofinsCodigo);
    NovoEdit(QStringLiteral("E_AliquotaCofins"), QStringLiteral("ALQ_COFINS"),
             QStringLiteral("% COFINS"));
    NovoEdit(QStringLiteral("E_CreditoCofins"), QStringLiteral("VLR_CRED_COFINS"),
             QStringLiteral("Crédito COFINS"));
    // The account column is COD_FCONTA_CONTABIL here and COD_FCCONTABIL in the asset windows. Both
    // are plain strings, so a line copied between the windows would compile and name a column of
    // the other table.
    NovoEdit(QStringLiteral("E_ContaContabil"), QStringLiteral("COD_FCONTA_CONTABIL"),
             QStringLiteral("Conta Contábil"));
    NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_ESTOQUE_ABERTURA"),
             QStringLiteral("Descrição Estoque Abertura"));
    // The 15 edited columns plus COD_FCONTRIBUINTE make 16. The status column that closes the
    // asset lists is not part of this one.
    FColunasLista = {
        QStringLiteral("COD_FCONTRIBUINTE"),    QStringLiteral("COD_FESTABELECIMENTO"),
        QStringLiteral("DTA_ABERTURA_ESTOQUE"), QStringLiteral("COD_FNAT_BC_CRED"),
        QStringLiteral("VLR_TOTAL_ESTOQUE"),    QStringLiteral("VLR_ESTOQUE_IMPORTADO"),
        QStringLiteral("VLR_BC_ESTOQUE"),       QStringLiteral("VLR_BC_MENSAL_ESTOQUE"),
        QStringLiteral("COD_FCST_PIS"),         QStringLiteral("ALQ_PIS"),
        QStringLiteral("VLR_CRED_PIS"),         QStringLiteral("COD_FCST_COFINS"),
        QStringLiteral("ALQ_COFINS"),           QStringLiteral("VLR_CRED_COFINS"),
        QStringLiteral("DES_ESTOQUE_ABERTURA"), QStringLiteral("COD_FCONTA_CONTABIL")};
    FEditCodigo = LC_Estabelecimento;
}

// The order is the same as in the asset windows: base setup first, then the table, so that the
// values given here are not overwritten by anything the base sets beforehand.
void TF_CadEstoqueAbertura::ConfigurarFormulario() {
    TF_CadRegistroContribuicoes::ConfigurarFormulario();
    ConfigurarTabela(&TEstoqueAbertura::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Estoque de Abertura"),
                     QStringLiteral("EstoqueAbertura"), QStringLiteral("dta_abertura_estoque"));
}

// ------------------------------------------------------------------ TF_CadEventoSucessao

TF_CadEventoSucessao::TF_CadEventoSucessao(QWidget* parent) : TF_CadRegistroContribuicoes(parent) {
    setObjectName(QStringLiteral("F_CadEventoSucessao"));
    // The pointer is needed only for the next statement, so it stays a local variable. The column
    // is the one that FCampoNumero names at the end of the constructor.
    auto* numero = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("NUM_FEVENTO_SUCESSAO"),
                            QStringLiteral("&Código"));
    // Read-only stops the user from typing over the number, while code can still put a value in
    // the editor.
    numero->setReadOnly(true);
    NovoEstabelecimento();
    // No column is passed here, unlike in the calls around it; the list below names it as
    // COD_FPARTICIPANTE. The label tells the user the minimum length for a search, and it is only
    // text, so a change of that limit has to be carried into it by hand.
    NovoParticipante(QStringLiteral("LC_Participante"),
                     QStringLiteral("Participante (Informe no mínimo quatro dígitos para "
                                    "pesquisa)"));
    NovoComboFiscal(QStringLiteral("CB_NaturezaEvento"), QStringLiteral("FLG_NAT_EVENTO"),
                    QStringLiteral("Natureza do Evento"),
                    &TiposFiscais::MontarComboTipoIndicadorNaturezaEventoSucessao);
    NovaData(QStringLiteral("DTE_Evento"), QStringLiteral("DTA_EVENTO"),
             QStringLiteral("Data do Evento"));
    // The pointer is kept because this editor is used twice at the end of the constructor, as
    // FEditData and as FEditDescricao.
    auto* competencia =
        NovaData(QStringLiteral("DTE_Competencia"), QStringLiteral("DTA_COMPETENCIA"),
                 QStringLiteral("Data Competência"));
    NovaData(QStringLiteral("DTE_Apuracao"), QStringLiteral("DTA_APURACAO"),
             QStringLiteral("Data da Apuração"));
    // This lookup is the one editor of the window kept in a public member, so code outside the
    // class can reach it. It is null until this line has run.
    LC_TipoCredito = NovoLookupInteiro(
        QStringLiteral("LC_TipoCredito"), QStringLiteral("COD_FTIPO_CREDITO"),
        QStringLiteral("Indicador do Tipo de Crédito"), &TipoCreditoTexto, &TipoCreditoCodigo);
    NovoEdit(QStringLiteral("E_ValorPis"), QStringLiteral("VLR_CRED_PIS"),
             QStringLiteral("Valor do PIS"));
    NovoEdit(QStringLiteral("E_ValorCofins"), QStringLiteral("VLR_CRED_COFINS"),
             QStringLiteral("Valor COFINS"));
    NovoEdit(QStringLiteral("E_PercCredito"), QStringLiteral("PER_CRED_CIS"),
             QStringLiteral("% Crédito"));
    NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_INF_EVENTO_SUCESSAO"),
             QStringLiteral("Descrição do Crédito Decorrentes de Eventos de Incorporação, "
                            "Fusão e Cisão"));
    // The 12 edited columns plus COD_FCONTRIBUINTE make 13, with the number and the period moved
    // ahead of the event data.
    FColunasLista = {
        QStringLiteral("COD_FCONTRIBUINTE"),      QStringLiteral("COD_FESTABELECIMENTO"),
        QStringLiteral("NUM_FEVENTO_SUCESSAO"),   QStringLiteral("DTA_COMPETENCIA"),
        QStringLiteral("FLG_NAT_EVENTO"),         QStringLiteral("DTA_EVENTO"),
        QStringLiteral("DTA_APURACAO"),           QStringLiteral("COD_FPARTICIPANTE"),
        QStringLiteral("COD_FTIPO_CREDITO"),      QStringLiteral("VLR_CRED_PIS"),
        QStringLiteral("VLR_CRED_COFINS"),        QStringLiteral("PER_CRED_CIS"),
        QStringLiteral("DES_INF_EVENTO_SUCESSAO")};
    FCampoNumero = QStringLiteral("NUM_FEVENTO_SUCESSAO");
    // FCampoData and FEditData describe the same field, once as a column and once as its editor,
    // so they have to be changed together. Here both stand for the period, while
    // ConfigurarFormulario passes the event date to ConfigurarTabela; the two settings are
    // independent and need not match.
    FCampoData = QStringLiteral("DTA_COMPETENCIA");
    FEditData = competencia;
    FDataEditavelNaInclusao = true;
    FEditCodigo = LC_Estabelecimento;
    // The period editor serves as the description editor too, so a change to that editor affects
    // both roles.
    FEditDescricao = competencia;
}

void TF_CadEventoSucessao::ConfigurarFormulario() {
    TF_CadRegistroContribuicoes::ConfigurarFormulario();
    // The date passed is dta_evento, one of three dates in this register. The others,
    // DTA_COMPETENCIA and DTA_APURACAO, are edited as well but are not named here.
    ConfigurarTabela(&TEventoSucessao::staticMetaObject,
                     QStringLiteral("Cadastro de Crédito Decorrentes de Eventos de Incorporação, "
                                    "Fusão e Cisão - F800"),
                     QStringLiteral("EventoSucessao"), QStringLiteral("dta_evento"));
}

// Marks the row as soon as an edit begins, before the user has changed any field. The value
// becomes part of the same pending edit as the changes that follow.
void TF_CadEventoSucessao::BB_AlterarClick() {
    TF_CadRegistroContribuicoes::BB_AlterarClick();
    // The base handler decides whether the edit starts. If it leaves another value in
    // FTipoOperacao, the row is not being edited and the status must not be written.
    if (FTipoOperacao == toAlteracao)
        Definir(QStringLiteral("FLG_STATUS_REG"), 2);
}

// ------------------------------------------------------------------ TF_CadContribSocialExtemp

TF_CadContribSocialExtemp::TF_CadContribSocialExtemp(QWidget* parent)
    : TF_CadRegistroContribuicoes(parent) {
    setObjectName(QStringLiteral("F_CadContribSocialExtemp"));
    auto* numero =
        NovoEdit(QStringLiteral("E_NumEvento"), QStringLiteral("NUM_FCONTRIB_SOCIAL_EXTEMP"),
                 QStringLiteral("Nº Evento"));
    // The number identifies the row through FCampoNumero below, so it is shown but can't be typed.
    numero->setReadOnly(true);
    NovoEstabelecimento();
    NovoComboFiscal(QStringLiteral("CB_TipoContrib"), QStringLiteral("FLG_TIPO_CONTRIB"),
                    QStringLiteral("Tipo Contribuição"),
                    &TiposFiscais::MontarComboTipoIndicadorCredFiscal);
    NovaData(QStringLiteral("DTE_Competencia"), QStringLiteral("DTA_COMPETENCIA"),
             QStringLiteral("Dt Competência"));
    NovaData(QStringLiteral("DTE_Recolhimento"), QStringLiteral("DTA_RECOLHIMENTO"),
             QStringLiteral("Dt Recolhimento"));
    // This lookup is built with NovoLookup and gets its two queries by hand, where the other
    // lookups of the file pass theirs to NovoLookupInteiro. The pointer is needed just to attach
    // them.
    auto* natureza =
        NovoLookup(QStringLiteral("LC_NatContRec"), QStringLiteral("COD_FNAT_CONT_REC"),
                   QStringLiteral("Natureza Contribuição a Recolher"), 0);
    // Handles typed text: the query is returned through the SQL reference and the text is passed
    // on as it is. Neither lambda captures anything, so they can outlive the constructor without
    // holding a dangling reference.
    natureza->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TNatContRec::SQLComboNatContRec(Valor); });
    // Handles a key that arrives as text but has to be searched as an integer. With Valor "12",
    // ChaveInteira is expected to put 12 in n and return true, and the qint64 overload builds the
    // query. When it returns false, SQL is set to an empty string, which also clears any text the
    // caller had left in it. The condition is evaluated before the branch, so n is filled by the
    // time it is read.
    natureza->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        qint64 n = 0;
        SQL =
            JanelasAjustes::ChaveInteira(Valor, n) ? TNatContRec::SQLComboNatContRec(n) : QString();
    });
    NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_CONTRIB_SOCIAL_EXTEMP"),
             QStringLiteral("Descrição Controle Crédito"));
    // The seven amounts differ only in object name, column and label, so they are kept as rows.
    // Their order is the order in which the editors are created; a new amount needs a row here and
    // an entry in FColunasLista.
    const struct {
        const char* Nome;
        const char* Campo;
        const char* Rotulo;
    } valores[] = {
        {"E_Apurado", "VLR_CONT_APUR", "$ Apurado"},
        {"E_PisPasep", "VLR_CRED_PIS_DESC", "$ PIS/PASEP"},
        {"E_Devida", "VLR_CONT_DEV", "$ Extemp. Devida"},
        {"E_Outras", "VLR_OUT_DED", "$ Outras"},
        {"E_APagar", "VLR_CONT_EXT", "$ Extemp. a Pagar"},
        {"E_Multa", "VLR_MULTA", "Valor Multa"},
        {"E_Juros", "VLR_JUROS", "Valor Juros"},
    };
    // The row for interest, for instance, becomes NovoEdit with E_Juros, VLR_JUROS and "Valor
    // Juros". Object names and columns are plain ASCII, so Latin-1 is enough for them. Labels go
    // through fromUtf8 so that an accented one would stay intact: read as Latin-1, the two UTF-8
    // bytes of "ç" would turn into two characters.
    for (const auto& v : valores)
        NovoEdit(QString::fromLatin1(v.Nome), QString::fromLatin1(v.Campo),
                 QString::fromUtf8(v.Rotulo));
    // One call covers two columns, the flag and its date. The click handler below writes the flag
    // and then applies the rule that goes with this pair, so the column name has to be the same in
    // both places.
    NovoExtemporaneo(QStringLiteral("FLG_CONTRIB_EXTEMPORANEO"),
                     QStringLiteral("DTA_CONTRIB_EXTEMPORANEO"));
    // The 16 edited columns, counting the flag and date of the call above, plus COD_FCONTRIBUINTE,
    // COD_FSISTEMA and FLG_STATUS_REG make 19.
    FColunasLista = {QStringLiteral("COD_FCONTRIBUINTE"),
                     QStringLiteral("COD_FESTABELECIMENTO"),
                     QStringLiteral("NUM_FCONTRIB_SOCIAL_EXTEMP"),
                     QStringLiteral("FLG_TIPO_CONTRIB"),
                     QStringLiteral("DTA_COMPETENCIA"),
                     QStringLiteral("DES_CONTRIB_SOCIAL_EXTEMP"),
                     QStringLiteral("COD_FNAT_CONT_REC"),
                     QStringLiteral("VLR_CONT_APUR"),
                     QStringLiteral("VLR_CRED_PIS_DESC"),
                     QStringLiteral("VLR_CONT_DEV"),
                     QStringLiteral("VLR_OUT_DED"),
                     QStringLiteral("VLR_CONT_EXT"),
                     QStringLiteral("VLR_MULTA"),
                     QStringLiteral("VLR_JUROS"),
                     QStringLiteral("DTA_RECOLHIMENTO"),
                     QStringLiteral("FLG_CONTRIB_EXTEMPORANEO"),
                     QStringLiteral("DTA_CONTRIB_EXTEMPORANEO"),
                     QStringLiteral("COD_FSISTEMA"),
                     QStringLiteral("FLG_STATUS_REG")};
    FCampoNumero = QStringLiteral("NUM_FCONTRIB_SOCIAL_EXTEMP");
    FEditCodigo = LC_Estabelecimento;
}

void TF_CadContribSocialExtemp::ConfigurarFormulario() {
    TF_CadRegistroContribuicoes::ConfigurarFormulario();
    // The date is the payment date. It is written in capitals here, while the four windows above
    // pass theirs in lower case, so code that compares this argument must not depend on the case.
    ConfigurarTabela(&TCONTRIB_SOCIAL_EXTEMP::staticMetaObject,
                     QStringLiteral("Cadastro de Contribuição Social Extemporânea - 1200/1600"),
                     QStringLiteral("ContribSocialExtemp"), QStringLiteral("DTA_RECOLHIMENTO"));
}

// Gives a new row its starting value once the base has opened the insert. The retention control
// window has the same structure but starts its flag at "N".
void TF_CadContribSocialExtemp::BB_IncluirClick() {
    TF_CadRegistroContribuicoes::BB_IncluirClick();
    // If the base handler did not enter insert mode there is no new row, and the writes below
    // would go to whatever row is current.
    if (FTipoOperacao != toInclusao)
        return;
    Definir(QStringLiteral("FLG_CONTRIB_EXTEMPORANEO"), QStringLiteral("S"));
    // The rule has to come after the flag is written, so that it works on "S" and not on the value
    // the new row had before.
    AplicarRegraExtemporanea();
}
