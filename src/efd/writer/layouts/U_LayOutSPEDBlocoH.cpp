/*
 * Describes the three inventory records to the SPED writer as ordered field tables. Each class
 * says whether its record exists for a processing kind, through one shared test, and builds its
 * own list after running the TLayOutSPED step. H005 gains a fourth field depending on kind and
 * layout version. H010 also takes part in export formatting and writes to its dataset there, so
 * formatting that record can change the row.
 */
#include "U_LayOutSPEDBlocoH.h"

#include "U_BlocoSPEDEscrita.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"

namespace {

// Single gate for the three records: adding a kind here changes the answers of H005, H010 and H020
// together.
bool DeclaraInventario(TTipoProcessamentoSPED Tipo) {
    return Tipo == tpsIcmsIpi || Tipo == tpsContimatic;
}

}  // namespace

bool TLayOutSPEDH005::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return DeclaraInventario(Tipo);
}

void TLayOutSPEDH005::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"H005\"", tclString, 4, 0, "H005", true, "", opEsquerda},
        {"DT_INV", "Data do inventário", tclString, 8, 0, "", true, "", opEsquerda},
        {"VL_INV", "Valor total do estoque", tclCurrency, 15, 2, "", true, "", opEsquerda},
    });
    // The version codes are numbers: "010" comes after "6".
    if (DeclaraPara(TipoProcessamentoSPED()) &&
        TBlocoSPEDEscrita::NumeroVersao(VersaoLayout()) >= 6)
        AdicionarCampo(4, QStringLiteral("MOT_INV"),
                       QStringLiteral("Informe o motivo do Inventário"), tclString, 2, 0, 0, 0,
                       QStringLiteral("01"), true, QString(), opEsquerda, false);
}

bool TLayOutSPEDH010::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return DeclaraInventario(Tipo);
}

void TLayOutSPEDH010::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    Declarar({
        {"REG", "Texto fixo contendo \"H010\"", tclString, 4, 0, "H010", true, "", opEsquerda},
        {"COD_ITEM", "Código do item (campo 02 do Registro 0200)", tclString, 60, 0, "", true, "",
         opEsquerda},
        {"UNID", "Unidade do item", tclString, 6, 0, "", true, "", opEsquerda},
        {"QTD", "Quantidade do item", tclCurrency, 15, 3, "0", true, "", opEsquerda},
        {"VL_UNIT", "Valor unitário do item", tclDouble, 15, 6, "0", true, "", opEsquerda},
        {"VL_ITEM", "Valor do item", tclCurrency, 15, 2, "0", true, "", opEsquerda},
        {"IND_PROP", "Indicador de propriedade/posse do item", tclString, 1, 0, "", true, "",
         opEsquerda},
        {"COD_PART", "Código do participante (campo 02 do Registro 0150)", tclString, 60, 0, "",
         false, "", opEsquerda},
        {"TXT_COMPL", "Descrição complementar", tclString, 254, 0, "", false, "", opEsquerda},
        {"COD_CTA", "Código da conta analítica contábil debitada/creditada", tclString, 60, 0, "",
         true, "", opEsquerda},
        {"VL_ITEM_BASE_IR", "Valor do item para efeitos do Imposto de Renda", tclCurrency, 15, 2,
         "", true, "", opEsquerda},
    });
}

void TLayOutSPEDH010::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSPEDTabela::FormatarCampoExportacao(NomeCampo, Valor);
    // VL_ITEM is field 6 and VL_ITEM_BASE_IR field 11, so with fields formatted in declared order
    // the copy is in the row before its own turn comes.
    if (NomeCampo != QLatin1String("VL_ITEM"))
        return;
    TClientDataSet* ds = DataSetLayOut();
    TField* base = ds->FindField(QStringLiteral("VL_ITEM_BASE_IR"));
    const TField* item = ds->FindField(QStringLiteral("VL_ITEM"));
    // A missing field or an equal value leaves the row alone, so formatting the same row again
    // causes no further Edit and Post.
    if (base == nullptr || item == nullptr || base->Value() == item->Value())
        return;
    // The dataset has to be in edit state before SetValue, and Post then stores the change.
    ds->Edit();
    base->SetValue(item->Value());
    ds->Post();
}

bool TLayOutSPEDH020::DeclaraPara(TTipoProcessamentoSPED Tipo) const {
    return DeclaraInventario(Tipo);
}

void TLayOutSPEDH020::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // CST_ICMS is an integer, so leading zeros are not part of its value; size 3 and the "0" fill
    // restore them, 60 going out as 060.
    Declarar({
        {"REG", "Texto fixo contendo \"H020\"", tclString, 4, 0, "H020", true, "", opEsquerda},
        {"CST_ICMS", "Código da Situação Tributária referente ao ICMS", tclInteger, 3, 0, "", true,
         "0", opEsquerda},
        {"BC_ICMS", "Informe a base de cálculo do ICMS", tclCurrency, 15, 2, "0", false, "",
         opEsquerda},
        {"VL_ICMS", "Informe o valor do ICMS a ser debitado ou creditado", tclCurrency, 15, 2, "0",
         false, "", opEsquerda},
    });
}
