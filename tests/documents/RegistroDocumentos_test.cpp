// What the documents area registers: the classes the integration-log editor re-saves document
// rows with, and the captions of the movement columns the product window shows.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"

#include "U_DescricaoCampoMovimento.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalImp.h"
#include "U_DoctoFiscalItem.h"
#include "U_RegistroClassesLog.h"
#include "U_RegistroDocumentos.h"

namespace {

TEST(RegistroDocumentos, LogLayoutsAndMovementCaptionsAreTheDocumentsOwn) {
    const auto c = BancoEsquemaTeste::NovaConexao();
    RegistrarClassesDocumentos();
    const auto documento = RegistroClassesLog::Criar(501, c.get());
    EXPECT_NE(qobject_cast<TDoctoFiscal*>(documento.get()), nullptr);
    const auto item = RegistroClassesLog::Criar(601, c.get());
    ASSERT_NE(qobject_cast<TDoctoFiscalItem*>(item.get()), nullptr);
    EXPECT_TRUE(item->CamposSetNULL().contains(QLatin1String("cod_fplano_contas;")));
    EXPECT_NE(qobject_cast<TDoctoFiscalImp*>(RegistroClassesLog::Criar(901, c.get()).get()),
              nullptr);
    const auto padrao = [](const QString&) { return QStringLiteral("padrão"); };
    EXPECT_EQ(DescricaoCampoMovimento::Descricao(QStringLiteral("VLR_ICMS_ST"), padrao),
              QStringLiteral("Valor ICMS ST"));
    DescricaoCampoMovimento::Registrar({});
    for (int layout : {501, 601, 901})
        RegistroClassesLog::Remover(layout);
}

}  // namespace
