/*
 * Sets up the CFOP register: code, description, two validity dates and a lookup for the nature of
 * the credit base. The constructor creates the editors and then describes them to the base through
 * inherited fields; ConfigurarFormulario completes the link with the business class.
 */
#include "U_CadCFOP.h"

#include "U_CFOP.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_LookupComboVorstal.h"
#include "U_NatBcCredito.h"

TF_CadCFOP::TF_CadCFOP(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadCFOP"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FCFOP"),
                        QStringLiteral("&Código"), 4);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("des_cfop"),
                           QStringLiteral("&Descrição"));
    ED_DTA_INI = NovaData(QStringLiteral("ED_DTA_INI"), QStringLiteral("DTA_INI"),
                          QStringLiteral("Início Vigência"));
    ED_DTA_FIN = NovaData(QStringLiteral("ED_DTA_FIN"), QStringLiteral("DTA_FIN"),
                          QStringLiteral("Fim Vigência"));

    LC_COD_FNAT_BC_CRED = new TLookupComboVorstal(P_Dados());
    LC_COD_FNAT_BC_CRED->setObjectName(QStringLiteral("LC_COD_FNAT_BC_CRED"));
    LC_COD_FNAT_BC_CRED->SetDataSource(DS_Dados());
    LC_COD_FNAT_BC_CRED->SetDataField(QStringLiteral("COD_FNAT_BC_CRED"));
    if (DM_Dados != nullptr)
        LC_COD_FNAT_BC_CRED->SetZQConector(DM_Dados->ZQC_Dados());
    // The list opens to a typed search with this minimum set to 3, whereas the state lookups of
    // the rate window set 0.
    LC_COD_FNAT_BC_CRED->SetNumMinCaracteres(3);
    LC_COD_FNAT_BC_CRED->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
    LC_COD_FNAT_BC_CRED->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TNatBcCredito::SQLComboNatBcCred(Valor); });
    // The stored value is looked up by number, through the qint64 overload: " 12 " is trimmed and
    // becomes 12, while "" or "1a" fails the conversion and yields an empty SQL text.
    LC_COD_FNAT_BC_CRED->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        bool ok = false;
        const qint64 codigo = Valor.trimmed().toLongLong(&ok);
        SQL = ok ? TNatBcCredito::SQLComboNatBcCred(codigo) : QString();
    });
    AdicionarEditor(LC_COD_FNAT_BC_CRED, QStringLiteral("Natureza Base Cálculo Crédito"));

    FColunasLista = {QStringLiteral("COD_FCFOP"), QStringLiteral("DES_CFOP"),
                     QStringLiteral("DTA_INI"), QStringLiteral("DTA_FIN")};
    FCampoData = QStringLiteral("DTA_INI");
    FEditData = ED_DTA_INI;
    // The start date belongs to what the user enters for a new code, so it is open on inclusion;
    // the lists below name both dates for alteration and saving.
    FDataEditavelNaInclusao = true;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    FEditsBloqueadosAlteracao = {ED_DTA_INI, ED_DTA_FIN};
    FEditsBloqueadosGravacao = {ED_DTA_INI, ED_DTA_FIN};
}

void TF_CadCFOP::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    // DTA_INI here must stay the same column as FCampoData, set in the constructor.
    ConfigurarTabela(
        &TCFOP::staticMetaObject,
        QStringLiteral("Módulo de Cadastro de Código Fiscal de Operações e Prestações (CFOP)"),
        QStringLiteral("CFOP"), QStringLiteral("DTA_INI"), QStringLiteral("CFOP"));
}
