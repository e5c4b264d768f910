/*
 * Edits the yes/no indicators of one escrituração period, pairing the fields listed by
 * Testabelecimento_escrita with the question texts kept here. The constructor builds the date
 * editor and one combo for each indicator; AcertarChaveObjetoFilho then opens or locks the date
 * according to FTipoOperacao. When the user leaves the date, E_PeriodoChange rewrites it in the
 * dataset as the first day of its month.
 */
#include "U_CadParametrosEscrita.h"

#include <QDate>
#include <QFormLayout>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_TiposFiscais.h"
#include "U_estabelecimento_escrita.h"

namespace {

// Paired by position with Testabelecimento_escrita::Indicadores(): text i labels field i. Adding,
// removing or reordering an indicator there needs the same change here, and that list must not be
// longer than this one.
const char* const kPerguntas[] = {
    "[REG. 1100] - Ocorre averbação (conclusão) de exportação no período?",
    "[REG. 1200] - Existem informações acerca de créditos de ICMS a serem controlados, definidos "
    "pela Sefaz?",
    "[REG. 1300] - É comercio varejista de combustíveis?",
    "[REG. 1390] - Usinas de açúcar e/álcool  O estabelecimento é produtor de açúcar e/ou álcool "
    "carburante?",
    "[REG. 1400] - Existem informações a serem prestadas neste registro e o registro é "
    "obrigatório em sua Unidade da Federação?",
    "[REG. 1500] - A empresa é distribuidora de energia e ocorreu fornecimento de energia "
    "elétrica para consumidores de outra UF?",
    "[REG. 1600] - Realizou vendas com Cartão de Crédito ou de débito?",
    "[REG. 1700] - É obrigatório em sua unidade da federação o controle de utilização de "
    "documentos fiscais em papel?",
    "[REG. 1800] - A empresa presta serviços de transporte aéreo de cargas e de passageiros?",
};

}  // namespace

TF_CadParametrosEscrita::TF_CadParametrosEscrita(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                                 TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadParametrosEscrita"));
    auto* l = new QFormLayout(P_Dados());
    E_DTA_LINHADOTEMPO =
        CamposCadastro::Data(l, DS_Dados(), QStringLiteral("E_DTA_LINHADOTEMPO"),
                             QStringLiteral("DTA_LINHADOTEMPO"), QStringLiteral("Período Escrita"));
    // Fires when editing ends, by Enter or loss of focus, so a half-typed date is not moved.
    connect(E_DTA_LINHADOTEMPO, &QLineEdit::editingFinished, this, [this] { E_PeriodoChange(); });
    // The options live in a local dataset that is destroyed when the constructor returns; the
    // combos can rely on it only while they are being built.
    TClientDataSet simNao;
    TiposFiscais::MontarDataSetTipoSimNao(&simNao);
    const QStringList campos = Testabelecimento_escrita::Indicadores();
    for (int i = 0; i < campos.size(); ++i)
        Indicadores << CamposCadastro::Combo(
            l, DS_Dados(), QStringLiteral("DBC_") + campos[i].toUpper(), campos[i].toUpper(),
            QString::fromUtf8(kPerguntas[i]), simNao);
}

void TF_CadParametrosEscrita::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &Testabelecimento_escrita::staticMetaObject;
    FTituloFormulario = QStringLiteral(
        "Parâmetros de Escrituração (Registro 1010: Obrigatoriedade de Registros do Bloco 1)");
    FHelpContext = QStringLiteral("ParametrosEscrita");
}

// Writes no key, hence the unnamed parameters. The hook is used to lock the period of an existing
// row, so FTipoOperacao must be set before it runs.
void TF_CadParametrosEscrita::AcertarChaveObjetoFilho(TClasseNegocio* /*ObjetoPai*/,
                                                      TClientDataSet* /*DataSet*/) {
    E_DTA_LINHADOTEMPO->setEnabled(FTipoOperacao == toInclusao);
}

// Does nothing without a dataset, with an invalid date, outside insert or edit, or when the day is
// already 1. For example, 17/03/2024 is stored as 01/03/2024, while 01/03/2024 returns early and
// leaves the row untouched.
void TF_CadParametrosEscrita::E_PeriodoChange() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    const QDate d = E_DTA_LINHADOTEMPO->Data();
    if (ds == nullptr || !d.isValid() || d.day() == 1 ||
        (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    ds->FieldByName(QStringLiteral("DTA_LINHADOTEMPO"))->SetAsDate(QDate(d.year(), d.month(), 1));
}
