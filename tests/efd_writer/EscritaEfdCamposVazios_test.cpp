// How an EFD line writes one value: no field starts or ends with a blank, a code naming a place,
// a person, a document, a day or an operation (CFOP) that the source lacks (absent, or zeros
// only) is written empty instead of zero-filled, and a real value keeps the fill its field
// declares.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "TesteEscritaEfd.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutSPEDBloco0.h"
#include "U_LayOutSPEDBloco1.h"
#include "U_LayOutSPEDBlocoC.h"
#include "U_LayOutSPEDBlocoD.h"
#include "U_LayOutSPEDBlocoE.h"

namespace {

using EscritaEfdTeste::EscreverLinha;
using EscritaEfdTeste::FabricaLayout;
using EscritaEfdTeste::TFabricaLayoutTipo;
using EscritaEfdTeste::TValoresLinha;

// The value the line of a row holding `valores` writes for the field `campo`.
QString ValorEscrito(TLayOutSPED& lout, const TValoresLinha& valores, const char* campo) {
    const QStringList campos = EscreverLinha(lout, valores).split(QLatin1Char('|'));
    const TField* f = lout.DataSetLayOut()->FindField(QString::fromUtf8(campo));
    EXPECT_NE(f, nullptr) << campo;
    // The line opens with "|": field i of the row is item i + 1.
    return f != nullptr ? campos.value(f->Index() + 1, QStringLiteral("<fora da linha>"))
                        : QString();
}

}  // namespace

TEST(EscritaEfdCamposVazios, CadaValorComoOArquivoPede) {
    const auto contabilista = FabricaLayout<TLayOutSPED0100>(tpsIcmsIpi);
    const auto participante = FabricaLayout<TLayOutSPED0150>(tpsIcmsIpi);
    const auto documento = FabricaLayout<TLayOutSPEDC100>(tpsIcmsIpi);
    const auto item = FabricaLayout<TLayOutSPEDC170>(tpsIcmsIpi);
    const auto transporte = FabricaLayout<TLayOutSPEDD100>(tpsIcmsIpi);
    const auto ajuste = FabricaLayout<TLayOutSPEDE113>(tpsIcmsIpi);
    const auto retencao = FabricaLayout<TLayOutSPED1300>(tpsPisCofins);
    const QString chave = QStringLiteral("35240311222333000181550010000000771000000776");
    const struct {
        const char* nome;
        TFabricaLayoutTipo layout;
        TValoresLinha valores;
        const char* campo;
        QString escrito;
    } casos[] = {
        // A district, a CEP, a municipality the register lacks: empty, never a blank or zeros.
        {"bairro ausente",
         contabilista,
         {{"NOME", QStringLiteral("Contador")}},
         "BAIRRO",
         QString()},
        {"CEP ausente", contabilista, {{"NOME", QStringLiteral("Contador")}}, "CEP", QString()},
        {"CEP zerado", contabilista, {{"CEP", QStringLiteral("00000000")}}, "CEP", QString()},
        {"CEP real completado",
         contabilista,
         {{"CEP", QStringLiteral("1310100")}},
         "CEP",
         QStringLiteral("01310100")},
        {"municipio ausente",
         contabilista,
         {{"NOME", QStringLiteral("Contador")}},
         "COD_MUN",
         QString()},
        {"municipio zero", participante, {{"COD_MUN", QStringLiteral("0")}}, "COD_MUN", QString()},
        {"municipio real",
         participante,
         {{"COD_MUN", QStringLiteral("3550308")}},
         "COD_MUN",
         QStringLiteral("3550308")},
        // Blanks around a text, or a text of blanks, go; the blanks inside stay.
        {"nome com brancos",
         participante,
         {{"NOME", QStringLiteral("  Loja  do Centro \t")}},
         "NOME",
         QStringLiteral("Loja  do Centro")},
        {"bairro em branco",
         participante,
         {{"BAIRRO", QStringLiteral("   ")}},
         "BAIRRO",
         QString()},
        // A document's number, key and date the source lacks.
        {"numero ausente", transporte, {{"COD_MOD", QStringLiteral("57")}}, "NUM_DOC", QString()},
        {"numero zero", transporte, {{"NUM_DOC", QStringLiteral("0")}}, "NUM_DOC", QString()},
        {"numero real completado",
         transporte,
         {{"NUM_DOC", QStringLiteral("1")}},
         "NUM_DOC",
         QStringLiteral("000000001")},
        {"chave zerada",
         documento,
         {{"CHV_NFE", QString(44, QLatin1Char('0'))}},
         "CHV_NFE",
         QString()},
        {"chave real", documento, {{"CHV_NFE", chave}}, "CHV_NFE", chave},
        {"data zerada", documento, {{"DT_DOC", QStringLiteral("00000000")}}, "DT_DOC", QString()},
        {"chave do documento do ajuste", ajuste, {{"CHV_DOCE", chave}}, "CHV_DOCE", chave},
        {"CFOP ausente", item, {{"CST_ICMS", QStringLiteral("000")}}, "CFOP", QString()},
        {"CFOP real", item, {{"CFOP", QStringLiteral("5102")}}, "CFOP", QStringLiteral("5102")},
        // A code whose zero is a real value keeps it.
        {"CST zero",
         item,
         {{"CST_ICMS", QStringLiteral("000")}},
         "CST_ICMS",
         QStringLiteral("000")},
        // An amount is written as it reads, whatever fill its field declares.
        {"valor sem preenchimento",
         retencao,
         {{"VL_RET_APU", QStringLiteral("15")}},
         "VL_RET_APU",
         QStringLiteral("15,00")},
        {"situacao regular",
         documento,
         {{"COD_SIT", QStringLiteral("0")}},
         "COD_SIT",
         QStringLiteral("00")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto lout = caso.layout();
        EXPECT_EQ(ValorEscrito(*lout, caso.valores, caso.campo).toStdString(),
                  caso.escrito.toStdString());
    }
}
